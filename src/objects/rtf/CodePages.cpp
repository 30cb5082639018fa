#include "objects/rtf/CodePages.h"

#include "model/Utf16.h"

namespace vl {

namespace {

#include "objects/rtf/CodePageTables.inc"

constexpr char16_t kReplacement = u'\uFFFD';

const char16_t* FindTable(int codePage) {
    for (const TCodePageTable& t : kCodePageTables)
        if (t.CodePage == codePage) return t.High;
    return nullptr;
}

bool IsDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsLeadByte(int codePage, uint8_t b) {
    if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b >= 0x81 && b <= 0xFE;
}

} // namespace

bool IsKnownCodePage(int codePage) {
    return codePage == kSymbolCodePage || codePage == kUtf8CodePage || IsDoubleByte(codePage) ||
           FindTable(codePage) != nullptr;
}

int CharsetCodePage(int charset, int ansiCodePage) {
    switch (charset) {
    case 0:
        return 1252; // ANSI_CHARSET is Western whatever the document's code page
    case 2:
        return kSymbolCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return ansiCodePage;
    }
}

void TCodePageDecoder::Reset(int codePage) {
    FCodePage = codePage;
    FPending = 0;
    FHeld = 0;
    FHigh = nullptr;
    if (codePage == kUtf8CodePage) {
        FKind = dkUtf8;
    } else if (codePage == kSymbolCodePage) {
        FKind = dkSymbol;
    } else if (IsDoubleByte(codePage)) {
        FKind = dkDoubleByte;
    } else {
        FKind = dkTable;
        FHigh = FindTable(codePage);
        if (!FHigh) FHigh = FindTable(kAnsiCodePage);
    }
}

void TCodePageDecoder::Put(uint8_t byte, std::u16string& out) {
    switch (FKind) {
    case dkTable:
        out += byte < 0x80 ? char16_t(byte) : FHigh[byte - 0x80];
        return;
    case dkSymbol:
        out += char16_t(byte);
        return;
    case dkDoubleByte:
        if (FHeld) {
            FHeld = 0;
            if (byte >= 0x40 && byte <= 0xFE && byte != 0x7F) {
                out += kReplacement; // a character we have no table for
                return;
            }
            out += kReplacement; // a lead byte without its trail; the byte stands on its own
        }
        if (byte < 0x80) {
            out += char16_t(byte);
        } else if (IsLeadByte(FCodePage, byte)) {
            FHeld = byte;
        } else if (FCodePage == 932 && byte >= 0xA1 && byte <= 0xDF) {
            out += char16_t(0xFF61 + (byte - 0xA1)); // half-width katakana
        } else if (FCodePage == 936 && byte == 0x80) {
            out += u'\u20AC';
        } else {
            out += kReplacement;
        }
        return;
    case dkUtf8:
        if (FHeld) {
            if ((byte & 0xC0) == 0x80) {
                FPending = FPending << 6 | (byte & 0x3F);
                if (--FHeld == 0) {
                    const char32_t c = FPending;
                    if (c < FMinimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                        out += kReplacement;
                    else
                        AppendCodePoint(c, out);
                }
                return;
            }
            FHeld = 0;
            out += kReplacement; // cut short; the byte starts afresh
        }
        if (byte < 0x80) {
            out += char16_t(byte);
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            FPending = byte & 0x1F, FHeld = 1, FMinimum = 0x80;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            FPending = byte & 0x0F, FHeld = 2, FMinimum = 0x800;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            FPending = byte & 0x07, FHeld = 3, FMinimum = 0x10000;
        } else {
            out += kReplacement;
        }
        return;
    }
}

void TCodePageDecoder::Finish(std::u16string& out) {
    if (FHeld) out += kReplacement;
    FHeld = 0;
    FPending = 0;
}

std::u16string DecodeCodePage(std::string_view bytes, int codePage) {
    TCodePageDecoder decoder(codePage);
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        decoder.Put(uint8_t(c), out);
    decoder.Finish(out);
    return out;
}

} // namespace vl
