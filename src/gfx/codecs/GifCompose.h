#pragma once

// How a GIF's frames make whole pictures, apart from how the file is read: each system's reader
// hands it the frames one by one, so that both compose them alike.

#include "gfx/codecs/Codecs.h"

#include <cstdint>
#include <string>

namespace vl::codecs {

// Disposal methods as the graphic control block stores them.
enum TGifDisposal { gdUnspecified = 0, gdKeep = 1, gdBackground = 2, gdPrevious = 3 };

struct TGifFrameInfo {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Disposal = gdUnspecified;
    int DelayCs = 0;
    int Transparent = -1; // the palette index that leaves what is beneath, or -1
};

class TGifComposer {
public:
    // A screen size of 0 takes the first frame's extent, as some writers leave it.
    TGifComposer(TDecodedPicture& out, int screenWidth, int screenHeight)
        : FOut(out), FScreenWidth(screenWidth), FScreenHeight(screenHeight) {}

    enum class TStart { Draw, Full, Fail };
    // Full: the animation ends before this frame, since every frame is a whole picture and one
    // more would pass the budget. Fail sets why.
    TStart Begin(const TGifFrameInfo& frame, std::string& why);
    // A row of the frame, counted within it, as palette indices turned into colours by colors
    // (256 entries). Parts beyond the screen are dropped.
    void PutRow(int row, const uint8_t* indices, const uint32_t* colors);
    void End();

private:
    struct TRect32 {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    TDecodedPicture& FOut;
    int FScreenWidth, FScreenHeight;
    Bitmap32 FCanvas, FSaved;
    TGifFrameInfo FFrame;
    int FPreviousDisposal = gdUnspecified;
    TRect32 FPreviousRect;
};

} // namespace vl::codecs
