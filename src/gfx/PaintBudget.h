#pragma once

#include <cstdint>
#include <new>

namespace vl {

// The pixels of image buffers that one form's painted objects may hold at once: their own
// images and their decoded pictures. 32 Mi pixels are 128 MiB per copy, room for a dozen
// full-screen objects; a stranger's project asking for more (a dozen objects of 8192 × 8192,
// pictures at the decoders' cap) gets the objects past the budget left unpainted instead of
// gigabytes of memory.
inline constexpr int64_t kFormPaintPixels = int64_t(32) << 20;

class TPaintBudget {
public:
    explicit TPaintBudget(int64_t pixels = kFormPaintPixels) : FLimit(pixels) {}
    TPaintBudget(const TPaintBudget&) = delete;
    TPaintBudget& operator=(const TPaintBudget&) = delete;

    int64_t Limit() const { return FLimit; }
    int64_t Used() const { return FUsed; }
    // False, taking nothing, when pixels do not fit in what is left.
    bool Take(int64_t pixels);
    void Give(int64_t pixels);

private:
    int64_t FLimit;
    int64_t FUsed = 0;
};

// One buffer's share of a budget, held while the buffer lives. Without a budget every size is
// granted.
class TPaintShare {
public:
    TPaintShare() = default;
    explicit TPaintShare(TPaintBudget* budget) : FBudget(budget) {}
    ~TPaintShare() { Release(); }
    TPaintShare(const TPaintShare&) = delete;
    TPaintShare& operator=(const TPaintShare&) = delete;

    void SetBudget(TPaintBudget* budget);
    // Holds width × height pixels instead of what it held; false, holding nothing, when they do
    // not fit (a negative side counts as 0).
    bool Hold(int64_t width, int64_t height);
    void Release();
    int64_t Held() const { return FHeld; }

private:
    TPaintBudget* FBudget = nullptr;
    int64_t FHeld = 0;
};

struct TPicture;
struct TDecodedPicture;
// Decodes picture into out (cleared first) with share holding its pixels, every frame of them;
// a picture that does not fit in share's budget is left out, as if it were empty, and one whose
// header tells its size is not even decoded then.
// With report, a picture that fails to decode is reported as DecodePictureReported does.
bool DecodePictureWithin(const TPicture& picture, TDecodedPicture& out, TPaintShare& share,
                         bool report = false);

// Runs paint and says whether it finished: a painter that runs out of memory leaves its object
// unpainted rather than ending the program.
template <class F> bool PaintOrSkip(F&& paint) {
    try {
        paint();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace vl
