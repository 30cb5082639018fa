#include "objects/rtf/RtfWriter.h"

#include <algorithm>
#include <string>

namespace vl {

namespace {

class TRtfWriter {
public:
    explicit TRtfWriter(const TRichDocument& doc) : FDoc(doc) {}

    std::vector<uint8_t> Write() {
        Put("{\\rtf1\\ansi\\ansicpg1252\\uc1");
        WriteFonts();
        CollectColors();
        WriteColors();
        Put("\r\n");
        for (const TRichParagraph& p : FDoc.Paragraphs)
            WriteParagraph(p);
        Put("}");
        return std::vector<uint8_t>(FOut.begin(), FOut.end());
    }

private:
    void Put(std::string_view text) { FOut += text; }
    void Word(std::string_view word, int value) {
        FOut += '\\';
        FOut += word;
        FOut += std::to_string(value);
    }

    // Text as 7-bit: escapes for the syntax characters, \u for the rest. Font names keep their
    // control characters (the reader keeps them there), text does not.
    void Text(std::u16string_view text, bool controls = false) {
        for (char16_t c : text) {
            if (controls && c < 0x20) {
                Word("u", c);
                FOut += '?';
                continue;
            }
            if (c == u'\\' || c == u'{' || c == u'}') {
                FOut += '\\';
                FOut += char(c);
            } else if (c == u'\t') {
                Put("\\tab ");
            } else if (c == kRichLineBreak) {
                Put("\\line ");
            } else if (c < 0x20) {
                continue; // control characters are not text
            } else if (c < 0x7F) {
                FOut += char(c);
            } else {
                // signed 16 bits as the format has it; '?' for readers without \u
                Word("u", int(int16_t(c)));
                FOut += '?';
            }
        }
    }

    void WriteFonts() {
        if (FDoc.Fonts.empty()) return;
        Put("{\\fonttbl");
        for (size_t i = 0; i < FDoc.Fonts.size(); ++i) {
            Put("{");
            Word("f", int(i));
            Put("\\fnil ");
            std::u16string name = FDoc.Fonts[i];
            // the entry ends at its semicolon
            name.erase(std::remove(name.begin(), name.end(), u';'), name.end());
            Text(name, true);
            Put(";}");
        }
        Put("}");
    }

    void CollectColors() {
        auto add = [this](TColor c) {
            c &= 0xFFFFFF;
            if (std::find(FColors.begin(), FColors.end(), c) == FColors.end()) FColors.push_back(c);
        };
        for (const TRichParagraph& p : FDoc.Paragraphs)
            for (const TRichRun& run : p.Runs) {
                if (!run.DefaultColor) add(run.Color);
                if (run.HasBackground) add(run.Background);
            }
    }

    // Entry 0 is the automatic colour, so the runs' colours count from 1.
    int ColorIndex(TColor c) const {
        c &= 0xFFFFFF;
        return int(std::find(FColors.begin(), FColors.end(), c) - FColors.begin()) + 1;
    }

    void WriteColors() {
        if (FColors.empty()) return;
        Put("{\\colortbl ;");
        for (TColor c : FColors) {
            Word("red", c & 0xFF);
            Word("green", c >> 8 & 0xFF);
            Word("blue", c >> 16 & 0xFF);
            Put(";");
        }
        Put("}");
    }

    void WriteParagraph(const TRichParagraph& p) {
        Put("\\pard");
        switch (p.Alignment) {
        case raRight:
            Put("\\qr");
            break;
        case raCenter:
            Put("\\qc");
            break;
        case raJustify:
            Put("\\qj");
            break;
        default:
            break;
        }
        const std::pair<const char*, int> indents[] = {{"li", p.LeftIndent},
                                                       {"ri", p.RightIndent},
                                                       {"fi", p.FirstIndent},
                                                       {"sb", p.SpaceBefore},
                                                       {"sa", p.SpaceAfter}};
        for (const auto& [word, value] : indents)
            if (value != 0) Word(word, value);
        if (p.Bullet) Put("{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}");
        for (const TRichRun& run : p.Runs)
            WriteRun(run);
        Put("\\par\r\n");
    }

    void WriteRun(const TRichRun& run) {
        if (run.Text.empty()) return;
        Put("{");
        if (run.Font >= 0 && size_t(run.Font) < FDoc.Fonts.size()) Word("f", run.Font);
        if (run.Size > 0) Word("fs", std::min(run.Size, kRichMaxFontSize));
        if (run.Bold) Put("\\b");
        if (run.Italic) Put("\\i");
        if (run.Underline) Put("\\ul");
        if (run.StrikeOut) Put("\\strike");
        if (!run.DefaultColor) Word("cf", ColorIndex(run.Color));
        if (run.HasBackground) Word("highlight", ColorIndex(run.Background));
        if (run.Vertical == rvSuperscript) Put("\\super");
        if (run.Vertical == rvSubscript) Put("\\sub");
        if (FOut.back() != '{') Put(" "); // ends the last control word
        Text(run.Text);
        Put("}");
    }

    const TRichDocument& FDoc;
    std::vector<TColor> FColors;
    std::string FOut;
};

} // namespace

std::vector<uint8_t> WriteRtf(const TRichDocument& document) {
    return TRtfWriter(document).Write();
}

} // namespace vl
