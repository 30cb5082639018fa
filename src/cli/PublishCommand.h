#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace vl {

// velloran publish FOLDER (--to DIR | --iso FILE | --burn DRIVE) [--label TEXT] [--icon FILE]:
// builds the menu as `velloran build` does, sets the label and icon in autorun.inf, then copies,
// writes the image or burns. Returns the exit status: 0 only when everything was written.
// progress, when given, gets a progress line rewritten in place (a terminal); cancel stops the
// work between files and chunks.
int PublishCommand(const std::vector<std::string>& args, std::string& out, std::string& err,
                   std::FILE* progress = nullptr, const std::atomic<bool>* cancel = nullptr);

// The progress line: "\r" and the share done with the sizes.
std::string ProgressLine(const std::string& what, uint64_t done, uint64_t total);

} // namespace vl
