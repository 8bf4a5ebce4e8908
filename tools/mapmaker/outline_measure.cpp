/*
 * Measures how thick the black outlines of a finished map are. For every olive pixel with a black
 * neighbour that is not wall, it counts the black pixels that must be crossed to reach white sea,
 * once by the cheapest four-way walk over olive and black and once along each straight row or
 * column. It then tallies how many of those counts reach kThick. walls is built first. The winding
 * counts are found for the whole map in one pass, and the straight walks are taken per pixel.
 * Olive edge pixels that no winding walk reaches are counted as landlocked and left out of the
 * winding tally.
 */
#include "outline_measure.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "land.h"

namespace mapmaker {

namespace {

constexpr int kDotReach = 2;  // black within this many pixels of a dot's fill is its rim
// An outline counts as thick when the way to the sea crosses at least this many black pixels.
constexpr int kThick = 3;
// Walks move in four directions only, never diagonally.
constexpr std::array<std::pair<int, int>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// Pixels no walk may enter: outside the interior, grid lines, map edges, dots.
std::vector<char> walls(const recon::Image& map)
{
    // Every pixel starts as wall and only the interior is opened. Each interior column or row that
    // is black from end to end is then walled along its whole length, across the full picture.
    const Interior in = Interior::forHeight(map.height);
    const int w = map.width, h = map.height;
    std::vector<char> wall(std::size_t(w) * std::size_t(h), 1);
    for (int y = in.firstRow; y <= in.lastRow; ++y)
        for (int x = in.firstColumn; x <= in.lastColumn; ++x)
            wall[std::size_t(y) * w + x] = 0;
    for (int x = in.firstColumn; x <= in.lastColumn; ++x) {
        bool line = true;
        for (int y = in.firstRow; y <= in.lastRow && line; ++y)
            line = map.at(x, y) == recon::Black;
        if (line)
            for (int y = 0; y < h; ++y)
                wall[std::size_t(y) * w + x] = 1;
    }
    for (int y = in.firstRow; y <= in.lastRow; ++y) {
        bool line = true;
        for (int x = in.firstColumn; x <= in.lastColumn && line; ++x)
            line = map.at(x, y) == recon::Black;
        if (line)
            for (int x = 0; x < w; ++x)
                wall[std::size_t(y) * w + x] = 1;
    }
    // Around each light green pixel, every black or light green pixel in the 5 by 5 square is
    // walled, so a dot and its black rim are never taken for sea, land or outline.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (map.at(x, y) != recon::LightGreen)
                continue;
            for (int dy = -kDotReach; dy <= kDotReach; ++dy)
                for (int dx = -kDotReach; dx <= kDotReach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                        (map.at(nx, ny) == recon::Black || map.at(nx, ny) == recon::LightGreen))
                        wall[std::size_t(ny) * w + nx] = 1;
                }
        }
    return wall;
}

// Fewest black pixels from each pixel to the sea over olive and black
// (0-1 breadth-first walk from every sea pixel at once); -1 where none reaches.
std::vector<int> windingSteps(const recon::Image& map, const std::vector<char>& wall)
{
    const int w = map.width, h = map.height;
    std::vector<int> steps(std::size_t(w) * std::size_t(h), -1);
    std::deque<std::size_t> todo;
    // Only white pixels that are not wall seed the walk. Pixels that are not olive or black, such
    // as light green, stop it.
    for (std::size_t at = 0; at < steps.size(); ++at)
        if (!wall[at] && map.pixels[at] == recon::White) {
            steps[at] = 0;
            todo.push_back(at);
        }
    while (!todo.empty()) {
        const std::size_t at = todo.front();
        todo.pop_front();
        const int x = int(at % std::size_t(w)), y = int(at / std::size_t(w));
        for (const auto [dx, dy] : kSteps) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                continue;
            const std::size_t next = std::size_t(ny) * w + nx;
            const std::uint8_t k = map.pixels[next];
            if (wall[next] || (k != recon::Olive && k != recon::Black))
                continue;
            // This is a 0-1 walk. Olive steps cost 0 and go to the front of the deque, black steps
            // cost 1 and go to the back, so pixels leave the deque in order of cost. Example: sea,
            // black, black, olive in a row gives the olive 2.
            const int cost = k == recon::Black ? 1 : 0;
            // A pixel is updated only when the new cost is strictly cheaper, so the same pixel can
            // be queued more than once.
            if (steps[next] >= 0 && steps[next] <= steps[at] + cost)
                continue;
            steps[next] = steps[at] + cost;
            if (cost == 0)
                todo.push_front(next);
            else
                todo.push_back(next);
        }
    }
    return steps;
}

// Fewest black pixels on a straight walk from (x, y) through black to the sea; -1 if none.
int straightSteps(const recon::Image& map, const std::vector<char>& wall, int x, int y)
{
    // Each direction counts the black pixels in a row until it meets white. A wall, another colour
    // or the picture edge ends that direction without a result. Example: black, black, white to
    // the right gives 2, and the smallest count over the four directions wins.
    int best = -1;
    for (const auto [dx, dy] : kSteps) {
        int blacks = 0;
        for (int cx = x + dx, cy = y + dy; cx >= 0 && cy >= 0 && cx < map.width && cy < map.height;
             cx += dx, cy += dy) {
            const std::size_t at = std::size_t(cy) * map.width + cx;
            if (wall[at])
                break;
            if (map.pixels[at] == recon::White) {
                if (best < 0 || blacks < best)
                    best = blacks;
                break;
            }
            if (map.pixels[at] != recon::Black)
                break;
            ++blacks;
        }
    }
    return best;
}

}  // namespace

OutlineFigure measureOutlines(const recon::Image& map)
{
    if (map.height != 390 && map.height != 391)
        throw std::invalid_argument("a map is 390 or 391 rows high");
    const int w = map.width, h = map.height;
    const std::vector<char> wall = walls(map);
    const std::vector<int> winding = windingSteps(map, wall);
    OutlineFigure figure;
    // The outermost rows and columns are skipped, so the four neighbour indexes below never leave
    // the picture.
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const std::size_t at = std::size_t(y) * w + x;
            if (map.pixels[at] != recon::Olive || wall[at])
                continue;
            bool along = false;
            // Only a black neighbour that is not wall makes this an outline pixel, so grid lines
            // and dot rims beside land do not count.
            for (const std::size_t n : {at - 1, at + 1, at - std::size_t(w), at + std::size_t(w)})
                along = along || (map.pixels[n] == recon::Black && !wall[n]);
            if (!along)
                continue;
            if (winding[at] < 0) {
                ++figure.landlocked;
            } else {
                ++figure.windingCounted;
                figure.windingThick += winding[at] >= kThick;
            }
            const int straight = straightSteps(map, wall, x, y);
            // The two tallies are independent: a pixel can count for the winding walk and not for
            // the straight one, or the other way round.
            if (straight >= 0) {
                ++figure.straightCounted;
                figure.straightThick += straight >= kThick;
            }
        }
    return figure;
}

}  // namespace mapmaker
