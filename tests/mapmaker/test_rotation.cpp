// Rotation model, quaternion interpolation and the globe fit, on small
// hand-made rotation files whose answers can be worked out on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "frame_fit.h"
#include "quaternion.h"
#include "rotation_model.h"
#include "site_table.h"

using namespace mapmaker;

namespace {

::testing::AssertionResult nearVec(Vec3 got, Vec3 want, double tolDeg = 1e-9)
{
    const double a = angleBetweenDeg(got, want);
    if (a <= tolDeg)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << longitudeOf(got) << ", " << latitudeOf(got) << ") is " << a
                                         << " deg from (" << longitudeOf(want) << ", " << latitudeOf(want) << ")";
}

// Where the rotation of `plate` at `age` carries the present-day point (lon, lat).
Vec3 carry(const RotationModel& m, int plate, double age, double lon, double lat)
{
    return m.rotation(plate, age).rotate(unitVector(lon, lat));
}

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

}  // namespace

TEST(Rotation, FinitePoleTurnsCounterClockwiseSeenFromAbove)
{
    // 90 degrees about the north pole carries (0E, 0N) to (90E, 0N);
    // about (0E, 0N) it carries (90E, 0N) up to the north pole.
    EXPECT_TRUE(nearVec(Quaternion::fromPole(90, 0, 90).rotate(kX), kY));
    EXPECT_TRUE(nearVec(Quaternion::fromPole(0, 0, 90).rotate(kY), kZ));
    EXPECT_TRUE(nearVec(Quaternion::fromPole(-90, 0, 90).rotate(kX), -1.0 * kY));
    // The matrix form turns the same way as the quaternion.
    const Quaternion q = Quaternion::fromPole(33, -71, 47);
    const Vec3 p = unitVector(12, -5);
    EXPECT_TRUE(nearVec(q.matrix().apply(p), q.rotate(p)));
    EXPECT_TRUE(nearVec(q.matrix().transposed().apply(q.rotate(p)), p));
}

// Plate 303 rides on 202, which rides on 101, which rides on the spin axis.
// At 10 Ma: 303 turns 90 deg about (0E, 0N) relative to 202, 202 turns 90 deg
// about the north pole relative to 101, and 101 turns 90 deg about (90E, 0N).
TEST(Rotation, ChainOfFixedPlatesComposesFromThePlateUp)
{
    const RotationModel m = RotationModel::parse(
        "101 0.0 90.0 0.0 0.0 000 !base\n"
        "101 10.0 0.0 90.0 90.0 000 !base\n"
        "202 0.0 90.0 0.0 0.0 101 !middle\n"
        "202 10.0 90.0 0.0 90.0 101 !middle\n"
        "303 0.0 90.0 0.0 0.0 202 !top\n"
        "303 10.0 0.0 0.0 90.0 202 !top\n");
    // (90E, 0N): by 303 to the north pole, by 202 nowhere, by 101 to (0E, 0N).
    // Composed the other way round it would end at (180E, 0N).
    EXPECT_TRUE(nearVec(carry(m, 303, 10, 90, 0), kX));
    const Quaternion byHand = Quaternion::fromPole(0, 90, 90) * Quaternion::fromPole(90, 0, 90) *
                              Quaternion::fromPole(0, 0, 90);
    for (const auto& [lon, lat] : std::vector<std::pair<double, double>>{{17, 43}, {-120, -61}})
        EXPECT_TRUE(nearVec(carry(m, 303, 10, lon, lat), byHand.rotate(unitVector(lon, lat))));
    // A middle plate takes only the rotations from itself up: (0E, 0N) -> (90E, 0N), kept by 101.
    EXPECT_TRUE(nearVec(carry(m, 202, 10, 0, 0), kY));
    int fixed = -1;
    m.relativeRotation(303, 10, &fixed);
    EXPECT_EQ(fixed, 202);
}

TEST(Rotation, IdentityAtPresentDay)
{
    const RotationModel m = RotationModel::parse(
        "101 0.0 90.0 0.0 0.0 000\n"
        "101 50.0 20.0 30.0 40.0 000\n"
        "202 0.0 90.0 0.0 0.0 101\n"
        "202 50.0 -10.0 100.0 -25.0 101\n");
    for (int plate : {101, 202})
        EXPECT_NEAR(m.rotation(plate, 0).angleDeg(), 0.0, 1e-12) << plate;
}

// Lines at 10 Ma (90 deg about 0E,0N) and 20 Ma (90 deg about 90E,0N). Slerp
// halfway gives 2 acos(sqrt(2/3)) = 70.53 deg about the axis (45E, 0N); a
// linear blend of poles and angles would give 90 deg about it.
TEST(Rotation, InterpolatesBetweenTwoAgesBySlerp)
{
    const RotationModel m = RotationModel::parse(
        "500 0.0 90.0 0.0 0.0 000\n"
        "500 10.0 0.0 0.0 90.0 000\n"
        "500 20.0 0.0 90.0 90.0 000\n"
        "600 0.0 90.0 0.0 0.0 000\n"
        "600 30.0 90.0 0.0 60.0 000\n");
    const double halfway = 2 * std::acos(std::sqrt(2.0 / 3.0)) * 180 / std::numbers::pi;
    const Quaternion want = Quaternion::fromPole(0, 45, halfway);
    const Quaternion got = m.rotation(500, 15);
    for (Vec3 p : {kX, kY, kZ, unitVector(-33, 21)})
        EXPECT_TRUE(nearVec(got.rotate(p), want.rotate(p)));
    // The lines themselves are met exactly.
    const Quaternion at20 = Quaternion::fromPole(0, 90, 90);
    for (Vec3 p : {kX, unitVector(-33, 21)})
        EXPECT_TRUE(nearVec(m.rotation(500, 20).rotate(p), at20.rotate(p)));
    // Same pole on both lines: the angle grows in proportion to the age.
    EXPECT_TRUE(nearVec(carry(m, 600, 10, 0, 0), unitVector(20, 0)));
    EXPECT_TRUE(nearVec(carry(m, 600, 25, 0, 0), unitVector(50, 0)));
}

TEST(Rotation, SlerpTakesTheShorterWayRound)
{
    // 170 and -170 degrees about one pole are 20 degrees apart through 180.
    const Quaternion a = Quaternion::fromPole(90, 0, 170), b = Quaternion::fromPole(90, 0, -170);
    EXPECT_TRUE(nearVec(slerp(a, b, 0.5).rotate(kX), unitVector(180, 0)));
    EXPECT_TRUE(nearVec(slerp(a, b, 0.25).rotate(kX), unitVector(175, 0)));
}

// Plate 404 moves relative to 101 until 20 Ma and relative to 202 from then on.
TEST(Rotation, CrossoverUsesThePairWhoseRangeHoldsTheAge)
{
    const RotationModel m = RotationModel::parse(
        "101 0.0 90.0 0.0 0.0 000\n"
        "101 40.0 90.0 0.0 40.0 000\n"
        "202 0.0 90.0 0.0 0.0 000\n"
        "202 40.0 0.0 0.0 40.0 000\n"
        "404 0.0 90.0 0.0 0.0 101\n"
        "404 20.0 90.0 0.0 20.0 101 !ends on 101\n"
        "404 20.0 0.0 0.0 30.0 202 !starts on 202\n"
        "404 40.0 0.0 0.0 50.0 202\n");
    struct Case {
        double age;
        int fixed;
        Quaternion relative;
    };
    const Case cases[] = {
        {10, 101, Quaternion::fromPole(90, 0, 10)},
        {20, 101, Quaternion::fromPole(90, 0, 20)},  // the crossover age itself: the younger pair
        {30, 202, Quaternion::fromPole(0, 0, 40)},
        {40, 202, Quaternion::fromPole(0, 0, 50)},
    };
    for (const Case& c : cases) {
        int fixed = -1;
        const Quaternion r = m.relativeRotation(404, c.age, &fixed);
        EXPECT_EQ(fixed, c.fixed) << c.age;
        EXPECT_NEAR(angleBetweenDeg(r.rotate(unitVector(30, 30)), c.relative.rotate(unitVector(30, 30))), 0, 1e-9)
            << c.age;
    }
    // And the absolute rotation goes up through the fixed plate of that age:
    // at 30 Ma 40 deg (404 on 202) + 30 deg (202) about (0E, 0N); at 10 Ma
    // 10 deg (404 on 101) + 10 deg (101) about the north pole.
    EXPECT_TRUE(nearVec(carry(m, 404, 30, 90, 0), unitVector(90, 70)));
    EXPECT_TRUE(nearVec(carry(m, 404, 10, 0, 0), unitVector(20, 0)));
}

TEST(Rotation, AbsentPlatesDoNotMoveAndAgesOutsideTheLinesHoldTheNearestLine)
{
    const RotationModel m = RotationModel::parse(
        "999 25.0 7.6486 -76.9434 34.3695 2015 ! - a comment line\n"
        "999 0.0 0.0 0.0 0.0 999 !> comment \xe9\xc2\x9d\n"
        "222 0.0 90.0 0.0 0.0 888\n"
        "222 10.0 90.0 0.0 10.0 888\n"
        "333 20.0 90.0 0.0 20.0 000\n"
        "333 30.0 90.0 0.0 30.0 000\n");
    EXPECT_FALSE(m.hasPlate(999));
    EXPECT_FALSE(m.hasPlate(777));
    EXPECT_NEAR(m.rotation(777, 100).angleDeg(), 0, 1e-12);
    // 222 hangs on 888, which is absent: only 222's own rotation counts.
    EXPECT_TRUE(nearVec(carry(m, 222, 5, 0, 0), unitVector(5, 0)));
    // Older than the last line: the last line holds.
    EXPECT_TRUE(nearVec(carry(m, 222, 60, 0, 0), unitVector(10, 0)));
    // Younger than the first line: the first line holds.
    EXPECT_TRUE(nearVec(carry(m, 333, 5, 0, 0), unitVector(20, 0)));
    EXPECT_TRUE(nearVec(carry(m, 333, 25, 0, 0), unitVector(25, 0)));
}

TEST(Rotation, ReadsCrLfLinesAndRejectsMalformedOnesWithTheirLineNumber)
{
    const RotationModel ok = RotationModel::parse("101 0.0 90.0 0.0 0.0 000 !x\r\n\r\n101 10 90 0 10 000\r\n");
    EXPECT_TRUE(nearVec(carry(ok, 101, 10, 0, 0), unitVector(10, 0)));

    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"101 0 90 0 0 000\n101 10 90 0 000\n", 2},        // five fields
        {"101 0 90 0 0 000 7\n", 1},                       // seven fields
        {"101 0 90 0 0 000\nabc 10 90 0 10 000\n", 2},     // moving plate not a number
        {"101 0 90 0 0 000\n\n101 1O 90 0 10 000\n", 3},   // letter O in the age
        {"101 0 95 0 0 000\n", 1},                         // pole beyond the pole
        {"101 -5 90 0 0 000\n", 1},                        // negative age
        {"101 0 90 0 0 101\n", 1},                         // fixed to itself
    };
    for (const Case& c : cases) {
        try {
            RotationModel::parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RotationFileError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(Rotation, LoopInThePlateTreeIsAnError)
{
    const RotationModel m = RotationModel::parse("101 0 90 0 0 202\n202 0 90 0 0 101\n");
    EXPECT_THROW(m.rotation(101, 0), std::runtime_error);
}

TEST(GlobeFit, RecoversAKnownRotation)
{
    const Quaternion truth = Quaternion::fromPole(-21, 133, 57.5);
    std::vector<WeightedPair> pairs;
    const double places[][2] = {{6, 30}, {16, 10}, {-71, -20}, {140, -25}};
    double w = 0.5;
    for (const auto& p : places) {
        const Vec3 v = unitVector(p[0], p[1]);
        pairs.push_back({v, truth.rotate(v), w});
        w *= 3;
    }
    const Quaternion got = fitRotation(pairs);
    for (Vec3 p : {kX, kY, kZ})
        EXPECT_TRUE(nearVec(got.rotate(p), truth.rotate(p), 1e-7));
    // Also from only two pairs (a rotation is fixed by two directions).
    pairs.resize(2);
    EXPECT_TRUE(nearVec(fitRotation(pairs).rotate(kZ), truth.rotate(kZ), 1e-7));
}

TEST(GlobeFit, HeavierPairsAreMetMoreClosely)
{
    // The third target is 3 degrees of longitude (2.30 deg) off what the first two imply.
    const Vec3 a = unitVector(0, 0), b = unitVector(30, 0), c = unitVector(0, 40);
    const auto fitWith = [&](std::array<double, 3> w) {
        const WeightedPair pairs[] = {{a, a, w[0]}, {b, b, w[1]}, {c, unitVector(3, 40), w[2]}};
        const Quaternion g = fitRotation(pairs);
        return std::array<double, 3>{angleBetweenDeg(g.rotate(a), a), angleBetweenDeg(g.rotate(b), b),
                                     angleBetweenDeg(g.rotate(c), unitVector(3, 40))};
    };
    const auto even = fitWith({1, 1, 1});
    const auto heavyThird = fitWith({1, 1, 1000});
    const auto heavyFirst = fitWith({1000, 1000, 1});
    EXPECT_GT(even[2], 0.5);
    EXPECT_LT(heavyThird[2], 0.05);
    EXPECT_GT(heavyThird[0] + heavyThird[1], even[0] + even[1]);
    EXPECT_LT(heavyFirst[0] + heavyFirst[1], 0.05);
    EXPECT_GT(heavyFirst[2], 2.2);  // nearly all of the 2.30 deg misfit
}

TEST(GlobeFit, RejectsNoPairsAndNonPositiveWeights)
{
    EXPECT_THROW(fitRotation({}), std::invalid_argument);
    const WeightedPair zero[] = {{kX, kX, 1}, {kY, kY, 0}};
    EXPECT_THROW(fitRotation(zero), std::invalid_argument);
}

namespace {

// Sites on a plate that the model does not hold, so that only the globe moves them.
constexpr std::array<SiteAnchor, 3> kUnmovedSites{{
    {{6, 30}, 9999, 1, 1},
    {{16, 10}, 9999, 1, 1},
    {{-69.5, -20}, 9999, 100, 1},
}};

// The sites' places when the globe turns by turn(index).
SitePlaces placesTurnedBy(const std::function<Quaternion(int)>& turn, bool wholeDegrees)
{
    SitePlaces places{};
    for (int i = 0; i < kReconstructionCount; ++i)
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec3 v = turn(i).rotate(unitVector(kUnmovedSites[k].home.lon, kUnmovedSites[k].home.lat));
            LonLat p{longitudeOf(v), latitudeOf(v)};
            if (wholeDegrees)
                p = {std::round(p.lon), std::round(p.lat)};
            places[std::size_t(i)][k] = p;
        }
    return places;
}

Quaternion steadyTurn(int index) { return Quaternion::fromPole(40, -100, 1.5 * index); }

double worstStepChange(const FrameTrack& t)
{
    double worst = 0;
    for (int i = 2; i < kReconstructionCount; ++i)
        worst = std::max(worst, globeStepChangeDeg(t, i));
    return worst;
}

}  // namespace

// A globe turning 1.5 degrees per age about one pole carries the sites onto
// places that the track meets exactly, with no change of its turn.
TEST(GlobeTrack, RecoversASteadilyTurningGlobe)
{
    const RotationModel still = RotationModel::parse("1 0 90 0 0 000\n");
    const FrameTrack t = fitFrames(still, kUnmovedSites, placesTurnedBy(steadyTurn, false));
    for (int i = 0; i < kReconstructionCount; ++i) {
        for (Vec3 p : {kX, kY, kZ})
            EXPECT_TRUE(nearVec(t[std::size_t(i)].globe.rotate(p), steadyTurn(i).rotate(p), 1e-7)) << "index " << i;
        for (double r : t[std::size_t(i)].residualDeg)
            EXPECT_LT(r, 1e-7) << "index " << i;
        if (i > 0)
            EXPECT_NEAR(globeStepDeg(t, i), 1.5, 1e-7) << "index " << i;
        EXPECT_LT(globeStepChangeDeg(t, i), 1e-7) << "index " << i;
    }
}

// The same places rounded to whole degrees, as the site table gives them: each
// age fitted alone would make the globe jerk; the track damps that, and the
// present day stays unturned although its rounded places disagree with it.
TEST(GlobeTrack, DampsTheJitterOfWholeDegreePlacesAndKeepsThePresentUnturned)
{
    const RotationModel still = RotationModel::parse("1 0 90 0 0 000\n");
    SitePlaces places = placesTurnedBy(steadyTurn, true);
    places[0] = {{{7, 31}, {15, 9}, {-70, -21}}};  // a present-day misfit of about a degree
    const FrameTrack alone = fitFrames(still, kUnmovedSites, places, 1e-9);
    const FrameTrack smooth = fitFrames(still, kUnmovedSites, places);
    for (const FrameTrack* t : {&alone, &smooth}) {
        const Quaternion g = (*t)[0].globe;
        EXPECT_EQ(g.w, 1.0);
        EXPECT_EQ(g.x, 0.0);
        EXPECT_EQ(g.y, 0.0);
        EXPECT_EQ(g.z, 0.0);
    }
    EXPECT_GT(worstStepChange(alone), 0.5);
    EXPECT_LT(worstStepChange(smooth), 0.5 * worstStepChange(alone));
    // Still close to the steady turn.
    for (int i = 1; i < kReconstructionCount; ++i)
        EXPECT_LT(angleBetweenDeg(smooth[std::size_t(i)].globe.rotate(kZ), steadyTurn(i).rotate(kZ)), 1.0) << i;
}

// The track on the real plate model. The present-day map shows the model's
// coastlines in place. The globe's turn from one age to the next changes by
// at most 1 degree between neighbouring steps (the sites' plates move 0.7 to
// 3.3 degrees per step themselves, and ages fitted alone jerk by up to 7.3
// degrees), and its first turn is no larger than Africa's own motion from 0 to
// 5 Ma. Africa takes up the model's disagreement with the table.
TEST(GlobeTrack, PlateModelPresentDayUnturnedAndTheGlobeTurnsSmoothly)
{
    const std::filesystem::path dir = PLATEMODEL_DIR;
    const std::filesystem::path rot = dir / "Global_250-0Ma_Rotations_2019_v2.rot";
    if (!std::filesystem::exists(rot))
        GTEST_SKIP() << "plate model not found at " << dir << "; the site fit is not checked";
    const RotationModel m = RotationModel::load(rot.string());
    const FrameTrack t = fitFrames(m);
    EXPECT_EQ(t[0].globe.angleDeg(), 0.0);
    for (int i = 0; i < kReconstructionCount; ++i) {
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_LT(t[std::size_t(i)].residualDeg[k], 4.5) << kSiteNames[k] << " at index " << i;
        EXPECT_LE(globeStepChangeDeg(t, i), 1.0) << "index " << i;
    }
    EXPECT_LE(globeStepDeg(t, 1), m.rotation(701, 5).angleDeg());
    // The model's own frame is far from the maps' frame at 170 Ma.
    EXPECT_GT(t[34].globe.angleDeg(), 40);
}
