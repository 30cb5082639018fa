#include "gfx/codecs/GifCompose.h"

#include <algorithm>

namespace vl::codecs {

namespace {

template <class TRect> void ClearRect(Bitmap32& canvas, const TRect& r) {
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, canvas.Height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, canvas.Width()); ++x)
            canvas.Row(y)[x] = 0;
}

} // namespace

TGifComposer::TStart TGifComposer::Begin(const TGifFrameInfo& frame, std::string& why) {
    if (frame.Width <= 0 || frame.Height <= 0) {
        why = "GIF frame without pixels";
        return TStart::Fail;
    }
    if (frame.Width > kMaxPictureSide || frame.Height > kMaxPictureSide) {
        why = "GIF frame too large";
        return TStart::Fail;
    }
    if (FCanvas.Empty()) {
        if (FScreenWidth <= 0 || FScreenHeight <= 0) {
            FScreenWidth = frame.Left + frame.Width;
            FScreenHeight = frame.Top + frame.Height;
        }
        if (!SizeAllowed(FScreenWidth, FScreenHeight)) {
            why = "GIF too large";
            return TStart::Fail;
        }
        FCanvas.SetSize(FScreenWidth, FScreenHeight, 0);
    }
    const size_t frameBytes = size_t(FScreenWidth) * size_t(FScreenHeight) * 4;
    if ((FOut.Frames.size() + 1) * frameBytes > kMaxPictureBytes) return TStart::Full;

    // What the previous frame asked to leave behind.
    if (FPreviousDisposal == gdBackground)
        ClearRect(FCanvas, FPreviousRect);
    else if (FPreviousDisposal == gdPrevious && !FSaved.Empty())
        FCanvas = FSaved;
    if (frame.Disposal == gdPrevious) FSaved = FCanvas;
    FFrame = frame;
    return TStart::Draw;
}

void TGifComposer::PutRow(int row, const uint8_t* indices, const uint32_t* colors) {
    const int y = FFrame.Top + row;
    if (y >= FScreenHeight) return;
    uint32_t* dst = FCanvas.Row(y);
    for (int x = 0; x < FFrame.Width && FFrame.Left + x < FScreenWidth; ++x) {
        uint8_t index = indices[x];
        if (index != FFrame.Transparent) dst[FFrame.Left + x] = colors[index];
    }
}

void TGifComposer::End() {
    FOut.Frames.push_back({FCanvas, FFrame.DelayCs * 10});
    FPreviousDisposal = FFrame.Disposal;
    FPreviousRect = {FFrame.Left, FFrame.Top, FFrame.Left + FFrame.Width,
                     FFrame.Top + FFrame.Height};
}

bool GifSize(TBytes data, int& width, int& height) {
    try {
        TByteReader r(data);
        if (r.U8() != 'G' || r.U8() != 'I' || r.U8() != 'F') return false;
        r.Skip(3);
        int w = r.U16(), h = r.U16();
        uint8_t flags = r.U8();
        r.Skip(2);
        if (flags & 0x80) r.Skip(3u << ((flags & 7) + 1));
        // A screen size of 0 takes the first frame's extent, as the composer does.
        while (w == 0 || h == 0) {
            uint8_t record = r.U8();
            if (record == 0x21) {
                r.U8();
                while (uint8_t n = r.U8())
                    r.Skip(n);
            } else if (record == 0x2C) {
                int left = r.U16(), top = r.U16();
                w = left + r.U16();
                h = top + r.U16();
            } else {
                return false;
            }
        }
        if (!SizeAllowed(w, h)) return false;
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vl::codecs
