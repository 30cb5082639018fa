// Writes the benchmarks' large project file, for timing whole commands on it:
// make_large_project FILE
#include "LargeProject.h"
#include "model/Messages.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace vl;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_project FILE\n");
        return 2;
    }
    SetMessageService(nullptr);
    TAutoRunProject project;
    bench::BuildLargeProject(project);
    return project.WriteProjectFile(argv[1], "") ? 0 : 1;
}
