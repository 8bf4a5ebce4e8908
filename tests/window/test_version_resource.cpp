// The resource script compiled by windres: the version record and the icon
// group, read back from the bytes of the .res file; and the .ico that the
// window uses holds the same three images.
#include <QFile>
#include <QTest>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty vector comes back when the file cannot be opened, and initTestCase treats that as a
// missing file.
Bytes readFile(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// This is a little-endian read; at() throws std::out_of_range past the end instead of reading
// beyond the bytes, and u32 joins two such reads, low half first.
std::uint16_t u16(const Bytes& b, std::size_t at) { return std::uint16_t(b.at(at) | b.at(at + 1) << 8); }
std::uint32_t u32(const Bytes& b, std::size_t at) { return std::uint32_t(u16(b, at)) | std::uint32_t(u16(b, at + 2)) << 16; }
// This rounds up to a multiple of 4: 13 and 14 give 16, and 16 stays 16. Entries and version
// blocks start on such boundaries.
std::size_t align4(std::size_t at) { return (at + 3) & ~std::size_t(3); }

// UTF-16 text up to its terminating zero; `at` moves past the zero.
std::string readWide(const Bytes& b, std::size_t& at)
{
    std::string text;
    for (std::uint16_t c; (c = u16(b, at)) != 0; at += 2)
        text += c < 0x80 ? char(c) : '?';
    at += 2;
    return text;
}

// One .res entry: type and name as ordinals or, for an entry named by text, that text in textName
// with name left at 0.
struct Resource {
    int type = 0;  // ordinal types only here
    int name = 0;
    std::string textName;
    int language = 0;
    Bytes data;
};

// A 32-bit .res file: an empty first entry, then one header and data each.
std::vector<Resource> parseRes(const Bytes& b)
{
    std::vector<Resource> out;
    std::size_t at = 0;
    // Each entry begins with its data size and its header size; the header size covers the type,
    // the name and the fields after them, so the data starts at at + headerSize.
    while (at + 32 <= b.size()) {
        const std::uint32_t dataSize = u32(b, at);
        const std::uint32_t headerSize = u32(b, at + 4);
        std::size_t p = at + 8;
        Resource r;
        // An identifier is either 0xFFFF followed by a 16-bit ordinal, four bytes in all, or a
        // zero-terminated UTF-16 string. A text type is read into typeText and dropped, which
        // leaves r.type at 0.
        auto readId = [&](int& ordinal, std::string& text) {
            if (u16(b, p) == 0xFFFF) {
                ordinal = u16(b, p + 2);
                p += 4;
            } else {
                text = readWide(b, p);
            }
        };
        std::string typeText;
        readId(r.type, typeText);
        readId(r.name, r.textName);
        p = align4(p);
        // After the aligned name come a 32-bit field and a 16-bit field, so the 16-bit language
        // sits 6 bytes further on.
        r.language = u16(b, p + 6);
        r.data.assign(b.begin() + std::ptrdiff_t(at + headerSize), b.begin() + std::ptrdiff_t(at + headerSize + dataSize));
        // The empty first entry has size 0 and type 0 and is left out, so the per-type counts see
        // only real resources.
        if (!(dataSize == 0 && r.type == 0))
            out.push_back(std::move(r));
        // The next entry starts at the first 4-byte boundary after this one's data.
        at = align4(at + headerSize + dataSize);
    }
    return out;
}

// One block of a version record: length, value length, type, key, value, children.
struct Block {
    std::string key;
    int type = 0;
    // The value bytes as stored; for text blocks they are UTF-16 code units.
    Bytes value;
    std::vector<Block> children;
};

Block parseBlock(const Bytes& b, std::size_t at)
{
    Block block;
    // The length at offset 0 covers the header, key, value and all the children, so `end` bounds
    // the child loop.
    const std::size_t end = at + u16(b, at);
    const std::size_t valueLength = u16(b, at + 2);
    block.type = u16(b, at + 4);
    std::size_t p = at + 6;
    block.key = readWide(b, p);
    p = align4(p);
    // Type 1 marks text, whose value length counts 16-bit units, so it is doubled into bytes;
    // other types count bytes directly.
    const std::size_t valueBytes = block.type == 1 ? 2 * valueLength : valueLength;
    block.value.assign(b.begin() + std::ptrdiff_t(p), b.begin() + std::ptrdiff_t(p + valueBytes));
    p = align4(p + valueBytes);
    // Each child is parsed recursively, and the next one starts at the 4-byte boundary after the
    // child's own length.
    while (p < end) {
        block.children.push_back(parseBlock(b, p));
        p = align4(p + u16(b, p));
    }
    return block;
}

std::string textValue(const Block& block)
{
    std::string text;
    // Reading stops at the first zero unit or when fewer than two bytes remain; each unit keeps
    // only its low byte.
    for (std::size_t i = 0; i + 1 < block.value.size(); i += 2) {
        const std::uint16_t c = u16(block.value, i);
        if (c == 0)
            break;
        text += char(c);
    }
    return text;
}

// Only entries named by ordinal match; one named by text never does, even though its name field is
// 0.
const Resource* find(const std::vector<Resource>& all, int type, int name)
{
    for (const Resource& r : all)
        if (r.type == type && r.name == name && r.textName.empty())
            return &r;
    return nullptr;
}

// These are the Windows resource type ordinals for icon images, icon groups and version records.
constexpr int kRtIcon = 3, kRtGroupIcon = 14, kRtVersion = 16;

struct IconEntry {
    int id, size, colours, bitCount, bytes;
};
// The bytes column follows from the image layout: a 40-byte header, 4 bytes per palette colour,
// then colour rows and mask rows each padded to 4 bytes. That gives 40 + 8 + (4 + 4) * 32 = 304
// for 30001, 40 + 64 + (16 + 4) * 32 = 744 for 30002 and 40 + 64 + (8 + 4) * 16 = 296 for 30003.
constexpr std::array<IconEntry, 3> kIcons = {{
    {30001, 32, 2, 1, 304},
    {30002, 32, 16, 4, 744},
    {30003, 16, 16, 4, 296},
}};

// Opaque pixels as palette colours (0xRRGGBB); -1 where the mask makes the
// pixel transparent. Also checks that transparent pixels are black, as an
// icon's colour bits must be under its mask.
std::vector<std::vector<int>> decodeIcon(const Bytes& image, int size, int bitCount, bool& transparentBlack)
{
    // The palette size comes from bitCount: 2 entries for 1 bit and 16 for 4 bits, matching the
    // colour counts in kIcons.
    const int colours = 1 << bitCount;
    const std::size_t paletteAt = 40;
    const std::size_t colourAt = paletteAt + 4 * std::size_t(colours);
    // Rows round their bits up to whole 32-bit words: 32 pixels at 4 bits take 16 bytes and 16
    // pixels at 4 bits take 8, while a 16-pixel mask row still takes 4.
    const std::size_t colourRow = std::size_t(((size * bitCount + 31) / 32) * 4);
    const std::size_t maskAt = colourAt + colourRow * std::size_t(size);
    const std::size_t maskRow = std::size_t(((size + 31) / 32) * 4);
    std::vector<std::vector<int>> pixels(std::size_t(size), std::vector<int>(std::size_t(size), 0));
    transparentBlack = true;
    for (int y = 0; y < size; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row size - 1 - y and pixels[0]
        // is the top row.
        const std::size_t row = std::size_t(size - 1 - y);  // bottom-up
        for (int x = 0; x < size; ++x) {
            const std::uint8_t byte = image.at(colourAt + row * colourRow + std::size_t(x * bitCount / 8));
            // At 1 bit, bit 7 - x % 8 is the index, with the leftmost pixel in the high bit; at 4
            // bits, even x takes the high nibble and odd x the low one.
            const int index = bitCount == 1 ? (byte >> (7 - x % 8)) & 1 : (x % 2 == 0 ? byte >> 4 : byte & 0xF);
            const bool transparent = (image.at(maskAt + row * maskRow + std::size_t(x / 8)) >> (7 - x % 8)) & 1;
            const std::size_t entry = paletteAt + 4 * std::size_t(index);
            // Palette entries are stored blue, green, red, then a spare byte; they are reordered
            // into 0xRRGGBB to compare with the colour constants.
            const int rgb = image.at(entry + 2) << 16 | image.at(entry + 1) << 8 | image.at(entry);
            pixels[std::size_t(y)][std::size_t(x)] = transparent ? -1 : rgb;
            // The palette index is tested, not the colour it maps to, so a transparent pixel
            // passes only with index 0.
            if (transparent && index != 0)
                transparentBlack = false;
        }
    }
    return pixels;
}

// The opaque colours met going down one column, runs collapsed into one.
std::vector<int> columnRuns(const std::vector<std::vector<int>>& pixels, int x)
{
    // Transparent pixels are skipped without ending a run, so the same colour above and below a
    // transparent gap counts once.
    std::vector<int> runs;
    for (const auto& row : pixels) {
        const int c = row[std::size_t(x)];
        if (c >= 0 && (runs.empty() || runs.back() != c))
            runs.push_back(c);
    }
    return runs;
}

// This returns the row counted from the top, or -1 when the whole column is transparent.
int firstOpaqueRow(const std::vector<std::vector<int>>& pixels, int x)
{
    for (std::size_t y = 0; y < pixels.size(); ++y)
        if (pixels[y][std::size_t(x)] >= 0)
            return int(y);
    return -1;
}

constexpr int kBlack = 0x000000, kDarkGrey = 0x808080, kLightGrey = 0xC0C0C0, kCyan = 0x00FFFF, kWhite = 0xFFFFFF;

}  // namespace

// The compiled .res is read once in initTestCase and the parsed entries are kept in resources_;
// each test then finds its entries by type and ordinal name.
class VersionResourceTest : public QObject {
    Q_OBJECT

    std::vector<Resource> resources_;

private slots:
    void initTestCase()
    {
        const Bytes res = readFile(QUENVIREL_RES);
        QVERIFY2(!res.empty(), "the compiled resource file is missing");
        resources_ = parseRes(res);
    }

    void onlyTheVersionRecordAndTheIcon()
    {
        std::map<int, int> perType;
        for (const Resource& r : resources_)
            ++perType[r.type];
        // parseRes already drops the empty first entry, so any extra resource of any type fails
        // this comparison.
        QCOMPARE(perType, (std::map<int, int>{{kRtIcon, 3}, {kRtGroupIcon, 1}, {kRtVersion, 1}}));
    }

    void versionRecord()
    {
        const Resource* version = find(resources_, kRtVersion, 1);
        QVERIFY(version);
        // 1033 is 0x0409, the same value that opens the string table's key below.
        QCOMPARE(version->language, 1033);
        const Block root = parseBlock(version->data, 0);
        QCOMPARE(root.key, std::string("VS_VERSION_INFO"));
        // The root's value is 13 32-bit words, 52 bytes, each compared with its place in fixed.
        QCOMPARE(root.value.size(), std::size_t(52));
        const std::array<std::uint32_t, 13> fixed = {0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0, 0, 4, 1, 0, 0, 0};
        for (std::size_t i = 0; i < fixed.size(); ++i)
            QCOMPARE(u32(root.value, 4 * i), fixed[i]);

        // The children must come in this order, VarFileInfo first.
        QCOMPARE(root.children.size(), std::size_t(2));
        const Block& varInfo = root.children[0];
        QCOMPARE(varInfo.key, std::string("VarFileInfo"));
        QCOMPARE(varInfo.children.size(), std::size_t(1));
        QCOMPARE(varInfo.children[0].key, std::string("Translation"));
        // Read as two little-endian 16-bit words these are 0x0409 and 0x04B0, the two halves of
        // the table key 040904B0.
        QCOMPARE(varInfo.children[0].value, (Bytes{0x09, 0x04, 0xB0, 0x04}));

        const Block& stringInfo = root.children[1];
        QCOMPARE(stringInfo.key, std::string("StringFileInfo"));
        QCOMPARE(stringInfo.children.size(), std::size_t(1));
        const Block& table = stringInfo.children[0];
        QCOMPARE(table.key, std::string("040904B0"));
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"ProductName", "Brunzelt"},
            {"FileVersion", "1.00"},
            {"ProductVersion", "1.00"},
            {"InternalName", "Quenvirel"},
            {"OriginalFilename", "Quenvirel.exe"},
        };
        std::vector<std::pair<std::string, std::string>> found;
        for (const Block& entry : table.children) {
            // Each string entry must be a text block; otherwise textValue would read binary bytes
            // as characters.
            QCOMPARE(entry.type, 1);
            found.emplace_back(entry.key, textValue(entry));
        }
        // The pairs are compared as an ordered list, so the order of the entries counts and no
        // extra entry is allowed.
        QCOMPARE(found, expected);
    }

    void iconGroup()
    {
        const Resource* group = find(resources_, kRtGroupIcon, 1);
        QVERIFY(group);
        QCOMPARE(group->language, 0);
        const Bytes& g = group->data;
        // The group starts with a 6-byte header of three 16-bit fields, 0, then 1, then the entry
        // count 3, followed by 14 bytes per entry.
        QCOMPARE(g.size(), std::size_t(6 + 14 * 3));
        QCOMPARE(u16(g, 0), std::uint16_t(0));
        QCOMPARE(u16(g, 2), std::uint16_t(1));
        QCOMPARE(u16(g, 4), std::uint16_t(3));
        for (std::size_t i = 0; i < kIcons.size(); ++i) {
            const std::size_t at = 6 + 14 * i;
            const IconEntry& e = kIcons[i];
            // Each entry holds width and height bytes, the colour count, a zero byte, planes, bit
            // count, image size and the image's resource ordinal, which links it to the image
            // checked just below.
            QCOMPARE(int(g[at]), e.size);
            QCOMPARE(int(g[at + 1]), e.size);
            QCOMPARE(int(g[at + 2]), e.colours);
            QCOMPARE(int(g[at + 3]), 0);
            QCOMPARE(int(u16(g, at + 4)), 1);
            QCOMPARE(int(u16(g, at + 6)), e.bitCount);
            QCOMPARE(int(u32(g, at + 8)), e.bytes);
            QCOMPARE(int(u16(g, at + 12)), e.id);
            const Resource* image = find(resources_, kRtIcon, e.id);
            QVERIFY(image);
            QCOMPARE(image->language, 0);
            QCOMPARE(int(image->data.size()), e.bytes);
        }
    }

    void iconImages_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("30001, 32 x 32, black and white") << 0;
        QTest::newRow("30002, 32 x 32, 16 colours") << 1;
        QTest::newRow("30003, 16 x 16, 16 colours") << 2;
    }

    void iconImages()
    {
        QFETCH(int, entry);
        const IconEntry& e = kIcons[std::size_t(entry)];
        const Resource* resource = find(resources_, kRtIcon, e.id);
        QVERIFY(resource);
        const Bytes& image = resource->data;
        QCOMPARE(u32(image, 0), std::uint32_t(40));
        QCOMPARE(int(u32(image, 4)), e.size);
        // The header height counts the colour bitmap and the mask stacked, so it is twice the
        // icon's size.
        QCOMPARE(int(u32(image, 8)), 2 * e.size);  // colour bits and mask
        QCOMPARE(int(u16(image, 12)), 1);
        QCOMPARE(int(u16(image, 14)), e.bitCount);
        QCOMPARE(u32(image, 16), std::uint32_t(0));  // uncompressed
        const int rowBytes = ((e.size * e.bitCount + 31) / 32) * 4, maskRowBytes = ((e.size + 31) / 32) * 4;
        // This is the same layout arithmetic as the byte sizes in kIcons, so no trailing bytes are
        // allowed.
        QCOMPARE(int(image.size()), 40 + 4 * e.colours + (rowBytes + maskRowBytes) * e.size);

        bool transparentBlack = false;
        const auto pixels = decodeIcon(image, e.size, e.bitCount, transparentBlack);
        QVERIFY2(transparentBlack, "colour bits under the mask are black");
        // The top-left and bottom-right corners must both be transparent.
        QCOMPARE(pixels[0][0], -1);
        QCOMPARE(pixels[std::size_t(e.size - 1)][std::size_t(e.size - 1)], -1);

        std::map<int, int> used;
        for (const auto& row : pixels)
            for (int c : row)
                if (c >= 0)
                    ++used[c];
        // The middle column is 16 for the 32-pixel images and 8 for the 16-pixel one.
        const int middle = e.size / 2;
        if (e.bitCount == 1) {
            // The 1-bit image must use exactly black and white.
            QCOMPARE(used.size(), std::size_t(2));
            QVERIFY(used.count(kBlack) && used.count(kWhite));
            // Down the middle: outline, the title bar's white band, its lower
            // line, the white client area, the outline with the shadow.
            QCOMPARE(columnRuns(pixels, middle), (std::vector<int>{kBlack, kWhite, kBlack, kWhite, kBlack}));
        } else {
            // Each colour of a 16-colour image must be one of the five constants; the failure
            // message names the stray colour in hex.
            for (const auto& [colour, count] : used)
                QVERIFY2(colour == kBlack || colour == kDarkGrey || colour == kLightGrey || colour == kCyan ||
                             colour == kWhite,
                         qPrintable(QString::number(colour, 16)));
            QVERIFY(used.count(kBlack) && used.count(kDarkGrey) && used.count(kCyan) && used.count(kWhite));
            QCOMPARE(columnRuns(pixels, middle),
                     (std::vector<int>{kBlack, kCyan, kBlack, kWhite, kBlack, kDarkGrey}));
        }
        // Seen at an angle: the right side lower than the left.
        QVERIFY(firstOpaqueRow(pixels, e.size / 4) < firstOpaqueRow(pixels, 3 * e.size / 4));
    }

    // The window's icon file holds the same three images, in the same order.
    void iconFileMatches()
    {
        // The .ico header holds type 1 at offset 2 and count 3 at offset 4. Its 16-byte directory
        // entries start at 6, with width at +0, colour count at +2, bit count at +6, image size at
        // +8 and file offset at +12.
        const Bytes ico = readFile(QUENVIREL_ICO);
        QVERIFY(ico.size() > 6);
        QCOMPARE(u16(ico, 2), std::uint16_t(1));
        QCOMPARE(u16(ico, 4), std::uint16_t(3));
        for (std::size_t i = 0; i < kIcons.size(); ++i) {
            const std::size_t at = 6 + 16 * i;
            QCOMPARE(int(ico.at(at)), kIcons[i].size);
            QCOMPARE(int(ico.at(at + 2)), kIcons[i].colours);
            QCOMPARE(int(u16(ico, at + 6)), kIcons[i].bitCount);
            const std::uint32_t bytes = u32(ico, at + 8), offset = u32(ico, at + 12);
            QVERIFY(offset + bytes <= ico.size());
            const Bytes image(ico.begin() + offset, ico.begin() + offset + bytes);
            // Each image must match its icon resource byte for byte, in the order of kIcons.
            QVERIFY(image == find(resources_, kRtIcon, kIcons[i].id)->data);
        }
    }
};

// No QApplication is created, since these tests only read files and bytes.
QTEST_APPLESS_MAIN(VersionResourceTest)
#include "test_version_resource.moc"
