// Project file speed on a large menu (see LargeProject.h). Each open and decode is timed against
// its floor in the same run: opening the file and reading the bytes the operation needs with one
// read(), alternating with the operation itself. "ratio" is the median operation over the median
// floor, "cpu_ratio" the same for the thread's CPU times. Opening must not depend on the size of
// the other forms' bodies.
#include "AgainstFloor.h"
#include "LargeProject.h"
#include "model/Messages.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using namespace vl;
using namespace vl::bench;

struct TLargeProject {
    std::string Dir;
    std::string First, Second;
    TAutoRunProject Project;

    TLargeProject() {
        SetMessageService(nullptr);
        char pattern[] = "/tmp/velloran-bench-XXXXXX";
        Dir = mkdtemp(pattern);
        First = Dir + "/a.vlrprj";
        Second = Dir + "/b.vlrprj";
        BuildLargeProject(Project);
    }
    ~TLargeProject() { std::filesystem::remove_all(Dir); }
};

TLargeProject& Large() {
    static TLargeProject large;
    return large;
}

// Where the bodies start: the directory and the info trees end there.
int64_t FirstBody(const TAutoRunProject& project) {
    int64_t first = INT64_MAX;
    for (const auto& entry : project.Forms)
        first = std::min<int64_t>(first, entry->Position);
    return first;
}

// The floor: open the file, read count bytes at position with one read, close.
struct TOneRead {
    std::string Path;
    int64_t Position;
    std::vector<uint8_t> Buffer;

    TOneRead(std::string path, int64_t position, int64_t count)
        : Path(std::move(path)), Position(position), Buffer(size_t(count)) {}
    void operator()() {
        int fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || pread(fd, Buffer.data(), Buffer.size(), Position) != ssize_t(Buffer.size()))
            std::abort();
        close(fd);
        benchmark::DoNotOptimize(Buffer.data());
    }
};

void BM_SaveFromMemory(benchmark::State& state) {
    auto& large = Large();
    for (auto _ : state) {
        if (!large.Project.WriteProjectFile(large.First, "")) state.SkipWithError("save failed");
    }
    auto size = std::filesystem::file_size(large.First);
    state.counters["file_MB"] = double(size) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_SaveCopyingBodies(benchmark::State& state) {
    auto& large = Large();
    TAutoRunProject project;
    large.Project.WriteProjectFile(large.First, "");
    project.ReadProjectFile(large.First);
    for (auto _ : state) {
        // positions now describe First; every body is copied from it
        if (!project.WriteProjectFile(large.Second, large.First)) state.SkipWithError("save failed");
        state.PauseTiming();
        project.ReadProjectFile(large.First);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(large.Second)));
}

// The designer's open: the directory and every form's info tree.
void BM_OpenDirectoryOnly(benchmark::State& state) {
    auto& large = Large();
    large.Project.WriteProjectFile(large.First, "");
    TAutoRunProject project;
    project.ReadProjectFile(large.First);
    int64_t needed = FirstBody(project);
    AgainstFloor(
        state, [&] { return project.ReadProjectFile(large.First); },
        TOneRead(large.First, 0, needed));
    state.counters["forms"] = double(project.Forms.size());
    state.counters["read_KB"] = double(needed) / 1e3;
}

// The player reads no info trees: its open touches only the directory.
void BM_OpenPlayerDirectory(benchmark::State& state) {
    auto& large = Large();
    std::string player = large.Dir + "/menu.exe";
    std::FILE* f = std::fopen(player.c_str(), "wb");
    std::fputs("executable", f);
    std::fclose(f);
    large.Project.AppendPlayerData(player, "");
    // The block starts after the executable's bytes; without its info trees the open reads
    // up to where they start.
    TAutoRunProject project;
    project.ReadPlayerFile(player, true);
    int64_t start = int64_t(sizeof "executable") - 1;
    TMemoryStream trees;
    for (const auto& entry : project.Forms)
        WriteObjectInfo(trees, *entry->ObjectInfo);
    int64_t needed = FirstBody(project) - trees.Size() - start;
    AgainstFloor(
        state, [&] { return project.ReadPlayerFile(player); }, TOneRead(player, start, needed));
    state.counters["read_KB"] = double(needed) / 1e3;
    std::remove(player.c_str());
}

void BM_DecodeOneFormBody(benchmark::State& state) {
    auto& large = Large();
    large.Project.WriteProjectFile(large.First, "");
    TAutoRunProject project;
    project.ReadProjectFile(large.First);
    auto& entry = *project.Forms[kForms / 2];
    AgainstFloor(
        state,
        [&] {
            TFormState form;
            bool ok = project.LoadFormBody(entry, form, false, {large.First, false});
            benchmark::DoNotOptimize(form.PanelObject.Objects.size());
            return ok;
        },
        TOneRead(large.First, entry.Position, entry.Length));
    state.counters["body_KB"] = double(entry.Length) / 1e3;
}

BENCHMARK(BM_SaveFromMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveCopyingBodies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDirectoryOnly)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OpenPlayerDirectory)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_DecodeOneFormBody)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
