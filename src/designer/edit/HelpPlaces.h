#pragma once

// Where the designer's Help menu leads: the user guide shipped with the program and the
// project's own addresses.

#include <string>
#include <vector>

namespace vl {

// The guide's folder below an installation prefix; the build puts it beside the program.
inline constexpr char kInstalledGuideFolder[] = "share/velloran/guide";

inline constexpr char kSupportAddress[] = "mailto:support@velloran.example.org";
inline constexpr char kWebsiteAddress[] = "https://velloran.example.org/";

// The places of the guide's index, in the order they are tried: beside the program (a build
// tree), then under the prefix the program was installed to (prefix/bin/velloran).
std::vector<std::string> GuideIndexCandidates(const std::string& exeFolder);

// The first candidate that is a regular file, or empty when the guide is not there.
std::string FindGuideIndex(const std::string& exeFolder);

} // namespace vl
