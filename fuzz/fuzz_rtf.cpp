// The rich text object's content. Read as rich text, any bytes give a document that keeps the
// model's promises, or are refused with nothing left behind; a second read gives the same
// document; the reader stays within its memory budget. Read as plain text in a code page picked
// by the last byte, the lines are the decoded text's lines. Written again, the document reads
// back the same.
#include "FuzzSupport.h"
#include "objects/rtf/CodePages.h"
#include "objects/rtf/RtfReader.h"
#include "objects/rtf/RtfWriter.h"

#include <cstring>

using namespace vl;

namespace {

const int kCodePages[] = {1252, 1250, 1251, 1253, 1254, 1257, 437, 10000, 932, 936, kUtf8CodePage};

// RtfReader.h promises this much and no more.
constexpr int64_t kBytesPerInputByte = 32;
constexpr int64_t kFixedBytes = 32 << 10;
constexpr int kMaxTwips = 31680;

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void CheckSurrogates(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHigh(text[i]) && (i + 1 >= text.size() || !IsLow(text[i + 1])))
            fuzz::Fail("a high surrogate without its low half");
        if (IsLow(text[i]) && (i == 0 || !IsHigh(text[i - 1])))
            fuzz::Fail("a low surrogate without its high half");
    }
}

void CheckColor(TColor color) {
    if (color < 0 || color > 0xFFFFFF) fuzz::Fail("a colour outside 0x00BBGGRR");
}

void CheckDocument(const TRichDocument& doc, size_t size) {
    for (size_t i = 0; i < doc.Fonts.size(); ++i) {
        if (doc.Fonts[i].empty()) fuzz::Fail("an empty font name");
        for (size_t j = 0; j < i; ++j)
            if (doc.Fonts[j] == doc.Fonts[i]) fuzz::Fail("a font name listed twice");
    }
    if (doc.Paragraphs.capacity() != doc.Paragraphs.size())
        fuzz::Fail("the counting pass missed a paragraph");
    size_t units = 0;
    for (const TRichParagraph& p : doc.Paragraphs) {
        if (p.Alignment > raJustify) fuzz::Fail("an alignment outside the enumeration");
        for (int indent : {p.LeftIndent, p.RightIndent, p.FirstIndent})
            if (indent < -kMaxTwips || indent > kMaxTwips) fuzz::Fail("an indent beyond the page");
        for (int space : {p.SpaceBefore, p.SpaceAfter})
            if (space < 0 || space > kMaxTwips) fuzz::Fail("paragraph spacing beyond the page");
        if (p.Runs.capacity() != p.Runs.size()) fuzz::Fail("the counting pass missed a run");
        for (size_t r = 0; r < p.Runs.size(); ++r) {
            const TRichRun& run = p.Runs[r];
            if (run.Text.empty()) fuzz::Fail("a run without text");
            for (char16_t c : run.Text)
                if (c < 0x20 && c != u'\t') fuzz::Fail("a control character in the text");
            CheckSurrogates(run.Text);
            units += run.Text.size();
            if (run.Font < -1 || run.Font >= int(doc.Fonts.size()))
                fuzz::Fail("a font out of range");
            if (run.Size < 1 || run.Size > kRichMaxFontSize) fuzz::Fail("a font size out of range");
            CheckColor(run.Color);
            CheckColor(run.Background);
            if (run.DefaultColor && run.Color != 0) fuzz::Fail("a default colour with a value");
            if (!run.HasBackground && run.Background != 0) fuzz::Fail("a background with no flag");
            if (run.Vertical > rvSubscript)
                fuzz::Fail("a vertical position outside the enumeration");
            if (r > 0 && run.SameFormat(p.Runs[r - 1])) fuzz::Fail("equal neighbours not merged");
        }
    }
    if (units > size) fuzz::Fail("more characters than input bytes");
}

// The lines PlainTextDocument must find: CR LF and CR as LF, one final line end dropped.
std::u16string Lines(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && out.back() == u'\n') out.pop_back();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    TRichDocument doc;
    fuzz::heap::gLive = fuzz::heap::gPeak = 0;
    fuzz::heap::gWatching = true;
    const bool ok = ReadRtf(bytes, doc);
    fuzz::heap::gWatching = false;
    if (fuzz::heap::gPeak > kBytesPerInputByte * int64_t(size) + kFixedBytes) {
        std::fprintf(stderr, "reading %zu bytes held %lld bytes\n", size,
                     (long long)fuzz::heap::gPeak);
        fuzz::Fail("the reader held more than its budget");
    }
    const bool rtf = size >= 5 && std::memcmp(data, "{\\rtf", 5) == 0;
    if (ok && !rtf) fuzz::Fail("bytes without the rich text head were read");
    if (!ok && !(doc == TRichDocument{})) fuzz::Fail("a refused read left a document");
    if (ok) {
        CheckDocument(doc, size);
        TRichDocument again;
        if (!ReadRtf(bytes, again) || !(again == doc)) fuzz::Fail("a second read differs");
        // what the editor writes back reads as the document it was made from
        TRichDocument written;
        if (!ReadRtf(WriteRtf(doc), written) || !(written == doc))
            fuzz::Fail("the written document reads back different");
    }

    if (size == 0) return 0;
    const int codePage = kCodePages[data[size - 1] % std::size(kCodePages)];
    const std::u16string text =
        DecodeCodePage(std::string_view(reinterpret_cast<const char*>(data), size), codePage);
    if (text.size() > size) fuzz::Fail("more characters than bytes");
    CheckSurrogates(text);
    if (PlainTextDocument(text).Text() != Lines(text)) fuzz::Fail("plain text lines differ");
    return 0;
}
