/*
 * Resets, writes and reads the stored body of a run form. InitForm puts the form state and its
 * root panel back to a new form's values, field by field. WriteFormStream first lets a live window
 * store its size into the state, then writes the version, the form's Fields list and the root
 * panel's object record inside one guarded step. ReadFormStream reads the same three parts in the
 * same order, clamps the numbers just read, and rebuilds the root panel's children from the
 * stream.
 */
#include "model/FormStream.h"

#include "model/Limits.h"
#include "model/Primitives.h"
#include "model/RecordStream.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"

namespace vl {

// Each name table lists its enumeration's values in numeric order, so a value's name sits at its
// own index; the lengths here match the enumerations in FormStream.h.
const char* const kFormPositionTypeNames[3] = {"fptScreen", "fptWorkArea", "fptDesktop"};
const char* const kFormPositionNames[14] = {
    "fpDesigned", "fpCenter", "fpLeftCenter",    "fpTopCenter",      "fpRightCenter",
    "fpBottomCenter", "fpLeft", "fpTop",         "fpRight",          "fpBottom",
    "fpLeftTopCorner", "fpTopRightCorner", "fpRightBottomCorner", "fpBottomLeftCorner"};
const char* const kFormBorderStyleNames[6] = {"bsNone",   "bsSingle",     "bsSizeable",
                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const char* const kFormStyleNames[4] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
const char* const kWindowStateNames[3] = {"wsNormal", "wsMinimized", "wsMaximized"};
const char* const kBorderIconNames[4] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};

void TFormState::InitForm(std::u16string_view caption) {
    Caption = caption;
    Icon.Clear();
    BorderIcons = biSystemMenu | biMinimize | biMaximize;
    BorderStyle = 2;
    FormPositionX = FormPositionY = 0;
    Width = 696;
    Height = 480;
    FormPositionType = fptScreen;
    FormPositionMargin = 0;
    FormPosition = fpCenter;
    FormWindowState = 0;
    FormStyle = 0;
    TransparentColor = false;
    TransparentColorValue = 0;
    FormAlpha = 100;
    FormFade = true;
    FormFadeInStep = FormFadeOutStep = 10;
    OnShowActions.Release();
    OnCloseActions.Release();

    // The root panel is reset in place rather than replaced, so PanelObject is never reassigned;
    // its children are popped from the back one at a time until none remain.
    TAuObject& p = PanelObject;
    while (!p.Objects.empty()) p.Objects.pop_back();
    p.ObjectName.clear();
    p.ObjectType = otPanel;
    p.Enable = p.Visible = true;
    p.Align = alClient;
    p.Cursor = 0;
    p.Hint.clear();
    p.Left = p.Top = 0;
    p.Width = p.Height = 100;
    p.PopupMenu.reset();
    p.Selected = false;
    p.TreeNode = nullptr;
    p.OnClickActions.Release();
    p.OnDblClickActions.Release();
    p.OnEnterActions.Release();
    p.OnLeaveActions.Release();
    // A fresh TPanelRecord brings its own defaults; the caption is cleared and the border set to
    // pbbNone, where a new panel has "Panel" and pbbBox.
    TPanelRecord panel;
    panel.Color = clBtnFace;
    panel.BorderStyle = border::bsNone;
    panel.Background.Caption.clear();
    panel.Background.Border = pbbNone;
    panel.Background.BorderStyle = pbbsRaised;
    panel.Background.BackImageStyle = psStretch;
    panel.Background.GradientStyle = gsNone;
    panel.Background.GradientColor = 0;
    p.KindRecord = std::move(panel);

    MenuItems.clear();
    StatusPanels.clear();
    // The status bar font copies the panel record's font, a default TFont, so this line must come
    // after KindRecord is assigned.
    StatusBarFont = std::get<TPanelRecord>(p.KindRecord).Font;
    StatusBarHeight = 19;
    DataChanged = false;
}

bool WriteFormStream(TStream& stream, TFormState& form) {
    // A live window writes its current size into the state first, so the Width and Height written
    // below are never stale; with no window the stored values are written as they stand.
    if (form.Window) form.Window->StoreState(form);
    // The body is written as version, then form fields, then the root panel's object record;
    // ReadFormStream expects exactly this order.
    return Guarded(scWriteFormBody, [&] {
        WriteVersion(stream);
        TFieldWriter writer(stream);
        form.Fields(writer);
        Require(WriteObject(stream, form.PanelObject));
    });
}

bool ReadFormStream(TStream& stream, TFormState& form, bool isGotoPage, IObjectHost* host) {
    return Guarded(scReadFormBody, [&] {
        // With isGotoPage the reader reads past the faKeptOnPageSwitch fields and the form keeps
        // its own values for them; the numbers are clamped only after all fields are read.
        ReadVersion(stream);
        TFieldReader reader(stream, isGotoPage);
        form.Fields(reader);
        ClampFormNumbers(form);
        while (!form.PanelObject.Objects.empty()) form.PanelObject.Objects.pop_back();
        // The old children are gone by now, so ReadObject fills an empty root panel rather than
        // adding to it.
        Require(ReadObject(stream, form.PanelObject, host, nullptr, true));
    });
}

} // namespace vl
