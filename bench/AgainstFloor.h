// Timing an operation against its floor in the same loop, for the benchmarks that print a ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <type_traits>
#include <vector>

namespace vl::bench {

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the floor and the operation in turn, so that both see the same load; the benchmark's time
// is the operation's, "ratio" its median over the floor's, "cpu_ratio" the same for the thread's
// CPU times (steadier on a shared machine; the kernel's part of a read included). An operation
// that gives a bool fails the benchmark with false; anything else it gives is kept from being
// optimised away. The floor's median goes out as floorCounter, in microseconds.
template <class Op, class Floor>
void AgainstFloor(benchmark::State& state, Op op, Floor floor,
                  const char* floorCounter = "floor_us") {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ops, floors, opsCpu, floorsCpu;
    for (auto _ : state) {
        double c0 = ThreadSeconds();
        auto t0 = Clock::now();
        floor();
        auto t1 = Clock::now();
        double c1 = ThreadSeconds();
        if constexpr (std::is_same_v<decltype(op()), bool>) {
            if (!op()) {
                state.SkipWithError("operation failed");
                return;
            }
        } else {
            benchmark::DoNotOptimize(op());
        }
        auto t2 = Clock::now();
        double c2 = ThreadSeconds();
        double o = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(o);
        floors.push_back(std::chrono::duration<double>(t1 - t0).count());
        ops.push_back(o);
        floorsCpu.push_back(c1 - c0);
        opsCpu.push_back(c2 - c1);
    }
    state.counters[floorCounter] = Median(floors) * 1e6;
    state.counters["ratio"] = Median(ops) / Median(floors);
    state.counters["cpu_ratio"] = Median(opsCpu) / Median(floorsCpu);
}

} // namespace vl::bench
