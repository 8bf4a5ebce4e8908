// The maps' reference frame: one rotation G of the whole globe per age, so
// that the marked sites, carried on their plates, land on their dots.
//
// G is the identity at the present day: the present-day map shows the plate
// model's coastlines where they are. For the older ages all G are fitted at
// once, by least squares on the sites' misfits plus a penalty on how much the
// globe's turn from one age to the next changes between neighbouring steps.
// Fitted age by age, G would follow the table's whole-degree rounding and
// the world would jump back and forth between neighbouring maps.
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

// A marked site as the fit uses it: its present-day place, its plate, and the
// weights of its misfit eastwards and northwards of its dot.
struct SiteAnchor {
    LonLat home;
    int plate;
    double eastWeight;
    double northWeight;
};

// "1st" and "2nd" start from their places on the present-day map, several
// degrees inside Africa, and weigh the same both ways. "3rd" sits on the
// Pacific coast of South America, which runs north to south: east-west decides
// whether its dot lies on land, so that way it weighs 100 times as much, and
// it is carried from a point 1.5 degrees east of its table place (0.6 degrees
// inland), so that its dot stands that far inside the coast at older ages.
inline constexpr std::array<SiteAnchor, 3> kSiteAnchors{{
    {kSitePlaces[0][0], kSitePlates[0], 1.0, 1.0},
    {kSitePlaces[0][1], kSitePlates[1], 1.0, 1.0},
    {{kSitePlaces[0][2].lon + 1.5, kSitePlaces[0][2].lat}, kSitePlates[2], 100.0, 1.0},
}};

// Weight of the squared change (radians) of the globe's turn between
// neighbouring steps, against the sites' weighted squared misfits.
inline constexpr double kSmoothness = 30.0;

using SitePlaces = std::array<std::array<LonLat, 3>, kReconstructionCount>;

struct FrameFit {
    Quaternion globe;                  // G
    std::array<double, 3> residualDeg; // angle from each carried site to its dot
};
using FrameTrack = std::array<FrameFit, kReconstructionCount>;

// Fits G for every reconstruction index (age 5 * index Ma); G of index 0 is
// the identity whatever the places say.
FrameTrack fitFrames(const RotationModel& model, const std::array<SiteAnchor, 3>& anchors = kSiteAnchors,
                     const SitePlaces& dots = kDotPlaces, double smoothness = kSmoothness);

// The globe's turn from index - 1 to index, in degrees (0 at index 0).
double globeStepDeg(const FrameTrack& track, int index);
// How much that turn differs from the turn before it, in degrees (0 at indexes 0 and 1).
double globeStepChangeDeg(const FrameTrack& track, int index);

}  // namespace mapmaker
