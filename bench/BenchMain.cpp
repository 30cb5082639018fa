// The image benchmarks start as the program does, so that pictures come from the same heap.
#include "gfx/Bitmap32.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    vl::KeepImageMemoryInHeap();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
