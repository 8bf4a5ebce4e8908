// The maker program: palette conversion, its command line, and a full run
// compared byte for byte with the committed maps.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "furniture.h"
#include "map_maker.h"
#include "site_table.h"

using namespace mapmaker;

namespace {

// A missing file gives an empty vector, which the comparison below reports as not made or not
// committed.
std::vector<char> readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct MakerRun {
    int exitCode;
    QString out, err;
    qint64 ms;
};

// Starts the binary given as MAPMAKER_EXE and waits up to 120 seconds. A crash reports exit code
// -1, so it cannot pass as a real exit status. The time measured covers both start and wait.
MakerRun runMaker(const QStringList& args)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(QStringLiteral(MAPMAKER_EXE), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError()), timer.elapsed()};
}

// The directory is emptied and recreated, so files left by an earlier run cannot satisfy the
// checks.
std::filesystem::path freshTempDir(const char* name)
{
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Zero-padded to two digits, as RECONSTRUCTIONS_DIR's files are named: 0 gives 00.pic.
std::string fileName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "%02d.pic", i);
    return name;
}

}  // namespace

TEST(MapCanvas, ConvertsTheFourMapColoursToTheirPaletteIndexes)
{
    QImage img(4, 2, QImage::Format_RGB32);
    // Row 0 holds white, light green, olive and black, and row 1 the reverse. Read row by row, the
    // expected 3, 2, 1, 0, 0, 1, 2, 3 shows black is index 0 and white is 3.
    const recon::PaletteIndex order[] = {recon::White, recon::LightGreen, recon::Olive, recon::Black};
    for (int x = 0; x < 4; ++x) {
        img.setPixel(x, 0, mapColour(order[x]));
        img.setPixel(x, 1, mapColour(order[3 - x]));
    }
    const std::vector<std::uint8_t> want{3, 2, 1, 0, 0, 1, 2, 3};
    EXPECT_EQ(toPaletteIndexes(img), want);
    // The colours are the palette's own.
    EXPECT_EQ(mapColour(recon::Olive) & 0xffffff, 0xc7c750u);
    EXPECT_EQ(mapColour(recon::LightGreen) & 0xffffff, 0xc7ffc3u);
}

TEST(MapCanvas, AnyOtherColourFailsNamingThePixel)
{
    // blankMap(4) gives a 390-row canvas; a single pixel one step off olive must be refused, and
    // the error must name its (x, y).
    QImage img = blankMap(4);
    EXPECT_EQ(img.height(), 390);
    img.setPixel(7, 5, qRgb(199, 199, 81));  // one off olive
    try {
        toPaletteIndexes(img);
        ADD_FAILURE() << "stray colour accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("(7, 5)"), std::string::npos) << e.what();
    }
}

TEST(MapMakerRun, RefusesBadArgumentsAndAMissingModel)
{
    // Exit code 2 for each of: no arguments, an option without its value, and an unknown option.
    EXPECT_EQ(runMaker({}).exitCode, 2);
    EXPECT_EQ(runMaker({"--model"}).exitCode, 2);
    EXPECT_EQ(runMaker({"--model", "x", "--out", "y", "--colour", "z"}).exitCode, 2);

    const auto out = freshTempDir("mapmaker_missing_model");
    // A model folder that does not exist gives exit code 1 and a message naming the plate model
    // folder. No map is written.
    const MakerRun r = runMaker({"--model", QString::fromStdString((out / "nowhere").string()), "--out",
                            QString::fromStdString(out.string())});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("plate model folder")) << r.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(out / "00.pic"));
    std::filesystem::remove_all(out);
}

// The maker reads the plate model at run time; the maps it makes are the
// committed ones, byte for byte, and it makes them fast enough.
TEST(MapMakerRun, RemakesTheCommittedMapsByteForByte)
{
    // Without the plate model the maps cannot be remade, so the test is skipped rather than
    // failed.
    if (!std::filesystem::exists(PLATEMODEL_DIR))
        GTEST_SKIP() << "plate model not found at " << PLATEMODEL_DIR
                     << ": the maps cannot be remade here, so they are not compared";
    const auto out = freshTempDir("mapmaker_generate");
    const MakerRun r = runMaker({"--model", PLATEMODEL_DIR, "--out", QString::fromStdString(out.string())});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The whole run, from process start to finish, must take under 20 seconds.
    EXPECT_LT(r.ms, 20000) << "the maker took " << r.ms << " ms";
    EXPECT_TRUE(r.out.contains("made 35 maps in")) << r.out.toStdString();

    // ASSERT stops at the first map missing on either side. A map that differs is reported and the
    // rest are still compared.
    for (int i = 0; i < kReconstructionCount; ++i) {
        const auto made = readAll(out / fileName(i));
        const auto committed = readAll(std::filesystem::path(RECONSTRUCTIONS_DIR) / fileName(i));
        ASSERT_FALSE(committed.empty()) << fileName(i) << " is not committed";
        ASSERT_FALSE(made.empty()) << fileName(i) << " was not made";
        EXPECT_TRUE(made == committed) << fileName(i) << " differs from the committed map (" << made.size()
                                       << " bytes made, " << committed.size() << " committed)";
    }
    std::filesystem::remove_all(out);
}
