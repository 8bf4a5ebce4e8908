#include "image_format.h"
#include "test_support.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 391;
constexpr std::int64_t kPixels = std::int64_t(kWidth) * kHeight;

int heightOf(int index) { return (index >= 4 && index <= 9) || (index >= 16 && index <= 19) ? 390 : 391; }

const std::vector<std::uint8_t>& mapPixels() {
    static const auto px = fmt_test::mapLikePicture(kWidth, kHeight, 34);
    return px;
}

const std::vector<std::uint8_t>& storedMap() {
    static const auto stored = recon::writeStoredImage(kWidth, kHeight, mapPixels());
    return stored;
}

void BM_Memset(benchmark::State& state) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kPixels));
    std::uint8_t v = 0;
    for (auto _ : state) {
        std::memset(out.data(), ++v & 3, out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_Memset);

void BM_Decode(benchmark::State& state) {
    const auto& stored = storedMap();
    for (auto _ : state) {
        recon::Image img = recon::readImage(stored);
        benchmark::DoNotOptimize(img.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
    state.counters["stored_bytes"] = double(stored.size());
}
BENCHMARK(BM_Decode);

void BM_Encode(benchmark::State& state) {
    const auto& px = mapPixels();
    for (auto _ : state) {
        auto stored = recon::writeStoredImage(kWidth, kHeight, px);
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_Encode);

// 35 pictures of the map sizes, decoded one after the other.
void BM_DecodeAll35(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> stored;
    std::int64_t pixels = 0;
    for (int i = 0; i < 35; ++i) {
        const int h = heightOf(i);
        stored.push_back(recon::writeStoredImage(kWidth, h, fmt_test::mapLikePicture(kWidth, h, std::uint32_t(i))));
        pixels += std::int64_t(kWidth) * h;
    }
    for (auto _ : state) {
        for (const auto& s : stored) {
            recon::Image img = recon::readImage(s);
            benchmark::DoNotOptimize(img.pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(BM_DecodeAll35)->Unit(benchmark::kMillisecond);

}  // namespace
