#pragma once

// The tags of the anti-aliased text: "<name>" in a line switches to a named font and effect
// (font labels) or sets the alignment or inserts a value such as the date (user labels). Names
// are unique within a collection regardless of case.

#include "model/Font.h"
#include "model/KindRecords.h"
#include "objects/aatext/AAEffect.h"
#include "objects/aatext/AATypes.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Renaming an item to a name another item of its collection has.
class EDuplicateString : public EAAError {
public:
    EDuplicateString() : EAAError("Duplicate string!") {}
};

// Upper case for comparing names, one code unit for one so that positions in a line stay
// where they are: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters.
std::u16string TagUpperCase(std::u16string_view text);
bool SameTagName(std::u16string_view a, std::u16string_view b);

class TFontLabels;

class TFontLabel {
public:
    explicit TFontLabel(TFontLabels& collection);
    TFontLabel(const TFontLabel&) = delete;
    TFontLabel& operator=(const TFontLabel&) = delete;

    TFontLabels& Collection() const { return FCollection; }

    const std::u16string& Name() const { return FName; }
    // EDuplicateString, keeping the old name, when another item has the name in any case. An
    // empty name is always taken.
    void SetName(std::u16string_view value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value);
    TAAEffect& Effect() { return FEffect; }
    const TAAEffect& Effect() const { return FEffect; }
    void SetEffect(const TAAEffect& value);

private:
    friend class TFontLabels;
    TFontLabels& FCollection;
    std::u16string FName;
    TFont FFont;
    TAAEffect FEffect;
};

class TFontLabels {
public:
    using TNotify = std::function<void()>;

    TFontLabels() = default;
    TFontLabels(const TFontLabels&) = delete;
    TFontLabels& operator=(const TFontLabels&) = delete;

    int Count() const { return int(FItems.size()); }
    TFontLabel& Items(int index) { return *FItems.at(size_t(index)); }
    const TFontLabel& Items(int index) const { return *FItems.at(size_t(index)); }
    // An item with an empty name.
    TFontLabel& Add();
    // An item with that font (face, size in points, colour, TFontStyle bits) and shadow
    // (enabled, offsets); null, and nothing added, when the name is taken.
    TFontLabel* AddItem(std::u16string_view name, std::u16string_view fontName, int fontSize,
                        TColor fontColor, uint8_t fontStyle, bool shadow, int offsetX, int offsetY);
    void Delete(int index);
    void Clear();
    // Regardless of case; −1 when absent.
    int IndexOf(std::u16string_view name) const;

    // For each item in order: the first "<name>" in text (any case) is deleted and the item's
    // font and effect are copied into font and effect (each only if given). A later item
    // overrides an earlier one.
    void Check(std::u16string& text, TFont* font, TAAEffect* effect) const;

    void SetOnChanged(TNotify handler) { FOnChanged = std::move(handler); }
    void Changed();

private:
    std::vector<std::unique_ptr<TFontLabel>> FItems;
    TNotify FOnChanged;
};

// What a user label stands for: an alignment, or a value inserted at the tag.
enum TLabelStyle : uint8_t {
    lsLeftJustify,
    lsCenter,
    lsRightJustify,
    lsRegOwner,
    lsRegOrganization,
    lsAppTitle,
    lsDate,
    lsTime,
    lsCustom
};

class TUserLabels;

class TUserLabel {
public:
    // May replace the text the label's style formed.
    using TGetTextEvent = std::function<void(TUserLabel& sender, std::u16string& text)>;

    explicit TUserLabel(TUserLabels& collection) : FCollection(collection) {}
    TUserLabel(const TUserLabel&) = delete;
    TUserLabel& operator=(const TUserLabel&) = delete;

    TUserLabels& Collection() const { return FCollection; }

    const std::u16string& Name() const { return FName; }
    // As TFontLabel::SetName.
    void SetName(std::u16string_view value);
    // Values beyond the last become lsCustom.
    TLabelStyle Style() const { return FStyle; }
    void SetStyle(TLabelStyle value);
    // The text by style (empty for the alignment styles), then OnGetText.
    std::u16string Text();
    // Taken only with lsCustom, and stored only then.
    void SetText(std::u16string_view value);
    bool TextStored() const { return FStyle == lsCustom; }
    const std::u16string& CustomText() const { return FText; }
    void SetOnGetText(TGetTextEvent handler) { FOnGetText = std::move(handler); }

private:
    friend class TUserLabels;
    TUserLabels& FCollection;
    std::u16string FName;
    std::u16string FText;
    TGetTextEvent FOnGetText;
    TLabelStyle FStyle = lsCustom;
};

class TUserLabels {
public:
    using TNotify = std::function<void()>;
    // The local time now.
    using TLocalClock = std::function<std::tm()>;

    // The owner and organisation names of this system, read once.
    TUserLabels();
    TUserLabels(std::u16string regOwner, std::u16string regOrganization);
    TUserLabels(const TUserLabels&) = delete;
    TUserLabels& operator=(const TUserLabels&) = delete;

    const std::u16string& RegOwner() const { return FRegOwner; }
    const std::u16string& RegOrganization() const { return FRegOrganization; }

    int Count() const { return int(FItems.size()); }
    TUserLabel& Items(int index) { return *FItems.at(size_t(index)); }
    const TUserLabel& Items(int index) const { return *FItems.at(size_t(index)); }
    TUserLabel& Add();
    // Null, and nothing added, when the name is taken.
    TUserLabel* AddItem(std::u16string_view name, std::u16string_view text, TLabelStyle style);
    void Delete(int index);
    void Clear();
    int IndexOf(std::u16string_view name) const;

    // For each item in order: the first "<name>" in text (any case) is deleted; an alignment
    // style sets align, every other style inserts its text where the tag was.
    void Check(std::u16string& text, TAlignment& align);

    // The clock of lsDate and lsTime; the system's local time unless set.
    void SetClock(TLocalClock clock) { FClock = std::move(clock); }
    std::tm Now() const;
    // The locale whose date and time formats are used: empty for the user's (from the
    // environment, whatever the process selected), or a name such as "C".
    void SetTimeLocale(std::string name) { FTimeLocale = std::move(name); }
    const std::string& TimeLocale() const { return FTimeLocale; }

    void SetOnChanged(TNotify handler) { FOnChanged = std::move(handler); }
    void Changed();

private:
    std::u16string FRegOwner, FRegOrganization;
    std::vector<std::unique_ptr<TUserLabel>> FItems;
    TLocalClock FClock;
    std::string FTimeLocale;
    TNotify FOnChanged;
};

// The title lsAppTitle inserts: the front end sets it (the project's title in the player).
void SetApplicationTitle(std::u16string_view title);
const std::u16string& ApplicationTitle();

// The registered owner on Windows; on Linux the user's full name stands for it: the first field
// of the account's comment (GECOS), else the login name. Looked up once per process.
std::u16string RegisteredOwnerName();
std::u16string OwnerFromPasswd(std::string_view gecos, std::string_view login);
// The registered organisation on Windows; Linux has none: the environment variable ORGANIZATION
// if set, else empty.
std::u16string RegisteredOrganizationName();

// time in the locale's date format (D_FMT) and time format (T_FMT). locale: as
// TUserLabels::SetTimeLocale; an unknown name falls back to "C".
std::u16string LocaleDateText(const std::tm& time, const std::string& locale);
std::u16string LocaleTimeText(const std::tm& time, const std::string& locale);

} // namespace vl
