#include "model/Limits.h"

#include "model/FormStream.h"

#include <variant>

namespace vl {

namespace {

struct TRecordClamp {
    void operator()(TTabNotebookRecord& r) const {
        r.IconWidth = ClampBorder(r.IconWidth);
        r.IconHeight = ClampBorder(r.IconHeight);
    }
    void operator()(TSplitterRecord& r) const { r.MinSize = ClampSide(r.MinSize); }
    void operator()(TImageButtonRecord& r) const {
        r.Margin = ClampMargin(r.Margin);
        r.Space = ClampMargin(r.Space);
    }
    void operator()(TFadeButtonRecord& r) const {
        r.Margin = ClampMargin(r.Margin);
        r.Space = ClampMargin(r.Space);
    }
    void operator()(TLabelRecord& r) const { r.Border = ClampBorder(r.Border); }
    void operator()(TTextRecord& r) const { r.Border = ClampBorder(r.Border); }
    void operator()(TShapeRecord& r) const {
        r.Round = ClampSide(r.Round);
        r.BorderWidth = ClampBorder(r.BorderWidth);
        r.Margin = ClampMargin(r.Margin);
    }
    void operator()(TBalloonRecord& r) const { r.Margin = ClampMargin(r.Margin); }
    void operator()(TNoteRecord& r) const {
        r.Margin = ClampMargin(r.Margin);
        r.Round = ClampBorder(r.Round);
    }
    void operator()(auto&) const {}
};

} // namespace

void ClampObjectNumbers(TAuObject& o) {
    o.Left = ClampCoordinate(o.Left);
    o.Top = ClampCoordinate(o.Top);
    o.Width = ClampSide(o.Width);
    o.Height = ClampSide(o.Height);
    std::visit(TRecordClamp{}, o.KindRecord);
}

void ClampFormNumbers(TFormState& form) {
    form.FormPositionMargin = ClampMargin(form.FormPositionMargin);
    form.FormPositionX = ClampCoordinate(form.FormPositionX);
    form.FormPositionY = ClampCoordinate(form.FormPositionY);
    form.Width = ClampSide(form.Width);
    form.Height = ClampSide(form.Height);
    form.StatusBarHeight = ClampBorder(form.StatusBarHeight);
    for (TStatusPanelData& panel : form.StatusPanels)
        panel.Width = ClampSide(panel.Width);
}

} // namespace vl
