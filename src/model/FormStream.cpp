#include "model/FormStream.h"

#include "model/Limits.h"
#include "model/Primitives.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"

namespace vl {

const char* const kFormPositionTypeNames[3] = {"fptScreen", "fptWorkArea", "fptDesktop"};
const char* const kFormPositionNames[14] = {
    "fpDesigned", "fpCenter", "fpLeftCenter",    "fpTopCenter",      "fpRightCenter",
    "fpBottomCenter", "fpLeft", "fpTop",         "fpRight",          "fpBottom",
    "fpLeftTopCorner", "fpTopRightCorner", "fpRightBottomCorner", "fpBottomLeftCorner"};
const char* const kFormBorderStyleNames[6] = {"bsNone",   "bsSingle",     "bsSizeable",
                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const char* const kFormStyleNames[4] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
const char* const kWindowStateNames[3] = {"wsNormal", "wsMinimized", "wsMaximized"};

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
    StatusBarFont = std::get<TPanelRecord>(p.KindRecord).Font;
    StatusBarHeight = 19;
    DataChanged = false;
}

namespace {

constexpr int64_t kMinStatusPanelSize = 4 + 1 + 4 + 4;

bool WriteStatusPanel(TStream& stream, const TStatusPanelData& panel) {
    return Guarded(scWriteStatusPanel, [&] {
        WriteVersion(stream);
        stream.WriteByte(panel.Alignment);
        Require(WriteString(stream, panel.Text));
        stream.WriteInt32(panel.Width);
    });
}

bool ReadStatusPanel(TStream& stream, TStatusPanelData& panel) {
    return Guarded(scReadStatusPanel, [&] {
        ReadVersion(stream);
        panel.Alignment = stream.ReadByte();
        Require(ReadString(stream, panel.Text));
        panel.Width = stream.ReadInt32();
    });
}

} // namespace

bool WriteFormStream(TStream& stream, TFormState& form) {
    if (form.Window) form.Window->StoreState(form);
    return Guarded(scWriteFormBody, [&] {
        WriteVersion(stream);
        Require(WriteString(stream, form.Caption));
        stream.WriteByte(form.BorderIcons);
        stream.WriteByte(form.BorderStyle);
        stream.WriteByte(form.FormPositionType);
        stream.WriteInt32(form.FormPositionMargin);
        stream.WriteByte(form.FormPosition);
        stream.WriteByte(form.FormWindowState);
        stream.WriteByte(form.FormStyle);
        stream.WriteBool(form.TransparentColor);
        stream.WriteInt32(form.TransparentColorValue);
        stream.WriteInt32(form.FormAlpha);
        stream.WriteBool(form.FormFade);
        stream.WriteInt32(form.FormFadeInStep);
        stream.WriteInt32(form.FormFadeOutStep);
        Require(WritePicture(stream, form.Icon));
        Require(WriteActionList(stream, form.OnShowActions));
        Require(WriteActionList(stream, form.OnCloseActions));
        stream.WriteInt32(static_cast<int32_t>(form.MenuItems.size()));
        for (const auto& item : form.MenuItems) Require(WriteMenuItem(stream, *item));
        stream.WriteInt32(form.StatusBarHeight);
        Require(WriteFont(stream, form.StatusBarFont));
        stream.WriteInt32(static_cast<int32_t>(form.StatusPanels.size()));
        for (const auto& panel : form.StatusPanels) Require(WriteStatusPanel(stream, panel));
        stream.WriteInt32(form.FormPositionX);
        stream.WriteInt32(form.FormPositionY);
        stream.WriteInt32(form.Width);
        stream.WriteInt32(form.Height);
        Require(WriteObject(stream, form.PanelObject));
    });
}

bool ReadFormStream(TStream& stream, TFormState& form, bool isGotoPage, IObjectHost* host) {
    const bool normal = !isGotoPage;
    return Guarded(scReadFormBody, [&] {
        ReadVersion(stream);
        Require(ReadString(stream, form.Caption));
        uint8_t borderIcons = stream.ReadByte();
        uint8_t borderStyle = stream.ReadByte();
        if (normal) {
            form.BorderIcons = borderIcons;
            form.BorderStyle = borderStyle;
        }
        form.FormPositionType = stream.ReadByte();
        form.FormPositionMargin = stream.ReadInt32();
        form.FormPosition = stream.ReadByte();
        form.FormWindowState = stream.ReadByte();
        uint8_t formStyle = stream.ReadByte();
        bool transparent = stream.ReadBool();
        TColor transparentValue = stream.ReadInt32();
        if (normal) {
            form.FormStyle = formStyle;
            form.TransparentColor = transparent;
            form.TransparentColorValue = transparentValue;
        }
        int32_t alpha = stream.ReadInt32();
        bool fade = stream.ReadBool();
        int32_t fadeIn = stream.ReadInt32();
        int32_t fadeOut = stream.ReadInt32();
        if (normal) {
            form.FormAlpha = alpha;
            form.FormFade = fade;
            form.FormFadeInStep = fadeIn;
            form.FormFadeOutStep = fadeOut;
        }
        Require(ReadPicture(stream, form.Icon));
        Require(ReadActionList(stream, form.OnShowActions));
        if (normal) {
            Require(ReadActionList(stream, form.OnCloseActions));
        } else {
            TAuActions discarded;
            Require(ReadActionList(stream, discarded));
        }

        int32_t menuCount = stream.ReadInt32();
        stream.CheckCount(menuCount, kMinMenuItemSize);
        std::vector<std::unique_ptr<TMenuItemData>> discardedMenu;
        auto& menu = normal ? form.MenuItems : discardedMenu;
        menu.clear();
        for (int32_t i = 0; i < menuCount; ++i) {
            auto& item = *menu.emplace_back(std::make_unique<TMenuItemData>());
            Require(ReadMenuItem(stream, item));
        }

        form.StatusBarHeight = stream.ReadInt32();
        Require(ReadFont(stream, form.StatusBarFont));
        int32_t panelCount = stream.ReadInt32();
        stream.CheckCount(panelCount, kMinStatusPanelSize);
        form.StatusPanels.clear();
        for (int32_t i = 0; i < panelCount; ++i)
            Require(ReadStatusPanel(stream, form.StatusPanels.emplace_back()));

        int32_t x = stream.ReadInt32();
        int32_t y = stream.ReadInt32();
        int32_t width = stream.ReadInt32();
        int32_t height = stream.ReadInt32();
        if (normal) {
            form.FormPositionX = x;
            form.FormPositionY = y;
            form.Width = width;
            form.Height = height;
        }

        ClampFormNumbers(form);
        while (!form.PanelObject.Objects.empty()) form.PanelObject.Objects.pop_back();
        Require(ReadObject(stream, form.PanelObject, host, nullptr, true));
    });
}

} // namespace vl
