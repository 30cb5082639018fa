#pragma once

#include "gfx/Bitmap32.h"
#include "gfx/Canvas.h"
#include "gfx/PaintBudget.h"
#include "model/FormStream.h"

#include <functional>

namespace vl {

struct TFormPaintCount {
    int Painted = 0;
    int Skipped = 0; // past the budget, or out of memory
};

// A form's objects painted with the core painters alone onto target, which stands for the form's
// client area: each object into an image of its own size, drawn at its place over its parent's,
// the root panel over the whole target. What the toolkit draws (standard controls, media, tab
// pages) and the alignment layout are left out. The images' pixels are held in budget for the
// whole paint, as a shown form holds them; an object that does not fit is left unpainted.
// A front end that draws the toolkit's kinds into the same image, or shows a kind's live state
// (a slide show's current picture), passes paintOther: it is asked first for each object with its
// size, and an empty image leaves the object to the core's painter.
using TPaintOther = std::function<Bitmap32(const TAuObject& object, int width, int height)>;

// What the pointer has done to an object in a live form; the default is the object at rest.
struct TObjectLook {
    int Opacity = -1;       // the fading kinds' opacity in percent (the text kinds' effect alpha);
                            // -1 for their NormalAlpha (the text kinds' stored alpha)
    bool MouseOver = false; // an image button shows its hover picture
    bool Down = false;      // and, with the pointer over it, its pressed frame
};
using TLookOf = std::function<TObjectLook(const TAuObject& object)>;

// Where a live form shows an object on the target: its own rectangle, and the part of it that its
// parents let show (a scroll box's content scrolled and held inside the box). false when the
// object is not shown, nor then its children. Without it objects go at their stored places.
using TPlaceOf = std::function<bool(const TAuObject& object, TRect& bounds, TRect& clip)>;

TFormPaintCount PaintFormObjects(const TFormState& form, Bitmap32& target, TPaintBudget& budget,
                                 const TPaintOther& paintOther = {}, const TLookOf& lookOf = {},
                                 const TPlaceOf& placeOf = {});

} // namespace vl
