#pragma once

#include "model/Project.h"

#include <functional>
#include <string>
#include <vector>

namespace vl {

// The Windows player's path, which autorun.inf names: the project folder, the output name
// (trimmed, one ".exe" suffix in any letter case removed; the project file's own name when empty)
// and ".exe". Empty when the stored name is not a plain file name, or when the Linux player of
// that name would replace a file the build or the project keeps beside it.
std::string OutputFileName(const TAutoRunProject& project, const std::string& projectFile);

// The Linux player's path: OutputFileName without ".exe"; empty when that is empty.
std::string LinuxPlayerFileName(const TAutoRunProject& project, const std::string& projectFile);

// Whether an output name (without suffix) names a file of the project folder and nothing else: no
// folder part, no control character (a NUL would cut the name short, CR LF would add lines to
// autorun.inf), not "." or "..".
bool PlainOutputName(std::u16string_view name);

struct TBuildRequest {
    std::string ProjectFile; // the saved project, source of every body not held in memory
    std::string Executable;  // the program copied into the Linux player: the running executable
    // Encodes the form open on the design surface into its entry when it has unsaved edits;
    // false stops the build. None outside the designer.
    std::function<bool()> StoreCanvas;
    // The Windows program copied into <output name>.exe; empty: FindWindowsRuntime(Executable).
    std::string WindowsRuntime = {};
};

// The script beside autorun.inf that starts the player on Linux, and the line that marks it as
// ours: a script without the line is the author's and is never replaced.
inline constexpr char kStartScriptName[] = "autorun.sh";
inline constexpr char kStartScriptMark[] = "# Written by velloran build; replaced on every build.";

// The file names of the media modules start so; they end in ".so".
inline constexpr char kModulePrefix[] = "velloran-";

// The Windows player before its block: a static Win32 program built by the cross build.
inline constexpr char kWindowsRuntimeName[] = "velloran-win64.exe";

// The Windows runtime of an executable: beside it (a build tree), else in ../lib/velloran from
// its folder (installed). Empty when neither is a regular file.
std::string FindWindowsRuntime(const std::string& executable);

// The media modules of an executable: beside it, else in ../lib/velloran from its folder.
std::vector<std::string> MediaModules(const std::string& executable);

// Builds both players: the executable copied to the Linux player and the Windows runtime copied
// to <output name>.exe, each with the project appended as its player block; then autorun.inf's
// open key (the .exe), autorun.sh (the Linux player) and the executable's media modules beside
// them. Every file replaces the old one only once written whole, so a failure leaves the old ones
// as they were; a player that is running, an output or module that is a link or no regular
// file, and a file at the Linux player's name that holds no player are refused. The project's
// positions and changed flag are as before afterwards. Without a Windows runtime the Linux player
// is still built, an old .exe is left alone, and windowsNotice (when given) says why no Windows
// player was made; it is cleared otherwise. Failures are reported through the message service;
// the result says whether the build was done.
bool BuildPlayer(TAutoRunProject& project, const TBuildRequest& request,
                 std::u16string* windowsNotice = nullptr);

// "built PATH" for the Linux player, then for the Windows player when it was made.
std::string BuiltLines(const TAutoRunProject& project, const std::string& projectFile,
                       bool windows);

} // namespace vl
