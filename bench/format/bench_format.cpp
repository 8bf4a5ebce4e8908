// Decoding and encoding the committed maps, beside a plain memset of the same
// number of pixels: all 35 maps one after the other, and the largest alone.
#include "image_format.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One committed map: the file's bytes as stored, and the pixel count found by decoding them once
// at load, which the benchmarks report as items processed.
struct Map {
    Bytes stored;
    std::int64_t pixels = 0;
};

// The 35 maps as stored, 00.pic to 34.pic; stops the run if one is missing
// or does not decode.
const std::vector<Map>& maps() {
    // The function-local static builds the list on first call only, so reading files and the
    // validating decode stay outside every timed loop and all benchmarks share the same bytes.
    static const std::vector<Map> all = [] {
        std::vector<Map> out;
        for (int index = 0; index <= 34; ++index) {
            char path[512];
            std::snprintf(path, sizeof path, "%s/%02d.pic", RECONSTRUCTIONS_DIR, index);
            std::ifstream in(path, std::ios::binary);
            Map m;
            // A file that cannot be opened leaves the bytes empty; readImage rejects empty input
            // with "unknown tag", which reaches the exit below.
            m.stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            try {
                const recon::Image img = recon::readImage(m.stored);
                m.pixels = std::int64_t(img.pixels.size());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", path, e.what());
                std::exit(1);
            }
            out.push_back(std::move(m));
        }
        return out;
    }();
    return all;
}

// Largest by stored byte count, not by pixels; on a tie max_element returns the first, the
// lower-numbered map.
const Map& largestMap() {
    const auto& all = maps();
    return *std::max_element(all.begin(), all.end(),
                             [](const Map& a, const Map& b) { return a.stored.size() < b.stored.size(); });
}

void decode(benchmark::State& state, const std::vector<const Map*>& which) {
    // The totals are summed once before timing, so each iteration only decodes; SetItemsProcessed
    // then turns the total into pixels per second.
    std::int64_t pixels = 0;
    std::int64_t bytes = 0;
    for (const Map* m : which) {
        pixels += m->pixels;
        bytes += std::int64_t(m->stored.size());
    }
    for (auto _ : state) {
        for (const Map* m : which) {
            recon::Image img = recon::readImage(m->stored);
            // The image is destroyed at the end of each pass, so every timed decode includes
            // allocating and zeroing its pixel buffer; DoNotOptimize keeps the result in use.
            benchmark::DoNotOptimize(img.pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["stored_bytes"] = double(bytes);
}

// The same pixels written by memset, each map's into a buffer of its own,
// allocated beforehand.
void memsetPixels(benchmark::State& state, const std::vector<const Map*>& which) {
    std::int64_t pixels = 0;
    std::vector<Bytes> out;
    for (const Map* m : which) {
        pixels += m->pixels;
        out.emplace_back(std::size_t(m->pixels));
    }
    std::uint8_t v = 0;
    for (auto _ : state) {
        for (Bytes& o : out) {
            // The value runs 1, 2, 3, 0 and repeats (v starts at 0, so ++v & 3 gives 1 first),
            // stays within the palette indexes 0..3, and changes on every call.
            std::memset(o.data(), ++v & 3, o.size());
            benchmark::DoNotOptimize(o.data());
            // ClobberMemory makes the compiler treat the buffer's contents as read, so the memset
            // cannot be dropped as a dead store.
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

// The pointers stay valid for the whole run because the static vector is never changed after it is
// built.
std::vector<const Map*> all35() {
    std::vector<const Map*> v;
    for (const Map& m : maps()) v.push_back(&m);
    return v;
}

void BM_DecodeAll35Maps(benchmark::State& state) { decode(state, all35()); }
BENCHMARK(BM_DecodeAll35Maps)->Unit(benchmark::kMillisecond);

void BM_MemsetAll35Maps(benchmark::State& state) { memsetPixels(state, all35()); }
BENCHMARK(BM_MemsetAll35Maps)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestMap(benchmark::State& state) { decode(state, {&largestMap()}); }
BENCHMARK(BM_DecodeLargestMap)->Unit(benchmark::kMicrosecond);

void BM_MemsetLargestMap(benchmark::State& state) { memsetPixels(state, {&largestMap()}); }
BENCHMARK(BM_MemsetLargestMap)->Unit(benchmark::kMicrosecond);

// The map is decoded once before the loop, so only writeStoredImage is timed; items use the same
// pixel count as BM_DecodeLargestMap for direct comparison.
void BM_EncodeLargestMap(benchmark::State& state) {
    const Map& m = largestMap();
    const recon::Image img = recon::readImage(m.stored);
    for (auto _ : state) {
        auto stored = recon::writeStoredImage(img.width, img.height, img.pixels);
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetItemsProcessed(state.iterations() * m.pixels);
}
BENCHMARK(BM_EncodeLargestMap)->Unit(benchmark::kMicrosecond);

}  // namespace
