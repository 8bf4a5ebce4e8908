#include "frame_fit.h"

#include <cmath>
#include <stdexcept>

namespace mapmaker {

namespace {

using Mat4 = std::array<std::array<double, 4>, 4>;

// Eigenvector of the largest eigenvalue of a symmetric 4 x 4 matrix (cyclic Jacobi).
std::array<double, 4> dominantEigenvector(Mat4 a)
{
    Mat4 v{};
    for (int i = 0; i < 4; ++i)
        v[i][i] = 1;
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q)
                off += a[p][q] * a[p][q];
        if (off < 1e-30)
            break;
        for (int p = 0; p < 4; ++p) {
            for (int q = p + 1; q < 4; ++q) {
                if (a[p][q] == 0)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < 4; ++k) {  // a = a * J
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 4; ++k) {  // a = J^T * a
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 4; ++k) {  // v = v * J
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (a[i][i] > a[best][best])
            best = i;
    return {v[0][best], v[1][best], v[2][best], v[3][best]};
}

}  // namespace

Quaternion fitRotation(std::span<const WeightedPair> pairs)
{
    if (pairs.empty())
        throw std::invalid_argument("no pairs to fit");
    // S[a][b] = sum w * from_a * to_b
    double s[3][3] = {};
    for (const WeightedPair& p : pairs) {
        if (!(p.weight > 0))
            throw std::invalid_argument("fit weights must be positive");
        const double f[3] = {p.from.x, p.from.y, p.from.z};
        const double t[3] = {p.to.x, p.to.y, p.to.z};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                s[a][b] += p.weight * f[a] * t[b];
    }
    const double sxx = s[0][0], sxy = s[0][1], sxz = s[0][2];
    const double syx = s[1][0], syy = s[1][1], syz = s[1][2];
    const double szx = s[2][0], szy = s[2][1], szz = s[2][2];
    const Mat4 n{{
        {sxx + syy + szz, syz - szy, szx - sxz, sxy - syx},
        {syz - szy, sxx - syy - szz, sxy + syx, szx + sxz},
        {szx - sxz, sxy + syx, -sxx + syy - szz, syz + szy},
        {sxy - syx, szx + sxz, syz + szy, -sxx - syy + szz},
    }};
    const auto e = dominantEigenvector(n);
    Quaternion q{e[0], e[1], e[2], e[3]};
    q = q.normalized();
    if (q.w < 0)  // one sign for the same rotation, so results are reproducible
        q = {-q.w, -q.x, -q.y, -q.z};
    return q;
}

FrameFit fitFrame(const RotationModel& model, int index, const std::array<SiteAnchor, 3>& anchors)
{
    const double age = 5.0 * index;
    std::array<WeightedPair, 3> pairs{};
    std::array<Vec3, 3> carried{};
    for (int k = 0; k < 3; ++k) {
        const SiteAnchor& a = anchors[k];
        const LonLat& there = kSitePlaces[index][k];
        carried[k] = model.rotation(a.plate, age).rotate(unitVector(a.home.lon, a.home.lat));
        pairs[k] = {carried[k], unitVector(there.lon, there.lat), a.weight};
    }
    FrameFit fit;
    fit.globe = fitRotation(pairs);
    for (int k = 0; k < 3; ++k)
        fit.residualDeg[k] = angleBetweenDeg(fit.globe.rotate(carried[k]), pairs[k].to);
    return fit;
}

}  // namespace mapmaker
