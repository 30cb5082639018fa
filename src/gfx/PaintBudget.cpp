/*
 * Counts image pixels against a form's limit. Each TPaintShare takes one buffer's pixels from a
 * TPaintBudget, and gives them back before taking a new size or when it is destroyed.
 * DecodePictureWithin takes the size from the picture's header before decoding, so a picture that
 * is too large is refused without being decoded. After decoding it takes the real size, width
 * times frame count by height, and on any failure it leaves nothing held.
 */
#include "gfx/PaintBudget.h"

#include "gfx/Pictures.h"

#include <algorithm>

namespace vl {

bool TPaintBudget::Take(int64_t pixels) {
    // Comparing with what is left, rather than adding first, keeps FUsed + pixels from
    // overflowing.
    if (pixels < 0 || pixels > FLimit - FUsed) return false;
    FUsed += pixels;
    return true;
}

void TPaintBudget::Give(int64_t pixels) {
    FUsed -= std::clamp<int64_t>(pixels, 0, FUsed);
}

void TPaintShare::SetBudget(TPaintBudget* budget) {
    if (budget == FBudget) return;
    Release();
    FBudget = budget;
}

bool TPaintShare::Hold(int64_t width, int64_t height) {
    // both sides come from int, so the product stays far inside int64
    const int64_t pixels = std::max<int64_t>(width, 0) * std::max<int64_t>(height, 0);
    // An unchanged size keeps its pixels. Otherwise the old share is released first, so with a
    // limit of 100, 60 used and 40 of it held here, a new hold of 80 still fits.
    if (pixels == FHeld) return true;
    Release();
    if (FBudget && !FBudget->Take(pixels)) return false;
    FHeld = pixels;
    return true;
}

void TPaintShare::Release() {
    if (FBudget) FBudget->Give(FHeld);
    FHeld = 0;
}

bool DecodePictureWithin(const TPicture& picture, TDecodedPicture& out, TPaintShare& share,
                         bool report) {
    out.Clear();
    share.Release();
    int width = 0, height = 0;
    if (PictureSize(picture, width, height) && !share.Hold(width, height)) return false;
    const bool decoded = PaintOrSkip([&] {
        if (report) DecodePictureReported(picture, out);
        else DecodePicture(picture, out);
    });
    if (decoded && !out.Empty() &&
        share.Hold(int64_t(out.Width()) * int64_t(out.Frames.size()), out.Height()))
        return true;
    out.Clear();
    share.Release();
    return false;
}

} // namespace vl
