#pragma once

#include "model/Project.h"

#include <functional>
#include <string>
#include <vector>

namespace vl {

// The built player's path: the project folder, the output name (trimmed, one ".exe" suffix in
// any letter case removed; the project file's own name when empty) and ".exe". Empty when the
// stored name is not a plain file name.
std::string OutputFileName(const TAutoRunProject& project, const std::string& projectFile);

// Whether an output name (without suffix) names a file of the project folder and nothing else: no
// folder part, no control character (a NUL would cut the name short, CR LF would add lines to
// autorun.inf), not "." or "..".
bool PlainOutputName(std::u16string_view name);

struct TBuildRequest {
    std::string ProjectFile; // the saved project, source of every body not held in memory
    std::string Executable;  // the program copied into the player: the running executable
    // Encodes the form open on the design surface into its entry when it has unsaved edits;
    // false stops the build. None outside the designer.
    std::function<bool()> StoreCanvas;
};

// The script beside autorun.inf that starts the player on Linux, and the line that marks it as
// ours: a script without the line is the author's and is never replaced.
inline constexpr char kStartScriptName[] = "autorun.sh";
inline constexpr char kStartScriptMark[] = "# Written by velloran build; replaced on every build.";

// The file names of the media modules start so; they end in ".so".
inline constexpr char kModulePrefix[] = "velloran-";

// The media modules of an executable: beside it, else in ../lib/velloran from its folder.
std::vector<std::string> MediaModules(const std::string& executable);

// Copies the executable to the output file, appends the project as its player block, writes
// autorun.inf's open key and autorun.sh, and puts the executable's media modules beside the player.
// The player and each module replace the old files only once written whole, so a failure leaves the
// old ones as they were; a player that is running, and an output or module that is a link or no
// regular file, are refused. The project's positions and changed flag are as before afterwards.
// Failures are reported through the message service; the result says whether it was built.
bool BuildPlayer(TAutoRunProject& project, const TBuildRequest& request);

} // namespace vl
