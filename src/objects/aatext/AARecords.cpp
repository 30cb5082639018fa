#include "objects/aatext/AARecords.h"

#include "objects/aatext/AAEffect.h"

namespace vl {

void ApplyLabelRecord(const TLabelRecord& r, TAALabel& label) {
    label.SetFont(r.Font);
    label.SetCaption(r.Caption);
    label.SetBorder(r.Border);
    label.SetAutoSize(r.AutoSize);
    label.Effect().SetAlignment(TAlignment(r.Alignment));
    label.Effect().SetLayout(TTextLayout(r.Layout));
    label.Effect().SetTransparent(r.Transparent);
    ApplyEffectData(r.Effect, label.Effect().FontEffect());
}

void ApplyTextRecord(const TTextRecord& r, TAAText& text) {
    text.SetFont(r.Font);
    text.SetBorder(r.Border);
    text.SetAutoSize(r.AutoSize);
    if (!r.Transparent) text.SetColor(r.Color);
    TTextParam& t = text.Text();
    t.SetWordWrap(true);
    t.SetText(r.Text);
    t.SetAlignment(TAlignment(r.Alignment));
    t.SetTransparent(r.Transparent);
    t.SetRowPitch(r.RowPitch);
    ApplyEffectData(r.Effect, t.FontEffect());
}

} // namespace vl
