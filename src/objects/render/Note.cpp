#include "objects/render/Note.h"

#include "gfx/Colors.h"
#include "gfx/TextRender.h"
#include "objects/render/CaptionText.h"

#include <algorithm>
#include <vector>

namespace vl {

namespace {

#include "objects/render/NoteArt.inc"

Bitmap32 PictureOf(int w, int h, const uint32_t* pixels) {
    Bitmap32 picture(w, h);
    for (int y = 0; y < h; ++y)
        std::copy(pixels + y * w, pixels + (y + 1) * w, picture.Row(y));
    return picture;
}

// Distance of the body from each image edge: a side the graphic keeps free leaves room for it.
constexpr int kFreeGap = 22, kGap = 5;
// What the caption gives up on a free side.
constexpr int kCaptionFree = 17;

struct TFreeSides {
    bool Left = false, Top = false, Right = false, Bottom = false;
};

TFreeSides FreeSides(int graphic) {
    TFreeSides f;
    f.Left = graphic >= 0 && graphic <= 3;
    f.Top =
        (graphic >= 3 && graphic <= 6) || graphic == kNoteGraphicBind || graphic == kNoteGraphicPad;
    f.Right = graphic >= 6 && graphic <= 9;
    f.Bottom = graphic == 0 || (graphic >= 9 && graphic <= 11);
    return f;
}

struct TRingShift {
    int Dx, Dy;
};
constexpr TRingShift kRingShift[12] = {{2, -2}, {2, -1}, {2, 1},   {2, 2},   {1, 2},   {-1, 2},
                                       {-2, 2}, {-2, 1}, {-2, -1}, {-2, -2}, {-1, -2}, {1, -2}};

// The pointer triangle of graphic 0..11 before the ring shift.
std::vector<TPoint> PointerTriangle(int graphic, int W, int H) {
    const int P = std::min(W / 2, H / 2), Q = P - 1, T = P + 8, R = (P - 7) * 50 / 100 + 15;
    switch (graphic) {
    case 0:
        return {{15, H - 15}, {R, H - T}, {T, H - R}};
    case 1:
        return {{5, H - 15}, {Q + 5, H - 15}, {Q + 5, H - 15 - Q}};
    case 2:
        return {{5, 15}, {Q + 5, 15}, {Q + 5, 15 + Q}};
    case 3:
        return {{15, 15}, {T, R}, {R, T}};
    case 4:
        return {{15, 5}, {15, Q + 5}, {15 + Q, Q + 5}};
    case 5:
        return {{W - 15, 5}, {W - 15, Q + 5}, {W - 15 - Q, Q + 5}};
    case 6:
        return {{W - 15, 15}, {W - T, R}, {W - R, T}};
    case 7:
        return {{W - 5, 15}, {W - 5 - Q, 15}, {W - 5 - Q, 15 + Q}};
    case 8:
        return {{W - 5, H - 15}, {W - 5 - Q, H - 15}, {W - 5 - Q, H - 15 - Q}};
    case 9:
        return {{W - 15, H - 15}, {W - R, H - T}, {W - T, H - R}};
    case 10:
        return {{W - 15, H - 5}, {W - 15, H - 5 - Q}, {W - 15 - Q, H - 5 - Q}};
    default:
        return {{15, H - 5}, {15, H - 5 - Q}, {15 + Q, H - 5 - Q}};
    }
}

// Ring i of the body at offset o, with its pointer right after so that the two merge.
void DrawRing(TCanvas& canvas, const TNoteRecord& note, int W, int H, int i, int o, TColor color,
              bool* inBody) {
    const TFreeSides f = FreeSides(note.Graphic);
    const int left = f.Left ? kFreeGap : kGap, top = f.Top ? kFreeGap : kGap;
    const int right = f.Right ? kFreeGap : kGap, bottom = f.Bottom ? kFreeGap : kGap;
    canvas.Brush = {color, TBrushStyle::Solid};
    *inBody = true;
    canvas.RoundRect(left + i + o, top + i + o, W - right - i + o, H - bottom - i + o, note.Round,
                     note.Round);
    *inBody = false;
    if (note.Graphic >= 0 && note.Graphic <= kNoteArrowLast) {
        std::vector<TPoint> points = PointerTriangle(note.Graphic, W, H);
        const TRingShift shift = kRingShift[note.Graphic];
        for (TPoint& p : points) {
            p.X += i * shift.Dx + o;
            p.Y += i * shift.Dy + o;
        }
        canvas.Polygon(points);
    }
}

struct TSpan {
    int From = 0, To = -1;
};

// Rings 0..n−1, each drawn over the one before, so that a pixel shows the last ring that covers
// it; ring i's pixels take paint[i]. They are painted from the innermost out, each pixel once: a
// pixel already taken stays. A ring's body is one span per row, all of it taken once the ring is
// done, so the next ring out skips that span and walks only its own band and pointer. untouched
// is the colour of the target's free pixels, which no ring paints. With beneath, the rings go
// under what the target holds already: pixels of another colour stay, and the spans of *taken
// (one per row, all of them taken) are not looked at. *taken ends as the outermost body's spans.
void DrawNestedRings(TCanvas& canvas, const TNoteRecord& note, int W, int H, int o,
                     const std::vector<uint32_t>& paint, uint32_t untouched, bool beneath,
                     std::vector<TSpan>& taken) {
    std::vector<TSpan> inner(static_cast<size_t>(H)), body(static_cast<size_t>(H));
    if (beneath && taken.size() == inner.size()) inner = taken;
    bool inBody = false, innermost = !beneath;
    uint32_t argb = 0;
    Bitmap32& target = canvas.Target();
    canvas.SpanFill = [&](int y, int from, int to, uint32_t) {
        uint32_t* row = target.Row(y);
        auto paint = [&](int l, int r) {
            if (innermost) { // nothing of another ring to keep
                if (l <= r) std::fill(row + l, row + r + 1, argb);
                return;
            }
            for (int x = l; x <= r; ++x)
                if (row[x] == untouched) row[x] = argb;
        };
        const TSpan skip = inner[size_t(y)];
        if (skip.From > skip.To) {
            paint(from, to);
        } else {
            paint(from, std::min(to, skip.From - 1));
            paint(std::max(from, skip.To + 1), to);
        }
        TSpan& b = body[size_t(y)];
        if (inBody && to - from > b.To - b.From) b = {from, to};
    };
    for (int i = int(paint.size()) - 1; i >= 0; --i) {
        argb = paint[size_t(i)];
        DrawRing(canvas, note, W, H, i, o, ArgbToColor(argb), &inBody);
        innermost = false;
        inner.swap(body);
        std::fill(body.begin(), body.end(), TSpan{});
    }
    canvas.SpanFill = nullptr;
    taken.swap(inner);
}

} // namespace

const Bitmap32& NoteRingsPicture() {
    static const Bitmap32 picture = PictureOf(kNoteRingsWidth, kNoteRingsHeight, kNoteRingsPixels);
    return picture;
}

const Bitmap32& NoteClipPicture() {
    static const Bitmap32 picture = PictureOf(kNoteClipWidth, kNoteClipHeight, kNoteClipPixels);
    return picture;
}

int NoteShade(int c, int s) {
    return std::clamp(c + s * (255 - c) / 100, 0, 255);
}

TRect NoteCaptionRect(const TNoteRecord& note, int W, int H) {
    const int m = note.Margin;
    const TFreeSides f = FreeSides(note.Graphic);
    TRect rect{m, m, W - m, H - m};
    if (f.Left) rect.Left += kCaptionFree;
    if (f.Top) rect.Top += kCaptionFree;
    if (f.Right) rect.Right -= kCaptionFree;
    if (f.Bottom) rect.Bottom -= kCaptionFree;
    return rect;
}

Bitmap32 RenderNote(const TNoteRecord& note, int W, int H, const Bitmap32* ringsPicture,
                    const Bitmap32* clipPicture) {
    Bitmap32 source(W, H, 0);
    if (W <= 0 || H <= 0) return source;
    TCanvas s(source);
    s.Pen.Style = TPenStyle::Clear;

    const TColor c = ResolveColor(note.BackColor);
    auto shaded = [&](int shade) {
        return ColorToArgb(MakeColor(NoteShade(ColorRed(c), shade), NoteShade(ColorGreen(c), shade),
                                     NoteShade(ColorBlue(c), shade)));
    };
    // the rim: a dark outer ring, then two light ones fading into the note's own colour
    std::vector<uint32_t> rim;
    for (int shade : note.Flat ? std::vector<int>{0} : std::vector<int>{-10, 50, 25, 0})
        rim.push_back(shaded(shade));
    std::vector<TSpan> body;
    DrawNestedRings(s, note, W, H, 0, rim, 0, false, body);

    // The shadow goes under the opaque body, as alpha alone over black: the body moved by four,
    // darkest outside.
    if (note.Shadow)
        DrawNestedRings(s, note, W, H, 4, {0x20u << 24, 0x40u << 24, 0x60u << 24, 0x80u << 24}, 0,
                        true, body);

    if (!note.Caption.empty())
        DrawCaptionText(source, note.Caption, NoteCaptionRect(note, W, H), true, tlTop,
                        note.Alignment, note.Font, dtKeepAlpha);

    const Bitmap32* picture = nullptr;
    if (note.Graphic == kNoteGraphicBind)
        picture = ringsPicture ? ringsPicture : &NoteRingsPicture();
    if (note.Graphic == kNoteGraphicPad) picture = clipPicture ? clipPicture : &NoteClipPicture();
    if (picture && !picture->Empty()) {
        const int left = (W - picture->Width()) / 2;
        for (int y = 0; y < std::min(picture->Height(), H); ++y) {
            uint32_t* row = source.Row(y);
            const uint32_t* pic = picture->Row(y);
            for (int px = 0; px < picture->Width(); ++px) {
                int x = left + px;
                if (x < 0 || x >= W) continue;
                // the picture's colour over the note; the alpha is the larger of the two, so the
                // picture neither thins the body nor lends its own rim more than it has
                uint32_t mixed = BlendOver(pic[px], row[x]);
                uint8_t alpha = std::max(AlphaOf(pic[px]), AlphaOf(row[x]));
                row[x] = (mixed & 0x00FFFFFFu) | uint32_t(alpha) << 24;
            }
        }
    }
    return source;
}

} // namespace vl
