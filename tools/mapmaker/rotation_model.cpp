/*
 * Parses rotation-file text into an age-sorted list of finite rotations per moving plate, each
 * with its fixed plate, and answers rotation queries from that table. relativeRotation picks one
 * line pair for a plate and age and slerps between the pair, or it holds a single line. rotation
 * climbs the plate tree by repeated relativeRotation calls until it reaches plate 0, multiplying
 * each step on the left. The pair search relies on parse having sorted each plate's lines by age.
 */
#include "rotation_model.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace mapmaker {

namespace {

// A moving-plate number that marks a comment line; such lines are skipped whatever their other
// fields hold.
constexpr int kCommentPlate = 999;
// Limit on steps up the plate tree; a longer chain is reported as a loop.
constexpr int kMaxTreeDepth = 64;

// Splits on runs of spaces and tabs, so repeated separators make no empty fields; a blank string
// gives no fields.
std::vector<std::string_view> splitFields(std::string_view s)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        const std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > b)
            out.push_back(s.substr(b, i - b));
    }
    return out;
}

template <typename T>
bool parseNumber(std::string_view s, T& out)
{
    const char* end = s.data() + s.size();
    if (!s.empty() && s.front() == '+')
        return false;
    // The whole field must be consumed: "12abc", or "1.5" for an int field, fails instead of
    // yielding a prefix.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

RotationFileError::RotationFileError(const std::string& what, int line)
    : std::runtime_error("rotation file line " + std::to_string(line) + ": " + what), line_(line)
{
}

RotationModel RotationModel::parse(std::string_view text)
{
    RotationModel model;
    // Every line is counted, blank and comment lines included, so reported line numbers match the
    // file.
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (const std::size_t bang = line.find('!'); bang != std::string_view::npos)
            line = line.substr(0, bang);
        // Removing trailing carriage returns makes files with CRLF endings parse the same.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        const auto f = splitFields(line);
        if (f.empty())
            continue;
        int moving = 0;
        if (!parseNumber(f[0], moving))
            throw RotationFileError("moving plate is not a number", lineNo);
        // The plate is checked before the field count, so a comment line may have any number of
        // fields.
        if (moving == kCommentPlate)
            continue;
        if (f.size() != 6)
            throw RotationFileError("expected 6 fields before the comment, found " + std::to_string(f.size()),
                                    lineNo);
        double age = 0, lat = 0, lon = 0, angle = 0;
        int fixed = 0;
        if (!parseNumber(f[1], age) || !parseNumber(f[2], lat) || !parseNumber(f[3], lon) ||
            !parseNumber(f[4], angle) || !parseNumber(f[5], fixed))
            throw RotationFileError("a field is not a number", lineNo);
        if (age < 0 || lat < -90 || lat > 90)
            throw RotationFileError("age or pole latitude out of range", lineNo);
        if (fixed == moving)
            throw RotationFileError("plate moves relative to itself", lineNo);
        // A plate gets an entry only with a line, so every stored list is non-empty.
        model.sequences_[moving].push_back({age, Quaternion::fromPole(lat, lon, angle), fixed});
    }
    // Keep the file order among lines of one age (the crossover pairs).
    for (auto& [plate, lines] : model.sequences_)
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.age < b.age; });
    return model;
}

RotationModel RotationModel::load(const std::string& path)
{
    // Binary mode keeps the bytes as stored, which parse expects.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read rotation file " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

Quaternion RotationModel::relativeRotation(int plate, double ageMa, int* fixedPlate) const
{
    const auto it = sequences_.find(plate);
    if (it == sequences_.end()) {
        *fixedPlate = 0;
        return Quaternion::identity();
    }
    const std::vector<Line>& lines = it->second;
    for (std::size_t j = 0; j + 1 < lines.size(); ++j) {
        const Line& a = lines[j];
        const Line& b = lines[j + 1];
        // With lines at 0 and 10 on fixed plate 1 and at 10 and 20 on plate 2, the middle pair is
        // skipped because its fixed plates differ. Age 10 uses the first pair, with fixed plate 1,
        // because the younger pair is found first. Age 15 uses the 10–20 pair with f = 0.5.
        if (a.fixed != b.fixed || a.age >= b.age || ageMa < a.age || ageMa > b.age)
            continue;
        *fixedPlate = a.fixed;
        return slerp(a.q, b.q, (ageMa - a.age) / (b.age - a.age));
    }
    // No pair holds the age: hold the nearest line at or younger than it.
    const Line* held = &lines.front();
    for (const Line& l : lines)
        if (l.age <= ageMa)
            held = &l;
    *fixedPlate = held->fixed;
    return held->q;
}

Quaternion RotationModel::rotation(int plate, double ageMa) const
{
    Quaternion total = Quaternion::identity();
    int current = plate;
    for (int depth = 0; current != 0; ++depth) {
        if (depth == kMaxTreeDepth)
            throw std::runtime_error("loop in the plate tree above plate " + std::to_string(plate));
        int fixed = 0;
        const Quaternion r = relativeRotation(current, ageMa, &fixed);
        total = r * total;  // R(0->P) = R(0->F) * R(F->P), built from the plate upwards
        // Plate 0 ends the loop; an absent plate also reports 0, so its chain stops there.
        current = fixed;
    }
    // One normalization at the end removes the drift of the repeated products.
    return total.normalized();
}

}  // namespace mapmaker
