// Helpers for building bitmap files by hand and looking into written ones.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace fmt_test {

using Bytes = std::vector<std::uint8_t>;

inline void putLE(Bytes& b, std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

inline std::uint32_t getLE(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t(b[at + std::size_t(i)]) << (8 * i);
    return v;
}

// A bitmap file with self-consistent headers around `stream`: palette of
// `colours` entries (entry i = i, i, i, 0), "colours used" = colours.
inline Bytes makeFile(int width, int height, const Bytes& stream, unsigned colours = 256) {
    const std::size_t offset = 54 + 4 * std::size_t(colours);
    Bytes f(offset, 0);
    f[0] = 'B';
    f[1] = 'M';
    putLE(f, 2, std::uint32_t(offset + stream.size()), 4);
    putLE(f, 10, std::uint32_t(offset), 4);
    putLE(f, 14, 40, 4);
    putLE(f, 18, std::uint32_t(width), 4);
    putLE(f, 22, std::uint32_t(height), 4);
    putLE(f, 26, 1, 2);
    putLE(f, 28, 8, 2);
    putLE(f, 30, 1, 4);
    putLE(f, 34, std::uint32_t(stream.size()), 4);
    putLE(f, 46, colours, 4);
    putLE(f, 50, colours, 4);
    for (unsigned i = 0; i < colours; ++i) {
        const std::size_t e = 54 + 4 * std::size_t(i);
        f[e] = f[e + 1] = f[e + 2] = std::uint8_t(i);
    }
    f.insert(f.end(), stream.begin(), stream.end());
    return f;
}

inline Bytes wrap(const Bytes& file) {
    Bytes out{0x6C, 0x74, 0, 0, 0, 0, 0, 0};
    putLE(out, 4, std::uint32_t(file.size()), 4);
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

// The pixel stream of a bitmap file written by the writer.
inline Bytes streamOf(const Bytes& file) {
    const std::size_t offset = getLE(file, 10, 4);
    return Bytes(file.begin() + std::ptrdiff_t(offset), file.end());
}

// One element of an RLE8 stream, as a reader of the plain format sees it.
struct Element {
    enum Kind { Encoded, Absolute, EndOfLine, EndOfBitmap, Other } kind;
    int count = 0;  // pixels in a run
    Bytes indexes;  // the run's indexes (one for an encoded run)
};

inline std::vector<Element> elementsOf(const Bytes& stream) {
    std::vector<Element> out;
    std::size_t p = 0;
    while (p + 1 < stream.size()) {
        const int c = stream[p], v = stream[p + 1];
        if (c > 0) {
            out.push_back({Element::Encoded, c, {std::uint8_t(v)}});
            p += 2;
        } else if (v == 0) {
            out.push_back({Element::EndOfLine, 0, {}});
            p += 2;
        } else if (v == 1) {
            out.push_back({Element::EndOfBitmap, 0, {}});
            p += 2;
        } else if (v == 2) {
            out.push_back({Element::Other, 0, {}});
            p += 4;
        } else {
            const std::size_t end = std::min(stream.size(), p + 2 + std::size_t(v));
            out.push_back({Element::Absolute, v, Bytes(stream.begin() + std::ptrdiff_t(p + 2),
                                                        stream.begin() + std::ptrdiff_t(end))});
            p += 2 + std::size_t(v) + std::size_t(v & 1);
        }
    }
    return out;
}

inline std::string hex(const Bytes& b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i) s += ' ';
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// Appends n copies of v.
inline void add(Bytes& b, std::size_t n, std::uint8_t v) { b.insert(b.end(), n, v); }

inline void add(Bytes& b, std::initializer_list<std::uint8_t> vs) { b.insert(b.end(), vs); }

// A picture with large runs and noisy stretches, like a map: white sea,
// olive land with black coasts, a black frame with a checker band, grid
// lines, small dots and blocks of lettering-like noise. Deterministic.
inline Bytes mapLikePicture(int width, int height, std::uint32_t seed) {
    std::uint32_t state = seed * 2654435761u + 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    Bytes px(std::size_t(width) * std::size_t(height), 3);
    auto at = [&](int x, int y) -> std::uint8_t& { return px[std::size_t(y) * std::size_t(width) + std::size_t(x)]; };
    const int left = 30, top = 20, right = width - 30, bottom = height - 40;

    // Land: overlapping ellipses, filled olive.
    for (int i = 0; i < 24; ++i) {
        const int cx = left + int(next() % std::uint32_t(right - left));
        const int cy = top + int(next() % std::uint32_t(bottom - top));
        const int rx = 10 + int(next() % 90), ry = 8 + int(next() % 60);
        for (int y = std::max(top, cy - ry); y < std::min(bottom, cy + ry); ++y)
            for (int x = std::max(left, cx - rx); x < std::min(right, cx + rx); ++x) {
                const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) at(x, y) = 1;
            }
    }
    // Coasts: black where olive meets white, with a ragged second pixel.
    Bytes land = px;
    auto isLand = [&](int x, int y) { return land[std::size_t(y) * std::size_t(width) + std::size_t(x)] == 1; };
    for (int y = top + 1; y < bottom - 1; ++y)
        for (int x = left + 1; x < right - 1; ++x)
            if (isLand(x, y) && (!isLand(x - 1, y) || !isLand(x + 1, y) || !isLand(x, y - 1) || !isLand(x, y + 1))) {
                at(x, y) = 0;
                if (next() % 2 == 0) at(x + 1, y) = 0;
            }
    // Grid lines, dotted where they cross the sea.
    for (int x = left; x < right; x += 62)
        for (int y = top; y < bottom; ++y)
            if (at(x, y) != 3 || y % 3 == 0) at(x, y) = 0;
    for (int y = top; y < bottom; y += 31)
        for (int x = left; x < right; ++x)
            if (at(x, y) != 3 || x % 3 == 0) at(x, y) = 0;
    // Frame: outer line, checker band, inner line.
    for (int y = top - 8; y < bottom + 8; ++y)
        for (int x = left - 8; x < right + 8; ++x) {
            if (x >= left && x < right && y >= top && y < bottom) continue;
            const bool edge = x == left - 8 || x == right + 7 || y == top - 8 || y == bottom + 7 || x == left - 1 ||
                              x == right || y == top - 1 || y == bottom;
            const int cell = (x / 9 + y / 9) & 1;
            at(x, y) = edge ? 0 : std::uint8_t(cell ? 0 : 3);
        }
    // Dots.
    for (int i = 0; i < 3; ++i) {
        const int cx = left + 20 + int(next() % std::uint32_t(right - left - 40));
        const int cy = top + 20 + int(next() % std::uint32_t(bottom - top - 40));
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) at(x, y) = 2;
    }
    // Lettering: blocks of short strokes above, below and beside the frame.
    auto letters = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h && y < height; ++y)
            for (int x = x0; x < x0 + w && x < width; ++x)
                if (next() % 5 < 2) at(x, y) = 0;
    };
    for (int x = left; x + 20 < right; x += 62) {
        letters(x - 8, 2, 18, 9);
        letters(x - 8, bottom + 10, 18, 9);
    }
    for (int y = top; y + 10 < bottom; y += 31) {
        letters(2, y - 4, 18, 9);
        letters(right + 10, y - 4, 18, 9);
    }
    letters(width / 2 - 60, height - 16, 120, 14);
    return px;
}

}  // namespace fmt_test
