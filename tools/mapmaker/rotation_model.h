// A plate rotation model read from a rotation file: one finite rotation per
// line, "moving age poleLat poleLon angle fixed !comment"; moving plate 999
// marks a comment line.
//
// Rules:
// - Between two lines of one moving plate with the same fixed plate, the
//   rotation is interpolated by slerp.
// - Where the fixed plate changes, two lines share one age (a crossover); an
//   age is served by the pair whose range holds it. At the crossover age
//   itself both pairs hold it and the younger pair is used.
// - Outside a plate's lines (younger than its first line or older than its
//   last) and in a gap between pairs, the nearest line at or younger than the
//   age is held (the first line where there is none): the plate stays where
//   its last stated rotation puts it instead of jumping back to the present.
// - A plate absent from the file does not move relative to the spin axis.
// - The rotation relative to the spin axis (plate 0) composes up the tree:
//   R(0->P) = R(0->F) * R(F->P).
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quaternion.h"

namespace mapmaker {

class RotationFileError : public std::runtime_error {
public:
    RotationFileError(const std::string& what, int line);
    int line() const noexcept { return line_; }

private:
    int line_;
};

class RotationModel {
public:
    // Reads the text of a rotation file (bytes as stored; comments may hold
    // any 8-bit characters). Throws RotationFileError on a malformed line.
    static RotationModel parse(std::string_view text);
    // Reads a rotation file; throws std::runtime_error when it cannot be read.
    static RotationModel load(const std::string& path);

    bool hasPlate(int plate) const { return sequences_.contains(plate); }
    std::size_t plateCount() const { return sequences_.size(); }

    // Rotation of `plate` relative to its fixed plate at `ageMa`; *fixedPlate
    // receives the fixed plate used (the plate itself maps to 0 when absent).
    Quaternion relativeRotation(int plate, double ageMa, int* fixedPlate) const;

    // Rotation of `plate` relative to the spin axis (plate 0) at `ageMa`: it
    // carries a present-day point on the plate to its place at that age.
    // Throws std::runtime_error on a loop in the plate tree.
    Quaternion rotation(int plate, double ageMa) const;

private:
    struct Line {
        double age;
        Quaternion q;
        int fixed;
    };
    std::map<int, std::vector<Line>> sequences_;
};

}  // namespace mapmaker
