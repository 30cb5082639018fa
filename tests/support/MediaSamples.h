#pragma once

#include <cstdint>
#include <vector>

namespace vl::test {

// A mono 16-bit PCM WAV of a 440 Hz tone lasting ms milliseconds at 8 kHz.
std::vector<uint8_t> MakeToneWav(int ms);

// A one-page PDF (A5, portrait) whose page is white with a red rectangle over its upper half and
// the word "Velloran" below it.
std::vector<uint8_t> MakeRedPagePdf();

} // namespace vl::test
