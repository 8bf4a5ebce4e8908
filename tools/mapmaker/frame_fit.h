// The maps' reference frame: one rotation of the whole globe per age, fitted by
// weighted least squares so that the marked sites, carried on their plates,
// land on their places in the site table.
#pragma once

#include <array>
#include <span>

#include "quaternion.h"
#include "rotation_model.h"
#include "site_table.h"

namespace mapmaker {

struct WeightedPair {
    Vec3 from;  // unit vector
    Vec3 to;    // unit vector
    double weight;
};

// The rotation R minimising sum weight * |R from - to|^2 (Wahba's problem),
// solved by the quaternion eigenvector method; weights must be positive.
Quaternion fitRotation(std::span<const WeightedPair> pairs);

// A marked site as the fit uses it: its present-day place, its plate and its weight.
struct SiteAnchor {
    LonLat home;
    int plate;
    double weight;
};

// The sites as the fit uses them. "1st" and "2nd" start from their places on
// the present-day map. The present-day place of "3rd", on the Pacific coast of
// South America, lies 0.9 degrees out to sea from this coastline (70.1W at
// 20S), so the fit carries the point 1.5 degrees east of it, on land. "3rd"
// weighs 20 times as much as each of the others: its dot sits within a pixel
// or two of the coast, while the dots of "1st" and "2nd" lie several degrees
// inside Africa, which therefore takes up what the model and the site table
// disagree on (up to about 4 degrees at 110 Ma).
inline constexpr std::array<SiteAnchor, 3> kSiteAnchors{{
    {kSitePlaces[0][0], kSitePlates[0], 1.0},
    {kSitePlaces[0][1], kSitePlates[1], 1.0},
    {{kSitePlaces[0][2].lon + 1.5, kSitePlaces[0][2].lat}, kSitePlates[2], 20.0},
}};

struct FrameFit {
    Quaternion globe;                  // the fitted rotation G
    std::array<double, 3> residualDeg; // angle from each carried site to its table place
};

// Fits G for reconstruction `index` (age 5 * index Ma).
FrameFit fitFrame(const RotationModel& model, int index, const std::array<SiteAnchor, 3>& anchors = kSiteAnchors);

}  // namespace mapmaker
