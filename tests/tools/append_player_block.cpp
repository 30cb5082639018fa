// Appends a project's player block to a copy of a player executable, as the build does:
// append_player_block PROJECT_FILE PLAYER
#include "model/Project.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: append_player_block PROJECT_FILE PLAYER\n");
        return 2;
    }
    vl::TAutoRunProject project;
    if (!project.ReadProjectFile(argv[1], false)) return 1;
    return project.AppendPlayerData(argv[2], argv[1]) ? 0 : 1;
}
