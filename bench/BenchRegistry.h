#pragma once
// Benchmark cases kept in files of their own (bench/<benchmark>/*.cpp) register a runner here; the benchmark's
// main runs every registered runner after its own cases, with the same name filter.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Bench
{

using Runner = void (*)(const char* filter);

inline std::vector<Runner>& Registered()
{
    static std::vector<Runner> runners;
    return runners;
}

struct cRegistration
{
    explicit cRegistration(Runner runner) { Registered().push_back(runner); }
};

inline void RunRegistered(const char* filter)
{
    for (Runner runner : Registered())
        runner(filter);
}

// True when a case name contains the filter (every case without one).
inline bool Selected(const char* filter, std::string_view name)
{
    return filter == nullptr || name.find(filter) != std::string_view::npos;
}

// The median of `runs` timed runs, in milliseconds (no warm-up).
inline double MedianMs(const std::function<void()>& run, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace Bench
