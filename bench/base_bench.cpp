// Benchmarks of the base library. Prints ratios only; nothing here fails on time.
//
//   base_bench [name-filter]
//
// pool_rows4000: the speed-up of N threads over 1 thread for a per-row workload over a
// 4000-row buffer, and the cost of a 1-row and a 16-row parallel-for call relative to a plain
// loop over the same rows.
#include "base/ParallelFor.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

using tClock = std::chrono::steady_clock;

// The best of several runs, in seconds.
double BestSeconds(int32_t runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int32_t run = 0; run < runs; ++run) {
        const auto start = tClock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(tClock::now() - start).count());
    }
    return best;
}

// A 4000-row BGRA buffer and a row workload of the kind filters run: a five-tap horizontal blur
// followed by a table look-up, one output row per call.
class cRowWorkload
{
public:
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 4000;

    cRowWorkload() : m_source(size_t{kWidth} * kHeight * 4), m_destination(m_source.size())
    {
        uint32_t seed = 1;
        for (uint8_t& value : m_source) {
            seed = seed * 1664525u + 1013904223u;
            value = static_cast<uint8_t>(seed >> 24);
        }
        for (int32_t i = 0; i < 256; ++i)
            m_table[i] = static_cast<uint8_t>((i * i) / 255);
    }

    void Row(int32_t y)
    {
        const uint8_t* in = &m_source[size_t(y) * kWidth * 4];
        uint8_t* out = &m_destination[size_t(y) * kWidth * 4];
        for (int32_t x = 0; x < kWidth; ++x)
            for (int32_t c = 0; c < 4; ++c) {
                int32_t sum = 0;
                for (int32_t dx = -2; dx <= 2; ++dx) {
                    const int32_t sx = std::min(std::max(x + dx, 0), kWidth - 1);
                    sum += in[sx * 4 + c] * (3 - (dx < 0 ? -dx : dx));
                }
                out[x * 4 + c] = m_table[sum / 9];
            }
    }

    uint32_t Checksum() const
    {
        uint32_t sum = 0;
        for (uint8_t value : m_destination)
            sum = sum * 31u + value;
        return sum;
    }

private:
    std::vector<uint8_t> m_source;
    std::vector<uint8_t> m_destination;
    uint8_t m_table[256];
};

void PoolRows()
{
    cRowWorkload workload;
    const int32_t threads = Thread::GetPoolThreadCount();

    auto allRows = [&] { Thread::ParallelFor(0, cRowWorkload::kHeight, [&](int32_t y) { workload.Row(y); }); };
    Thread::SetPoolThreadCount(1);
    const double oneThread = BestSeconds(5, allRows);
    const uint32_t oneChecksum = workload.Checksum();
    Thread::SetPoolThreadCount(threads);
    const double manyThreads = BestSeconds(5, allRows);
    const bool same = workload.Checksum() == oneChecksum;

    // Small calls: many repetitions of a call over the first rows against a plain loop.
    auto callCost = [&](int32_t rows) {
        const int32_t repeats = 4000 / rows;
        const double plain = BestSeconds(5, [&] {
            for (int32_t r = 0; r < repeats; ++r)
                for (int32_t y = 0; y < rows; ++y)
                    workload.Row(y);
        });
        const double pooled = BestSeconds(5, [&] {
            for (int32_t r = 0; r < repeats; ++r)
                Thread::ParallelFor(0, rows, [&](int32_t y) { workload.Row(y); });
        });
        return pooled / plain;
    };
    const double oneRowCost = callCost(1);
    const double sixteenRowCost = callCost(16);

    std::printf("%-28s threads=%d speedup_nt_vs_1t=%.2f call1_vs_loop=%.2f call16_vs_loop=%.2f%s\n", "pool_rows4000",
                threads, oneThread / manyThreads, oneRowCost, sixteenRowCost, same ? "" : " RESULTS-DIFFER");
}

struct sBenchmark
{
    const char* name;
    void (*run)();
};

const sBenchmark kBenchmarks[] = {
    {"pool_rows4000", PoolRows},
};

}  // namespace

int main(int argc, char** argv)
{
    const char* filter = argc > 1 ? argv[1] : "";
    for (const sBenchmark& benchmark : kBenchmarks)
        if (std::strstr(benchmark.name, filter))
            benchmark.run();
    return 0;
}
