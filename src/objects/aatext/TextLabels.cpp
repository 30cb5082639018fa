#include "objects/aatext/TextLabels.h"

#include "model/Utf16.h"
#include "objects/aatext/SystemValues.h"

#include <cstdlib>

namespace vl {

namespace {

char16_t UpperUnit(char16_t c) {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return u'I'; // dotless i
        if (c == 0x17F) return u'S'; // long s
        // pairs with the capital first, then pairs with the capital second
        if ((c <= 0x137 || (c >= 0x14A && c <= 0x177)) && (c & 1)) return char16_t(c - 1);
        if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !(c & 1))
            return char16_t(c - 1);
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? char16_t(0x3A3) : char16_t(c - 0x20);
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return char16_t(c - 0x25);
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return char16_t(c - 0x3F);
    if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
    return c;
}

// The first "<name>" in text regardless of case, or npos.
size_t FindTag(const std::u16string& text, std::u16string_view name, size_t& tagLength) {
    std::u16string tag = u"<" + TagUpperCase(name) + u">";
    tagLength = tag.size();
    return TagUpperCase(text).find(tag);
}

template <class TItem>
int FindName(const std::vector<std::unique_ptr<TItem>>& items, std::u16string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (SameTagName(items[i]->Name(), name)) return int(i);
    return -1;
}

std::u16string& AppTitleStore() {
    static std::u16string title;
    return title;
}

} // namespace

std::u16string TagUpperCase(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        c = UpperUnit(c);
    return out;
}

bool SameTagName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && TagUpperCase(a) == TagUpperCase(b);
}

// font labels

TFontLabel::TFontLabel(TFontLabels& collection) : FCollection(collection) {
    FEffect.SetOnChanged([this](TNotifyClass&) { FCollection.Changed(); });
}

void TFontLabel::SetName(std::u16string_view value) {
    if (FName == value) return;
    for (int i = 0; i < FCollection.Count(); ++i) {
        const TFontLabel& other = FCollection.Items(i);
        if (&other != this && !value.empty() && SameTagName(other.Name(), value))
            throw EDuplicateString();
    }
    FName = value;
    FCollection.Changed();
}

void TFontLabel::SetFont(const TFont& value) {
    if (FFont == value) return;
    FFont = value;
    FCollection.Changed();
}

void TFontLabel::SetEffect(const TAAEffect& value) {
    FEffect.Assign(value);
    FCollection.Changed();
}

TFontLabel& TFontLabels::Add() {
    FItems.push_back(std::make_unique<TFontLabel>(*this));
    Changed();
    return *FItems.back();
}

TFontLabel* TFontLabels::AddItem(std::u16string_view name, std::u16string_view fontName,
                                 int fontSize, TColor fontColor, uint8_t fontStyle, bool shadow,
                                 int offsetX, int offsetY) {
    if (IndexOf(name) >= 0) return nullptr;
    auto item = std::make_unique<TFontLabel>(*this);
    item->FName = name;
    item->FFont.Name = fontName;
    item->FFont.Size = fontSize;
    item->FFont.Color = fontColor;
    item->FFont.Style = fontStyle;
    // built apart and copied in, so that the collection hears of the new item once
    TAAShadow itemShadow;
    itemShadow.Assign(item->FEffect.Shadow());
    itemShadow.SetEnabled(shadow);
    itemShadow.SetOffsetX(offsetX);
    itemShadow.SetOffsetY(offsetY);
    item->FEffect.Shadow().Assign(itemShadow);
    FItems.push_back(std::move(item));
    Changed();
    return FItems.back().get();
}

void TFontLabels::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TFontLabels::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

int TFontLabels::IndexOf(std::u16string_view name) const {
    return FindName(FItems, name);
}

void TFontLabels::Check(std::u16string& text, TFont* font, TAAEffect* effect) const {
    for (const auto& item : FItems) {
        size_t length = 0;
        size_t at = FindTag(text, item->Name(), length);
        if (at == std::u16string::npos) continue;
        if (font) *font = item->Font();
        if (effect) effect->Assign(item->Effect());
        text.erase(at, length);
    }
}

void TFontLabels::Changed() {
    if (FOnChanged) FOnChanged();
}

// user labels

void TUserLabel::SetName(std::u16string_view value) {
    if (FName == value) return;
    for (int i = 0; i < FCollection.Count(); ++i) {
        const TUserLabel& other = FCollection.Items(i);
        if (&other != this && !value.empty() && SameTagName(other.Name(), value))
            throw EDuplicateString();
    }
    FName = value;
    FCollection.Changed();
}

void TUserLabel::SetStyle(TLabelStyle value) {
    if (value > lsCustom) value = lsCustom;
    if (FStyle == value) return;
    FStyle = value;
    FCollection.Changed();
}

std::u16string TUserLabel::Text() {
    std::u16string text;
    switch (FStyle) {
    case lsLeftJustify:
    case lsCenter:
    case lsRightJustify:
        break;
    case lsRegOwner:
        text = FCollection.RegOwner();
        break;
    case lsRegOrganization:
        text = FCollection.RegOrganization();
        break;
    case lsAppTitle:
        text = ApplicationTitle();
        break;
    case lsDate:
        text = LocaleDateText(FCollection.Now(), FCollection.TimeLocale());
        break;
    case lsTime:
        text = LocaleTimeText(FCollection.Now(), FCollection.TimeLocale());
        break;
    case lsCustom:
        text = FText;
        break;
    }
    if (FOnGetText) FOnGetText(*this, text);
    return text;
}

void TUserLabel::SetText(std::u16string_view value) {
    if (FStyle != lsCustom || FText == value) return;
    FText = value;
    FCollection.Changed();
}

TUserLabels::TUserLabels() : TUserLabels(RegisteredOwnerName(), RegisteredOrganizationName()) {}

TUserLabels::TUserLabels(std::u16string regOwner, std::u16string regOrganization)
    : FRegOwner(std::move(regOwner)), FRegOrganization(std::move(regOrganization)) {}

TUserLabel& TUserLabels::Add() {
    FItems.push_back(std::make_unique<TUserLabel>(*this));
    Changed();
    return *FItems.back();
}

TUserLabel* TUserLabels::AddItem(std::u16string_view name, std::u16string_view text,
                                 TLabelStyle style) {
    if (IndexOf(name) >= 0) return nullptr;
    auto item = std::make_unique<TUserLabel>(*this);
    item->FName = name;
    item->FStyle = style > lsCustom ? lsCustom : style;
    item->FText = text;
    FItems.push_back(std::move(item));
    Changed();
    return FItems.back().get();
}

void TUserLabels::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TUserLabels::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

int TUserLabels::IndexOf(std::u16string_view name) const {
    return FindName(FItems, name);
}

void TUserLabels::Check(std::u16string& text, TAlignment& align) {
    for (const auto& item : FItems) {
        size_t length = 0;
        size_t at = FindTag(text, item->Name(), length);
        if (at == std::u16string::npos) continue;
        text.erase(at, length);
        switch (item->Style()) {
        case lsLeftJustify:
            align = taLeftJustify;
            break;
        case lsCenter:
            align = taCenter;
            break;
        case lsRightJustify:
            align = taRightJustify;
            break;
        default:
            text.insert(at, item->Text());
            break;
        }
    }
}

std::tm TUserLabels::Now() const {
    if (FClock) return FClock();
    return sys::LocalTime(std::time(nullptr));
}

void TUserLabels::Changed() {
    if (FOnChanged) FOnChanged();
}

// values of the system

void SetApplicationTitle(std::u16string_view title) {
    AppTitleStore() = title;
}

const std::u16string& ApplicationTitle() {
    return AppTitleStore();
}

std::u16string OwnerFromPasswd(std::string_view gecos, std::string_view login) {
    std::string_view full = gecos.substr(0, gecos.find(','));
    while (!full.empty() && full.front() == ' ')
        full.remove_prefix(1);
    while (!full.empty() && full.back() == ' ')
        full.remove_suffix(1);
    if (full.empty()) return FromUtf8(login);
    // "&" in the full name stands for the login name with a capital
    std::string name;
    for (char c : full) {
        if (c != '&') {
            name += c;
            continue;
        }
        std::string capital(login);
        if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z') capital[0] -= 'a' - 'A';
        name += capital;
    }
    return FromUtf8(name);
}

std::u16string RegisteredOwnerName() {
    // the account database may be a network service: ask it once per process
    static const std::u16string name = sys::OwnerName();
    return name;
}

std::u16string RegisteredOrganizationName() {
    return sys::OrganizationName();
}

std::u16string LocaleDateText(const std::tm& time, const std::string& locale) {
    return sys::LocaleText(time, locale, true);
}

std::u16string LocaleTimeText(const std::tm& time, const std::string& locale) {
    return sys::LocaleText(time, locale, false);
}

} // namespace vl
