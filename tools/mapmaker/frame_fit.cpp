/*
 * Fits globe rotations that carry anchor points onto target dots and measures how the fitted track
 * turns. fitRotation builds a weighted 3 x 3 correlation of from and to vectors, turns it into a
 * symmetric 4 x 4 matrix, and takes the unit quaternion from its dominant eigenvector, found by
 * Jacobi sweeps. fitFrames carries the three anchors by the model's plate rotation at age 5 * i,
 * starts each index from its own fitRotation, then refines every index but 0 jointly by
 * Gauss-Newton with a smoothness penalty, solving each step by Cholesky. globeStepDeg and
 * globeStepChangeDeg read the resulting track.
 */
#include "frame_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mapmaker {

namespace {

// Cap on Gauss-Newton passes in fitFrames; if it is reached, the last iterate is returned without
// any error.
constexpr int kMaxIterations = 100;
// Compared with the length of the largest rotation vector w_i applied in one pass.
constexpr double kConverged = 1e-13;  // radians of the largest correction

using Mat4 = std::array<std::array<double, 4>, 4>;

// Eigenvector of the largest eigenvalue of a symmetric 4 x 4 matrix (cyclic Jacobi).
std::array<double, 4> dominantEigenvector(Mat4 a)
{
    // Starts as the identity and gathers every rotation J, so its columns end as eigenvectors of
    // the matrix passed in.
    Mat4 v{};
    for (int i = 0; i < 4; ++i)
        v[i][i] = 1;
    // Each sweep visits every above-diagonal pair; off is their sum of squares, and sweeping stops
    // once it is below 1e-30 or after 100 sweeps.
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q)
                off += a[p][q] * a[p][q];
        if (off < 1e-30)
            break;
        for (int p = 0; p < 4; ++p) {
            for (int q = p + 1; q < 4; ++q) {
                // Skipping zero entries also keeps theta from dividing by zero.
                if (a[p][q] == 0)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                // t is the tangent of the rotation angle, the root of t^2 + 2 theta t = 1 with |t|
                // <= 1.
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
    // The diagonal now holds the eigenvalues; on a tie the lowest index wins.
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (a[i][i] > a[best][best])
            best = i;
    return {v[0][best], v[1][best], v[2][best], v[3][best]};
}

// Solves a x = b for a symmetric positive definite n x n matrix (row major), by Cholesky.
std::vector<double> solvePositiveDefinite(std::vector<double> a, std::vector<double> b, int n)
{
    // In-place Cholesky: the lower triangle is overwritten with L, and the upper triangle is never
    // read.
    for (int j = 0; j < n; ++j) {
        double d = a[std::size_t(j) * n + j];
        for (int k = 0; k < j; ++k)
            d -= a[std::size_t(j) * n + k] * a[std::size_t(j) * n + k];
        // Written as !(d > 0) so a NaN pivot also throws.
        if (!(d > 0))
            throw std::runtime_error("globe fit: the normal equations are singular");
        d = std::sqrt(d);
        a[std::size_t(j) * n + j] = d;
        for (int i = j + 1; i < n; ++i) {
            double v = a[std::size_t(i) * n + j];
            for (int k = 0; k < j; ++k)
                v -= a[std::size_t(i) * n + k] * a[std::size_t(j) * n + k];
            a[std::size_t(i) * n + j] = v / d;
        }
    }
    // Forward substitution solves L y = b.
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < i; ++k)
            b[i] -= a[std::size_t(i) * n + k] * b[k];
        b[i] /= a[std::size_t(i) * n + i];
    }
    // Back substitution solves L^T x = y, reading L transposed through a[k * n + i].
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k)
            b[i] -= a[std::size_t(k) * n + i] * b[k];
        b[i] /= a[std::size_t(i) * n + i];
    }
    return b;
}

// The turn that carries the globe from `from` to `to`, as a rotation vector.
Vec3 turnBetween(const Quaternion& from, const Quaternion& to)
{
    // For unit quaternions the conjugate is the inverse, so this is to * from^-1.
    return rotationVector(to * from.conjugate());
}

// The globe's turn from index i - 1 to index i.
Vec3 turn(const std::array<Quaternion, kReconstructionCount>& g, int i)
{
    return turnBetween(g[std::size_t(i - 1)], g[std::size_t(i)]);
}

}  // namespace

Quaternion fitRotation(std::span<const WeightedPair> pairs)
{
    // Empty input and any weight that is not positive, NaN included, throw invalid_argument.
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
    // The eigenvector of the largest eigenvalue of this matrix is the unit quaternion that
    // maximises the weighted sum of to . (q from).
    const Mat4 n{{
        {sxx + syy + szz, syz - szy, szx - sxz, sxy - syx},
        {syz - szy, sxx - syy - szz, sxy + syx, szx + sxz},
        {szx - sxz, sxy + syx, -sxx + syy - szz, syz + szy},
        {sxy - syx, szx + sxz, syz + szy, -sxx - syy + szz},
    }};
    const auto e = dominantEigenvector(n);
    Quaternion q{e[0], e[1], e[2], e[3]};
    q = q.normalized();
    // q and -q give the same rotation.
    if (q.w < 0)  // one sign for the same rotation, so results are reproducible
        q = {-q.w, -q.x, -q.y, -q.z};
    return q;
}

FrameTrack fitFrames(const RotationModel& model, const std::array<SiteAnchor, 3>& anchors, const SitePlaces& dots,
                     double smoothness)
{
    constexpr int count = kReconstructionCount;
    struct Site {
        Vec3 carried;      // the anchor on its plate at the age, before G
        Vec3 east, north;  // unit directions at the dot
        Vec3 dot;
    };
    std::array<std::array<Site, 3>, count> sites{};
    std::array<Quaternion, count> g{};
    for (int i = 0; i < count; ++i) {
        std::array<WeightedPair, 3> pairs{};
        for (std::size_t k = 0; k < 3; ++k) {
            const SiteAnchor& a = anchors[k];
            Site& s = sites[std::size_t(i)][k];
            // Age is 5 * i, so index 3 carries the anchor back 15 units.
            s.carried = model.rotation(a.plate, 5.0 * i).rotate(unitVector(a.home.lon, a.home.lat));
            s.dot = unitVector(dots[std::size_t(i)][k].lon, dots[std::size_t(i)][k].lat);
            // east is z x dot, and north = dot x east completes the local frame at the dot.
            s.east = normalized(cross(Vec3{0, 0, 1}, s.dot));
            s.north = cross(s.dot, s.east);
            // The start fit weights each anchor by the sum of its east and north weights.
            pairs[k] = {s.carried, s.dot, a.eastWeight + a.northWeight};
        }
        // Start from the fit of each age alone.
        g[std::size_t(i)] = i == 0 ? Quaternion::identity() : fitRotation(pairs);
    }

    // Gauss-Newton on small turns w_i (G_i <- exp(w_i) G_i) of every G but the
    // present-day one. A site's misfit east of its dot is east . G c, which w
    // changes by w . (G c x east); the change of the turn between steps i and
    // i + 1 changes by w_(i+1) - 2 w_i + w_(i-1).
    const int n = 3 * (count - 1);
    // Maps (index i, axis a) and (index j, axis b) to a row-major entry; indices count from 1
    // because G_0 is not an unknown, e.g. at(2, 1, 1, 0) = 4 * n.
    const auto at = [n](int i, int a, int j, int b) { return std::size_t(3 * (i - 1) + a) * n + 3 * (j - 1) + b; };
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        std::vector<double> normal(std::size_t(n) * n, 0.0), rhs(std::size_t(n), 0.0);
        for (int i = 1; i < count; ++i) {
            for (std::size_t k = 0; k < 3; ++k) {
                const Site& s = sites[std::size_t(i)][k];
                const Vec3 p = g[std::size_t(i)].rotate(s.carried);
                // Each site gives two equations, east and north, each with its own weight.
                for (const auto& [dir, weight] : {std::pair{s.east, anchors[k].eastWeight},
                                                  std::pair{s.north, anchors[k].northWeight}}) {
                    const Vec3 row = cross(p, dir);
                    const double r[3] = {row.x, row.y, row.z}, misfit = dot(dir, p);
                    for (int a = 0; a < 3; ++a) {
                        for (int b = 0; b < 3; ++b)
                            normal[at(i, a, i, b)] += weight * r[a] * r[b];
                        rhs[std::size_t(3 * (i - 1) + a)] -= weight * r[a] * misfit;
                    }
                }
            }
        }
        // The penalty is taken over each triple i - 1, i, i + 1; terms on index 0 are dropped
        // because G_0 stays fixed.
        for (int i = 1; i + 1 < count; ++i) {
            const Vec3 change = turn(g, i + 1) - turn(g, i);
            const double c[3] = {change.x, change.y, change.z};
            const int index[3] = {i + 1, i, i - 1};
            const double coefficient[3] = {1, -2, 1};
            for (int u = 0; u < 3; ++u) {
                if (index[u] == 0)
                    continue;
                for (int v = 0; v < 3; ++v)
                    if (index[v] != 0)
                        for (int a = 0; a < 3; ++a)
                            normal[at(index[u], a, index[v], a)] += smoothness * coefficient[u] * coefficient[v];
                for (int a = 0; a < 3; ++a)
                    rhs[std::size_t(3 * (index[u] - 1) + a)] -= smoothness * coefficient[u] * c[a];
            }
        }
        // Throws runtime_error when the system is not positive definite, and fitFrames passes it
        // on.
        const std::vector<double> w = solvePositiveDefinite(std::move(normal), std::move(rhs), n);
        double largest = 0;
        for (int i = 1; i < count; ++i) {
            const Vec3 wi{w[std::size_t(3 * (i - 1))], w[std::size_t(3 * (i - 1) + 1)], w[std::size_t(3 * (i - 1) + 2)]};
            largest = std::max(largest, std::sqrt(dot(wi, wi)));
            // Each correction is applied on the left, and normalising keeps rounding from drifting
            // off unit length.
            g[std::size_t(i)] = (fromRotationVector(wi) * g[std::size_t(i)]).normalized();
        }
        if (largest < kConverged)
            break;
    }

    FrameTrack track{};
    for (int i = 0; i < count; ++i) {
        FrameFit& f = track[std::size_t(i)];
        f.globe = g[std::size_t(i)];
        for (std::size_t k = 0; k < 3; ++k) {
            const Site& s = sites[std::size_t(i)][k];
            // Angle in degrees between where the fitted globe puts the anchor and its dot.
            f.residualDeg[k] = angleBetweenDeg(f.globe.rotate(s.carried), s.dot);
        }
    }
    return track;
}

double globeStepDeg(const FrameTrack& track, int index)
{
    // Index 0 has no earlier globe, so its step is 0.
    if (index <= 0)
        return 0;
    return (track[std::size_t(index)].globe * track[std::size_t(index - 1)].globe.conjugate()).angleDeg();
}

double globeStepChangeDeg(const FrameTrack& track, int index)
{
    // A change needs two steps, so indices 0 and 1 give 0.
    if (index <= 1)
        return 0;
    const auto turnTo = [&track](int i) {
        return turnBetween(track[std::size_t(i - 1)].globe, track[std::size_t(i)].globe);
    };
    const Vec3 change = turnTo(index) - turnTo(index - 1);
    // Radians to degrees: a change of length 0.01 gives about 0.573.
    return std::sqrt(dot(change, change)) * 180.0 / std::numbers::pi;
}

}  // namespace mapmaker
