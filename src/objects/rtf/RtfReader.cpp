#include "objects/rtf/RtfReader.h"

#include "objects/rtf/CodePages.h"

#include "model/Utf16.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

namespace vl {

namespace {

enum TWord : uint8_t {
    kwUnknown,
    kwSkip, // a destination whose text is not part of the document
    kwAnsi,
    kwAnsiCpg,
    kwMac,
    kwPc,
    kwPca,
    kwDeff,
    kwFontTable,
    kwColorTable,
    kwFont,
    kwFontSize,
    kwCharset,
    kwCpg,
    kwRed,
    kwGreen,
    kwBlue,
    kwPlain,
    kwBold,
    kwItalic,
    kwUnderline,
    kwUnderlineNone,
    kwStrike,
    kwColor,
    kwBackground,
    kwSuper,
    kwSub,
    kwNoSuperSub,
    kwUp,
    kwDown,
    kwHidden,
    kwPard,
    kwAlignLeft,
    kwAlignRight,
    kwAlignCenter,
    kwAlignJustify,
    kwLeftIndent,
    kwRightIndent,
    kwFirstIndent,
    kwSpaceBefore,
    kwSpaceAfter,
    kwPar,
    kwBreak, // page, section and table row: a paragraph end unless the paragraph is empty
    kwLine,
    kwTab,
    kwChar, // a fixed character
    kwUnicode,
    kwUnicodeSkip,
    kwBin,
    kwListText,
    kwNumbering,
    kwBulletLevel,
};

struct TWordEntry {
    std::string_view Name;
    TWord Word;
    char16_t Char = 0;
};

// Sorted by name for the binary search.
constexpr TWordEntry kWords[] = {
    {"aftnsep", kwSkip},
    {"aftnsepc", kwSkip},
    {"annotation", kwSkip},
    {"ansi", kwAnsi},
    {"ansicpg", kwAnsiCpg},
    {"atnauthor", kwSkip},
    {"atndate", kwSkip},
    {"atnicn", kwSkip},
    {"atnid", kwSkip},
    {"atnparent", kwSkip},
    {"atnref", kwSkip},
    {"atntime", kwSkip},
    {"atrfend", kwSkip},
    {"atrfstart", kwSkip},
    {"author", kwSkip},
    {"b", kwBold},
    {"bin", kwBin},
    {"bkmkend", kwSkip},
    {"bkmkstart", kwSkip},
    {"blipuid", kwSkip},
    {"blue", kwBlue},
    {"bullet", kwChar, u'\u2022'},
    {"buptim", kwSkip},
    {"category", kwSkip},
    {"cb", kwBackground},
    {"cell", kwTab},
    {"cf", kwColor},
    {"chcbpat", kwBackground},
    {"colorschememapping", kwSkip},
    {"colortbl", kwColorTable},
    {"comment", kwSkip},
    {"company", kwSkip},
    {"cpg", kwCpg},
    {"creatim", kwSkip},
    {"datastore", kwSkip},
    {"deff", kwDeff},
    {"dn", kwDown},
    {"do", kwSkip},
    {"doccomm", kwSkip},
    {"docvar", kwSkip},
    {"emdash", kwChar, u'\u2014'},
    {"emspace", kwChar, u'\u2003'},
    {"endash", kwChar, u'\u2013'},
    {"enspace", kwChar, u'\u2002'},
    {"f", kwFont},
    {"falt", kwSkip},
    {"fchars", kwSkip},
    {"fcharset", kwCharset},
    {"ffdeftext", kwSkip},
    {"ffentrymcr", kwSkip},
    {"ffexitmcr", kwSkip},
    {"ffformat", kwSkip},
    {"ffhelptext", kwSkip},
    {"ffl", kwSkip},
    {"ffname", kwSkip},
    {"ffstattext", kwSkip},
    {"fi", kwFirstIndent},
    {"filetbl", kwSkip},
    {"fldinst", kwSkip},
    {"fonttbl", kwFontTable},
    {"footer", kwSkip},
    {"footerf", kwSkip},
    {"footerl", kwSkip},
    {"footerr", kwSkip},
    {"footnote", kwSkip},
    {"formfield", kwSkip},
    {"fs", kwFontSize},
    {"ftncn", kwSkip},
    {"ftnsep", kwSkip},
    {"ftnsepc", kwSkip},
    {"generator", kwSkip},
    {"green", kwGreen},
    {"header", kwSkip},
    {"headerf", kwSkip},
    {"headerl", kwSkip},
    {"headerr", kwSkip},
    {"highlight", kwBackground},
    {"hlinkbase", kwSkip},
    {"i", kwItalic},
    {"info", kwSkip},
    {"keywords", kwSkip},
    {"latentstyles", kwSkip},
    {"lchars", kwSkip},
    {"ldblquote", kwChar, u'\u201C'},
    {"li", kwLeftIndent},
    {"lin", kwLeftIndent},
    {"line", kwLine},
    {"listoverridetable", kwSkip},
    {"listpicture", kwSkip},
    {"listtable", kwSkip},
    {"listtext", kwListText},
    {"lquote", kwChar, u'\u2018'},
    {"ltrmark", kwChar, u'\u200E'},
    {"mac", kwMac},
    {"mmathPr", kwSkip},
    {"nestcell", kwTab},
    {"nestrow", kwBreak},
    {"nesttableprops", kwSkip},
    {"nonesttables", kwSkip},
    {"nonshppict", kwSkip},
    {"nosupersub", kwNoSuperSub},
    {"objalias", kwSkip},
    {"objclass", kwSkip},
    {"objdata", kwSkip},
    {"object", kwSkip},
    {"objname", kwSkip},
    {"objsect", kwSkip},
    {"objtime", kwSkip},
    {"oldcprops", kwSkip},
    {"oldpprops", kwSkip},
    {"oldsprops", kwSkip},
    {"oldtprops", kwSkip},
    {"operator", kwSkip},
    {"page", kwBreak},
    {"panose", kwSkip},
    {"par", kwPar},
    {"pard", kwPard},
    {"pc", kwPc},
    {"pca", kwPca},
    {"pgdsctbl", kwSkip},
    {"picprop", kwSkip},
    {"pict", kwSkip},
    {"plain", kwPlain},
    {"pn", kwNumbering},
    {"pnlvlblt", kwBulletLevel},
    {"pnseclvl", kwSkip},
    {"pntext", kwListText},
    {"printim", kwSkip},
    {"private", kwSkip},
    {"protusertbl", kwSkip},
    {"qc", kwAlignCenter},
    {"qd", kwAlignJustify},
    {"qj", kwAlignJustify},
    {"ql", kwAlignLeft},
    {"qmspace", kwChar, u'\u2005'},
    {"qr", kwAlignRight},
    {"rdblquote", kwChar, u'\u201D'},
    {"red", kwRed},
    {"revtbl", kwSkip},
    {"revtim", kwSkip},
    {"ri", kwRightIndent},
    {"rin", kwRightIndent},
    {"row", kwBreak},
    {"rquote", kwChar, u'\u2019'},
    {"rsidtbl", kwSkip},
    {"rtlmark", kwChar, u'\u200F'},
    {"rxe", kwSkip},
    {"sa", kwSpaceAfter},
    {"sb", kwSpaceBefore},
    {"sect", kwBreak},
    {"shp", kwSkip},
    {"shpinst", kwSkip},
    {"shppict", kwSkip},
    {"shprslt", kwSkip},
    {"shptxt", kwSkip},
    {"sn", kwSkip},
    {"sp", kwSkip},
    {"strike", kwStrike},
    {"striked", kwStrike},
    {"stylesheet", kwSkip},
    {"sub", kwSub},
    {"subject", kwSkip},
    {"super", kwSuper},
    {"sv", kwSkip},
    {"tab", kwTab},
    {"tc", kwSkip},
    {"template", kwSkip},
    {"themedata", kwSkip},
    {"title", kwSkip},
    {"txe", kwSkip},
    {"u", kwUnicode},
    {"uc", kwUnicodeSkip},
    {"ul", kwUnderline},
    {"uld", kwUnderline},
    {"uldash", kwUnderline},
    {"uldashd", kwUnderline},
    {"uldashdd", kwUnderline},
    {"uldb", kwUnderline},
    {"ulhwave", kwUnderline},
    {"ulldash", kwUnderline},
    {"ulnone", kwUnderlineNone},
    {"ulth", kwUnderline},
    {"ulthd", kwUnderline},
    {"ulthdash", kwUnderline},
    {"ulthdashd", kwUnderline},
    {"ulthdashdd", kwUnderline},
    {"ulthldash", kwUnderline},
    {"ululdbwave", kwUnderline},
    {"ulw", kwUnderline},
    {"ulwave", kwUnderline},
    {"up", kwUp},
    {"userprops", kwSkip},
    {"v", kwHidden},
    {"wgrffmtfilter", kwSkip},
    {"writereservation", kwSkip},
    {"writereservhash", kwSkip},
    {"xe", kwSkip},
    {"xform", kwSkip},
    {"xmlattrname", kwSkip},
    {"xmlattrvalue", kwSkip},
    {"xmlclose", kwSkip},
    {"xmlname", kwSkip},
    {"xmlnstbl", kwSkip},
    {"xmlopen", kwSkip},
    {"zwbo", kwChar, u'\u200B'},
    {"zwj", kwChar, u'\u200D'},
    {"zwnj", kwChar, u'\u200C'},
};

static_assert(std::is_sorted(std::begin(kWords), std::end(kWords),
                             [](const TWordEntry& a, const TWordEntry& b) {
                                 return a.Name < b.Name;
                             }));

const TWordEntry* FindWord(std::string_view name) {
    auto it = std::lower_bound(std::begin(kWords), std::end(kWords), name,
                               [](const TWordEntry& e, std::string_view n) { return e.Name < n; });
    return it != std::end(kWords) && it->Name == name ? it : nullptr;
}

constexpr int kDefaultFontSize = 24; // half-points, when a document names none
constexpr int kMaxTwips = 31680;     // 22 inches, the widest page word processors allow
constexpr size_t kMaxFaceName = 31;  // the system's face names hold 31 characters
constexpr char16_t kReplacement = u'\uFFFD';

enum TDestination : uint8_t {
    dsText,
    dsSkip,
    dsFontTable,
    dsColorTable,
    dsListText,  // the list's own text of a paragraph: its bullet or number
    dsNumbering, // the old paragraph numbering: only whether it is a bullet
};

struct TCharState {
    int Font = -1; // the font's number in the font table; -1 for \deff
    int Size = kDefaultFontSize;
    int Color = -1;      // colour table index; -1 for the control's colour
    int Background = -1; // colour table index; -1 for none
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool Hidden = false;
    TRichVertical Vertical = rvNormal;
};

struct TParaState {
    TRichAlignment Alignment = raLeft;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    bool Bullet = false;
};

struct TGroupState {
    TCharState Char;
    TParaState Para;
    TDestination Destination = dsText;
    int UnicodeSkip = 1; // fallback characters after each \u
};

struct TFontEntry {
    std::u16string Name;
    int Charset = -1;       // none given: the document's code page
    int CodePage = 0;       // \cpg, which wins over the character set
    int DocumentIndex = -2; // -2 until a run uses the font
};

bool IsLetter(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

int HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A toggle such as \b is on without a parameter and off with \b0.
bool Toggle(bool hasParam, int value) {
    return !hasParam || value != 0;
}

int Twips(int value, int low) {
    return std::clamp(value, low, kMaxTwips);
}

// Reads twice: a first pass only counts the paragraphs and the runs of each, so that the second
// allocates them exactly. Growing vectors would briefly hold three times the document.
class TRtfReader {
public:
    TRtfReader(const std::vector<uint8_t>& bytes, TRichDocument& out,
               std::vector<uint32_t>& runCounts, bool counting)
        : FData(bytes.data()), FSize(bytes.size()), FOut(out), FRunCounts(runCounts),
          FCounting(counting) {
        if (!counting) FOut.Paragraphs.reserve(runCounts.size());
    }

    bool Read();

private:
    void BeginGroup() {
        FStack.push_back(FState);
        FStarred = false;
        FRunOpen = false;
    }
    void EndGroup();
    void ReadByte(uint8_t c);
    void ReadControl();
    void HandleWord(std::string_view name, bool hasParam, int value);
    void HandleSymbol(uint8_t c);
    bool HandleDestinationWord(TWord word, int value);
    void HandleFormatWord(const TWordEntry& entry, bool hasParam, int value);

    int CurrentCodePage();
    void PutByte(uint8_t byte);
    void FlushDecoder();
    void FlushText();
    void EmitCodePoint(int value);
    void EmitUnit(char16_t unit);
    void Dispatch(char16_t unit);
    void AppendText(char16_t unit);
    void OpenRun();
    int DocumentFont(int number);
    bool ColorAt(int index, TColor& color) const;

    void CommitFontEntry();
    void CommitColor();
    void FinishListText();
    void EndParagraph(const TParaState& format);
    void Invalidate() {
        FRunOpen = false;
        FCodePage = -1;
    }

    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
    TRichDocument& FOut;
    std::vector<uint32_t>& FRunCounts; // of every paragraph: written when counting, then used
    const bool FCounting;

    TGroupState FState;
    std::vector<TGroupState> FStack; // the enclosing groups' states
    bool FStarred = false;           // \* seen: the next control word may be ignored
    int FSkip = 0;                   // fallback characters of a \u still to skip

    int FAnsiCodePage = kAnsiCodePage;
    int FDefaultFont = -1;
    std::map<int, TFontEntry> FFonts;
    std::map<std::u16string, int> FFontIndex; // family name to TRichDocument::Fonts
    std::vector<TColor> FColors;              // -1 for the automatic colour

    // The font table entry being read.
    int FEntryNumber = -1;
    TFontEntry FEntry;
    // The colour table entry being read.
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColorGiven = false;

    int FCodePage = -1; // CurrentCodePage, while no control word changed it
    TCodePageDecoder FDecoder;
    std::u16string FDecoded;
    char16_t FHighSurrogate = 0; // waits for its low half

    TRichParagraph FParagraph;
    uint32_t FRunCount = 0;      // runs of the paragraph so far
    TRichRun FLastRun;           // when counting: the format of the paragraph's last run
    TParaState FParagraphFormat; // in effect at the paragraph's last text
    bool FRunOpen = false;       // text goes on the last run as it is
    bool FListBullet = false;    // the paragraph's list text was a bullet
    bool FPnBullet = false;      // the \pn group being read asks for bullets
    std::u16string FListText;
};

bool TRtfReader::Read() {
    while (FPos < FSize) {
        const uint8_t c = FData[FPos++];
        if (c == '{') {
            FlushText();
            FSkip = 0;
            if (FStack.size() >= size_t(kRtfMaxDepth)) return false;
            BeginGroup();
        } else if (c == '}') {
            FlushText();
            FSkip = 0;
            EndGroup();
            if (FStack.empty()) break; // the document's own group is closed
        } else if (c == '\\') {
            ReadControl();
        } else {
            ReadByte(c);
        }
    }
    FlushText();
    while (!FStack.empty())
        EndGroup(); // a truncated document
    if (FRunCount > 0) EndParagraph(FParagraphFormat);
    return true;
}

void TRtfReader::EndGroup() {
    if (FStack.empty()) return;
    TGroupState& outer = FStack.back();
    switch (FState.Destination) {
    case dsFontTable:
        CommitFontEntry();
        break;
    case dsListText:
        if (outer.Destination != dsListText) FinishListText();
        break;
    case dsNumbering:
        if (outer.Destination != dsNumbering) {
            if (FPnBullet) outer.Para.Bullet = true;
            FPnBullet = false;
        }
        break;
    default:
        break;
    }
    FState = outer;
    FStack.pop_back();
    FStarred = false;
    Invalidate();
}

void TRtfReader::ReadByte(uint8_t c) {
    if (c == '\r' || c == '\n') return; // line ends in the file are not text
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    if (FStarred && c == ' ') return; // "{\* \word" still marks the word
    FStarred = false;
    PutByte(c);
}

void TRtfReader::ReadControl() {
    if (FPos >= FSize) return;
    const uint8_t c = FData[FPos];
    if (!IsLetter(c)) {
        ++FPos;
        HandleSymbol(c);
        return;
    }
    const size_t start = FPos;
    while (FPos < FSize && IsLetter(FData[FPos]))
        ++FPos;
    const std::string_view name(reinterpret_cast<const char*>(FData + start), FPos - start);

    bool hasParam = false, negative = false;
    int64_t value = 0;
    if (FPos + 1 < FSize && FData[FPos] == '-' && IsDigit(FData[FPos + 1])) {
        negative = true;
        ++FPos;
    }
    if (FPos < FSize && IsDigit(FData[FPos])) {
        hasParam = true;
        // Huge parameters saturate; every digit is still part of the word.
        while (FPos < FSize && IsDigit(FData[FPos])) {
            value = std::min<int64_t>(value * 10 + (FData[FPos] - '0'), INT32_MAX);
            ++FPos;
        }
    }
    if (FPos < FSize && FData[FPos] == ' ') ++FPos; // the delimiting space belongs to the word
    HandleWord(name, hasParam, int(negative ? -value : value));
}

void TRtfReader::HandleSymbol(uint8_t c) {
    if (c == '\'') {
        int byte = 0, digits = 0;
        while (digits < 2 && FPos < FSize && HexValue(FData[FPos]) >= 0) {
            byte = byte * 16 + HexValue(FData[FPos++]);
            ++digits;
        }
        if (FSkip > 0) {
            --FSkip;
            return;
        }
        FStarred = false;
        if (digits > 0) PutByte(uint8_t(byte));
        return;
    }
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    FlushText();
    if (c == '*') {
        FStarred = true;
        return;
    }
    FStarred = false;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        EmitUnit(char16_t(c));
        break;
    case '~':
        EmitUnit(u'\u00A0');
        break;
    case '-':
        EmitUnit(u'\u00AD');
        break;
    case '_':
        EmitUnit(u'\u2011');
        break;
    case '\r':
    case '\n':
        if (FState.Destination == dsText) EndParagraph(FState.Para);
        break;
    default:
        break;
    }
}

void TRtfReader::HandleWord(std::string_view name, bool hasParam, int value) {
    const TWordEntry* entry = FindWord(name);
    const TWord word = entry ? entry->Word : kwUnknown;
    if (word == kwBin) {
        // Binary data is never text, not even as a fallback being skipped.
        if (hasParam && value > 0) FPos += std::min(size_t(value), FSize - FPos);
        if (FSkip > 0) --FSkip;
        return;
    }
    if (FSkip > 0) {
        --FSkip;
        return;
    }
    if (word == kwUnicode) {
        FlushDecoder(); // a pending high surrogate waits for its low half
    } else {
        FlushText();
        Invalidate();
    }
    const bool starred = FStarred;
    FStarred = false;
    if (FState.Destination == dsSkip) return;
    // An ignorable destination we do not read is skipped whole.
    if (starred && word != kwNumbering) {
        FState.Destination = dsSkip;
        return;
    }
    if (HandleDestinationWord(word, value)) return;
    if (entry) HandleFormatWord(*entry, hasParam, value);
}

// Words with a meaning of their own inside the font, colour and numbering destinations.
bool TRtfReader::HandleDestinationWord(TWord word, int value) {
    switch (FState.Destination) {
    case dsFontTable:
        if (word == kwFont) {
            CommitFontEntry();
            FEntryNumber = std::max(value, 0);
            FEntry = TFontEntry{};
            return true;
        }
        if (word == kwCharset) {
            FEntry.Charset = value;
            return true;
        }
        if (word == kwCpg) {
            FEntry.CodePage = value;
            return true;
        }
        return false;
    case dsColorTable:
        if (word == kwRed || word == kwGreen || word == kwBlue) {
            (word == kwRed ? FRed : word == kwGreen ? FGreen : FBlue) = std::clamp(value, 0, 255);
            FColorGiven = true;
            return true;
        }
        return false;
    case dsNumbering:
        if (word == kwBulletLevel) FPnBullet = true;
        return true; // nothing else of it shows
    default:
        return false;
    }
}

void TRtfReader::HandleFormatWord(const TWordEntry& entry, bool hasParam, int value) {
    TCharState& ch = FState.Char;
    TParaState& para = FState.Para;
    switch (entry.Word) {
    case kwUnknown:
        break;
    case kwSkip:
        FState.Destination = dsSkip;
        break;
    case kwAnsi:
        FAnsiCodePage = kAnsiCodePage;
        break;
    case kwAnsiCpg:
        if (hasParam && value > 0) FAnsiCodePage = value;
        break;
    case kwMac:
        FAnsiCodePage = 10000;
        break;
    case kwPc:
        FAnsiCodePage = 437;
        break;
    case kwPca:
        FAnsiCodePage = 850;
        break;
    case kwDeff:
        if (hasParam && value >= 0) FDefaultFont = value;
        break;
    case kwFontTable:
        FState.Destination = dsFontTable;
        FEntryNumber = -1;
        break;
    case kwColorTable:
        FState.Destination = dsColorTable;
        FColorGiven = false;
        FRed = FGreen = FBlue = 0;
        break;
    case kwFont:
        ch.Font = hasParam && value >= 0 ? value : -1;
        break;
    case kwFontSize:
        ch.Size = hasParam && value > 0 ? std::min(value, kRichMaxFontSize) : kDefaultFontSize;
        break;
    case kwCharset:
    case kwCpg:
    case kwRed:
    case kwGreen:
    case kwBlue:
        break; // only inside their tables
    case kwPlain:
        ch = TCharState{};
        break;
    case kwBold:
        ch.Bold = Toggle(hasParam, value);
        break;
    case kwItalic:
        ch.Italic = Toggle(hasParam, value);
        break;
    case kwUnderline:
        ch.Underline = Toggle(hasParam, value);
        break;
    case kwUnderlineNone:
        ch.Underline = false;
        break;
    case kwStrike:
        ch.StrikeOut = Toggle(hasParam, value);
        break;
    case kwHidden:
        ch.Hidden = Toggle(hasParam, value);
        break;
    case kwColor:
        ch.Color = hasParam && value >= 0 ? value : -1;
        break;
    case kwBackground:
        ch.Background = hasParam && value > 0 ? value : -1;
        break;
    case kwSuper:
        ch.Vertical = Toggle(hasParam, value) ? rvSuperscript : rvNormal;
        break;
    case kwSub:
        ch.Vertical = Toggle(hasParam, value) ? rvSubscript : rvNormal;
        break;
    case kwNoSuperSub:
        ch.Vertical = rvNormal;
        break;
    // A raised or lowered baseline without a smaller size still reads best as a script.
    case kwUp:
        ch.Vertical = Toggle(hasParam, value) ? rvSuperscript : rvNormal;
        break;
    case kwDown:
        ch.Vertical = Toggle(hasParam, value) ? rvSubscript : rvNormal;
        break;
    case kwPard:
        para = TParaState{};
        break;
    case kwAlignLeft:
        para.Alignment = raLeft;
        break;
    case kwAlignRight:
        para.Alignment = raRight;
        break;
    case kwAlignCenter:
        para.Alignment = raCenter;
        break;
    case kwAlignJustify:
        para.Alignment = raJustify;
        break;
    case kwLeftIndent:
        para.LeftIndent = Twips(value, -kMaxTwips);
        break;
    case kwRightIndent:
        para.RightIndent = Twips(value, -kMaxTwips);
        break;
    case kwFirstIndent:
        para.FirstIndent = Twips(value, -kMaxTwips);
        break;
    case kwSpaceBefore:
        para.SpaceBefore = Twips(value, 0);
        break;
    case kwSpaceAfter:
        para.SpaceAfter = Twips(value, 0);
        break;
    case kwPar:
        if (FState.Destination == dsText) EndParagraph(para);
        break;
    case kwBreak:
        if (FState.Destination == dsText && FRunCount > 0) EndParagraph(para);
        break;
    case kwLine:
        EmitUnit(kRichLineBreak);
        break;
    case kwTab:
        EmitUnit(u'\t');
        break;
    case kwChar:
        EmitUnit(entry.Char);
        break;
    case kwUnicode:
        EmitCodePoint(value);
        FSkip = FState.UnicodeSkip;
        break;
    case kwUnicodeSkip:
        FState.UnicodeSkip = std::max(value, 0);
        break;
    case kwBin:
        break; // handled before
    // Lists belong to the text; anywhere else their groups are noise.
    case kwListText:
        FState.Destination = FState.Destination == dsText ? dsListText : dsSkip;
        FListText.clear();
        break;
    case kwNumbering:
        FState.Destination = FState.Destination == dsText ? dsNumbering : dsSkip;
        FPnBullet = false;
        break;
    case kwBulletLevel:
        para.Bullet = true;
        break;
    }
}

int TRtfReader::CurrentCodePage() {
    if (FCodePage >= 0) return FCodePage;
    const TFontEntry* font = nullptr;
    if (FState.Destination == dsFontTable) {
        font = &FEntry;
    } else {
        auto it = FFonts.find(FState.Char.Font >= 0 ? FState.Char.Font : FDefaultFont);
        if (it != FFonts.end()) font = &it->second;
    }
    FCodePage = FAnsiCodePage;
    if (font && font->CodePage > 0)
        FCodePage = font->CodePage;
    else if (font && font->Charset >= 0)
        FCodePage = CharsetCodePage(font->Charset, FAnsiCodePage);
    return FCodePage;
}

void TRtfReader::PutByte(uint8_t byte) {
    if (FState.Destination == dsSkip || FState.Destination == dsNumbering) return;
    const int codePage = CurrentCodePage();
    if (codePage != FDecoder.CodePage()) {
        FlushDecoder();
        FDecoder.Reset(codePage);
    }
    FDecoder.Put(byte, FDecoded);
    if (!FDecoded.empty()) {
        for (char16_t unit : FDecoded)
            EmitUnit(unit);
        FDecoded.clear();
    }
}

void TRtfReader::FlushDecoder() {
    FDecoder.Finish(FDecoded);
    for (char16_t unit : FDecoded)
        EmitUnit(unit);
    FDecoded.clear();
}

void TRtfReader::FlushText() {
    FlushDecoder();
    if (FHighSurrogate) {
        FHighSurrogate = 0;
        Dispatch(kReplacement);
    }
}

// \uN: negative N is the unit N + 65536; writers that know no better put a whole code point.
void TRtfReader::EmitCodePoint(int value) {
    int64_t c = value < 0 ? int64_t(value) + 65536 : value;
    if (c < 0 || c > 0x10FFFF) c = kReplacement;
    std::u16string units;
    AppendCodePoint(char32_t(c), units);
    for (char16_t unit : units) EmitUnit(unit);
}

// Pairs surrogates, so that the document never holds half a character.
void TRtfReader::EmitUnit(char16_t unit) {
    if (FHighSurrogate) {
        const char16_t high = FHighSurrogate;
        FHighSurrogate = 0;
        if (IsLowSurrogate(unit)) {
            Dispatch(high);
            Dispatch(unit);
            return;
        }
        Dispatch(kReplacement);
    }
    if (IsHighSurrogate(unit)) {
        FHighSurrogate = unit;
        return;
    }
    Dispatch(IsLowSurrogate(unit) ? kReplacement : unit);
}

void TRtfReader::Dispatch(char16_t unit) {
    switch (FState.Destination) {
    case dsText:
        AppendText(unit);
        break;
    case dsFontTable:
        if (unit == u';')
            CommitFontEntry();
        else if (FEntryNumber >= 0 && FEntry.Name.size() < kMaxFaceName)
            FEntry.Name += unit;
        break;
    case dsColorTable:
        if (unit == u';') CommitColor();
        break;
    case dsListText:
        FListText += unit;
        break;
    case dsSkip:
    case dsNumbering:
        break;
    }
}

void TRtfReader::AppendText(char16_t unit) {
    if (FState.Char.Hidden || (unit < 0x20 && unit != u'\t')) return;
    if (!FRunOpen) OpenRun();
    if (!FCounting) FParagraph.Runs.back().Text += unit;
}

void TRtfReader::OpenRun() {
    const TCharState& ch = FState.Char;
    TRichRun run;
    run.Font = DocumentFont(ch.Font >= 0 ? ch.Font : FDefaultFont);
    run.Size = ch.Size;
    run.Bold = ch.Bold;
    run.Italic = ch.Italic;
    run.Underline = ch.Underline;
    run.StrikeOut = ch.StrikeOut;
    TColor color = 0;
    if (ColorAt(ch.Color, color)) {
        run.DefaultColor = false;
        run.Color = color;
    }
    if (ColorAt(ch.Background, color)) {
        run.HasBackground = true;
        run.Background = color;
    }
    run.Vertical = ch.Vertical;
    std::vector<TRichRun>& runs = FParagraph.Runs;
    const TRichRun* last =
        FCounting ? (FRunCount > 0 ? &FLastRun : nullptr) : (runs.empty() ? nullptr : &runs.back());
    if (!last || !last->SameFormat(run)) {
        ++FRunCount;
        if (FCounting) {
            FLastRun = std::move(run);
        } else {
            const size_t index = FOut.Paragraphs.size();
            if (runs.empty() && index < FRunCounts.size()) runs.reserve(FRunCounts[index]);
            runs.push_back(std::move(run));
        }
    }
    FParagraphFormat = FState.Para;
    FRunOpen = true;
}

int TRtfReader::DocumentFont(int number) {
    auto it = FFonts.find(number);
    if (it == FFonts.end()) return -1;
    TFontEntry& font = it->second;
    if (font.DocumentIndex == -2) {
        font.DocumentIndex = -1;
        if (!font.Name.empty()) {
            auto [name, added] = FFontIndex.try_emplace(font.Name, int(FOut.Fonts.size()));
            if (added) FOut.Fonts.push_back(font.Name);
            font.DocumentIndex = name->second;
        }
    }
    return font.DocumentIndex;
}

bool TRtfReader::ColorAt(int index, TColor& color) const {
    if (index < 0 || size_t(index) >= FColors.size() || FColors[size_t(index)] < 0) return false;
    color = FColors[size_t(index)];
    return true;
}

void TRtfReader::CommitFontEntry() {
    if (FEntryNumber < 0) return;
    std::u16string& name = FEntry.Name;
    while (!name.empty() && name.back() == u' ')
        name.pop_back();
    name.erase(0, std::min(name.find_first_not_of(u' '), name.size()));
    FFonts[FEntryNumber] = std::move(FEntry);
    FEntry = TFontEntry{};
    FEntryNumber = -1;
    FCodePage = -1;
}

void TRtfReader::CommitColor() {
    FColors.push_back(FColorGiven ? TColor(FRed | FGreen << 8 | FBlue << 16) : TColor(-1));
    FColorGiven = false;
    FRed = FGreen = FBlue = 0;
}

// A lone symbol is the list's bullet, which the view draws itself; a number such as "1." is kept
// as text, so that numbered lists still read in order.
void TRtfReader::FinishListText() {
    std::u16string text;
    text.swap(FListText);
    size_t marks = 0;
    char16_t mark = 0;
    for (char16_t c : text)
        if (c != u'\t' && c != u' ') {
            ++marks;
            mark = c;
        }
    const bool alphanumeric = (mark >= u'0' && mark <= u'9') || (mark >= u'a' && mark <= u'z') ||
                              (mark >= u'A' && mark <= u'Z');
    if (marks == 1 && !alphanumeric) {
        FListBullet = true;
        return;
    }
    FState.Destination = dsText;
    Invalidate();
    for (char16_t c : text)
        AppendText(c);
    FRunOpen = false;
}

void TRtfReader::EndParagraph(const TParaState& format) {
    if (FCounting) {
        FRunCounts.push_back(FRunCount);
        FRunCount = 0;
        FListBullet = false;
        FRunOpen = false;
        return;
    }
    TRichParagraph& p = FParagraph;
    p.Alignment = format.Alignment;
    p.LeftIndent = format.LeftIndent;
    p.RightIndent = format.RightIndent;
    p.FirstIndent = format.FirstIndent;
    p.SpaceBefore = format.SpaceBefore;
    p.SpaceAfter = format.SpaceAfter;
    p.Bullet = format.Bullet || FListBullet;
    FOut.Paragraphs.push_back(std::move(p));
    FParagraph = TRichParagraph{};
    FRunCount = 0;
    FListBullet = false;
    FRunOpen = false;
}

} // namespace

bool ReadRtf(const std::vector<uint8_t>& bytes, TRichDocument& out) {
    out = TRichDocument{};
    static constexpr char kHead[] = "{\\rtf";
    if (bytes.size() < 5 || std::memcmp(bytes.data(), kHead, 5) != 0) return false;
    std::vector<uint32_t> runCounts;
    {
        TRichDocument counted; // only its font names
        TRtfReader counter(bytes, counted, runCounts, true);
        if (!counter.Read()) return false;
    }
    runCounts.shrink_to_fit();
    TRtfReader reader(bytes, out, runCounts, false);
    reader.Read();
    return true;
}

TRichDocument RichTextContentDocument(const std::vector<uint8_t>& content, bool plainText) {
    TRichDocument doc;
    if (!plainText && ReadRtf(content, doc)) return doc;
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
    return PlainTextDocument(DecodeCodePage(bytes, kAnsiCodePage));
}

} // namespace vl
