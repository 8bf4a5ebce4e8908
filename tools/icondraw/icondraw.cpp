// Draws the program icon: a plain window seen at an angle (right side lower),
// black outline, cyan title bar, white client area, dark grey shadow at its
// lower right, on a transparent background. Writes three images:
//   32 x 32 at 1 bit per pixel (black and white; the title bar is a white
//   band between black lines), 32 x 32 and 16 x 16 at 4 bits per pixel in
//   the standard 16-colour palette,
// as one .ico file and, for the resource script, each image alone
// (an icon resource holds the image without the .ico directory).
//
// usage: icondraw OUTPUT_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Standard 16-colour palette, as red, green, blue.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette16 = {{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

enum Paint : std::uint8_t { Clear, Outline, Title, Client, Shadow };

// Palette index of each paint in the 16-colour images.
constexpr std::uint8_t kBlack = 0, kDarkGrey = 8, kCyan = 14, kWhite = 15;

struct Geometry {
    double originX, originY;  // top-left corner of the window
    double width, height;     // along its own axes
    double titleHeight;
    int shadow;               // offset of the shadow, down and right, in pixels
    double angle;             // radians, clockwise on screen
};

struct Point {
    int x, y;
};

using Canvas = std::vector<std::vector<Paint>>;

// Whether the centre of pixel (x, y) lies inside the window rectangle, and
// where, in the window's own axes.
bool insideWindow(const Geometry& g, double px, double py, double& u, double& v)
{
    const double c = std::cos(g.angle), s = std::sin(g.angle);
    const double dx = px - g.originX, dy = py - g.originY;
    u = dx * c + dy * s;
    v = -dx * s + dy * c;
    return u >= 0 && u < g.width && v >= 0 && v < g.height;
}

Point corner(const Geometry& g, double u, double v)
{
    const double c = std::cos(g.angle), s = std::sin(g.angle);
    return {int(std::lround(g.originX + u * c - v * s)), int(std::lround(g.originY + u * s + v * c))};
}

void line(Canvas& canvas, Point a, Point b)
{
    const int size = int(canvas.size());
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (a.x >= 0 && a.x < size && a.y >= 0 && a.y < size)
            canvas[std::size_t(a.y)][std::size_t(a.x)] = Outline;
        if (a.x == b.x && a.y == b.y)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
}

// Outline first, then the inside of each row between its outermost outline
// pixels (the window is convex), split into title bar and client area; then
// the shadow: the whole window moved down and right, where the window is not.
Canvas paint(int size, const Geometry& g)
{
    Canvas window(std::size_t(size), std::vector<Paint>(std::size_t(size), Clear));
    const Point topLeft = corner(g, 0, 0), topRight = corner(g, g.width - 1, 0);
    const Point bottomLeft = corner(g, 0, g.height - 1), bottomRight = corner(g, g.width - 1, g.height - 1);
    line(window, topLeft, topRight);
    line(window, topRight, bottomRight);
    line(window, bottomRight, bottomLeft);
    line(window, bottomLeft, topLeft);
    line(window, corner(g, 0, g.titleHeight), corner(g, g.width - 1, g.titleHeight));

    for (int y = 0; y < size; ++y) {
        auto& row = window[std::size_t(y)];
        int first = size, last = -1;
        for (int x = 0; x < size; ++x)
            if (row[std::size_t(x)] == Outline) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        for (int x = first + 1; x < last; ++x) {
            if (row[std::size_t(x)] == Outline)
                continue;
            double u, v;
            insideWindow(g, x + 0.5, y + 0.5, u, v);
            row[std::size_t(x)] = v < g.titleHeight ? Title : Client;
        }
    }

    Canvas canvas = window;
    for (int y = g.shadow; y < size; ++y)
        for (int x = g.shadow; x < size; ++x)
            if (canvas[std::size_t(y)][std::size_t(x)] == Clear &&
                window[std::size_t(y - g.shadow)][std::size_t(x - g.shadow)] != Clear)
                canvas[std::size_t(y)][std::size_t(x)] = Shadow;
    return canvas;
}

struct Image {
    int size = 0;
    int bitCount = 0;
    std::vector<std::uint8_t> bytes;  // BITMAPINFOHEADER, palette, colour bits, mask
};

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

int rowBytes(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

Image drawImage(int size, int bitCount, const Geometry& g)
{
    const Canvas canvas = paint(size, g);
    std::vector<std::uint8_t> index(std::size_t(size * size));
    std::vector<bool> transparent(std::size_t(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Paint p = canvas[std::size_t(y)][std::size_t(x)];
            std::uint8_t colour = kBlack;
            if (bitCount == 1) {
                // Black and white: outline and shadow black, title band and client white.
                colour = (p == Title || p == Client) ? 1 : 0;
            } else {
                switch (p) {
                case Clear: colour = kBlack; break;
                case Outline: colour = kBlack; break;
                case Title: colour = kCyan; break;
                case Client: colour = kWhite; break;
                case Shadow: colour = kDarkGrey; break;
                }
            }
            index[std::size_t(y * size + x)] = colour;
            transparent[std::size_t(y * size + x)] = p == Clear;
        }
    }

    const int colourRow = rowBytes(size, bitCount);
    const int maskRow = rowBytes(size, 1);
    const int paletteEntries = 1 << bitCount;

    Image image{size, bitCount, {}};
    auto& out = image.bytes;
    put32(out, 40);                                      // header size
    put32(out, std::uint32_t(size));                     // width
    put32(out, std::uint32_t(2 * size));                 // height: colour bits and mask
    put16(out, 1);                                       // planes
    put16(out, std::uint16_t(bitCount));
    put32(out, 0);                                       // uncompressed
    put32(out, std::uint32_t((colourRow + maskRow) * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int i = 0; i < paletteEntries; ++i) {
        const auto& rgb = bitCount == 1 ? kPalette16[i == 0 ? kBlack : kWhite] : kPalette16[std::size_t(i)];
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    // Rows bottom-up.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(colourRow), 0);
        for (int x = 0; x < size; ++x) {
            const std::uint8_t v = index[std::size_t(y * size + x)];
            if (bitCount == 1)
                row[std::size_t(x / 8)] |= std::uint8_t(v << (7 - x % 8));
            else
                row[std::size_t(x / 2)] |= std::uint8_t(x % 2 == 0 ? v << 4 : v);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskRow), 0);
        for (int x = 0; x < size; ++x)
            if (transparent[std::size_t(y * size + x)])
                row[std::size_t(x / 8)] |= std::uint8_t(1 << (7 - x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return image;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    constexpr double kAngle = 10.0 * 3.14159265358979323846 / 180.0;

    const Geometry large{4.0, 2.0, 24.0, 22.0, 6.0, 2, kAngle};
    const Geometry small{2.0, 1.0, 12.0, 11.0, 4.0, 1, kAngle};
    const std::array<Image, 3> images = {drawImage(32, 1, large), drawImage(32, 4, large), drawImage(16, 4, small)};
    const std::array<int, 3> ids = {30001, 30002, 30003};

    std::vector<std::uint8_t> ico;
    put16(ico, 0);
    put16(ico, 1);  // icon
    put16(ico, std::uint16_t(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const Image& image : images) {
        ico.push_back(std::uint8_t(image.size));
        ico.push_back(std::uint8_t(image.size));
        ico.push_back(std::uint8_t(1 << image.bitCount));  // colours
        ico.push_back(0);
        put16(ico, 1);
        put16(ico, std::uint16_t(image.bitCount));
        put32(ico, std::uint32_t(image.bytes.size()));
        put32(ico, offset);
        offset += std::uint32_t(image.bytes.size());
    }
    for (const Image& image : images)
        ico.insert(ico.end(), image.bytes.begin(), image.bytes.end());

    bool ok = writeFile(dir + "/quenvirel.ico", ico);
    for (std::size_t i = 0; i < images.size(); ++i) {
        ok = writeFile(dir + "/icon-" + std::to_string(ids[i]) + ".dib", images[i].bytes) && ok;
        std::printf("%d: %dx%d, %d bpp, %zu bytes\n", ids[i], images[i].size, images[i].size, images[i].bitCount,
                    images[i].bytes.size());
    }
    return ok ? 0 : 1;
}
