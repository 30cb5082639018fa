// GIF through giflib, record by record rather than DGifSlurp, so that every frame's size is checked
// before anything is allocated for it and each line goes straight onto the composed picture.
#include "gfx/codecs/Codecs.h"
#include "gfx/codecs/GifCompose.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>

namespace vl::codecs {

namespace {

struct TGifSource {
    TBytes Data;
    size_t Position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* target, int count) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    size_t n = std::min(size_t(std::max(count, 0)), source->Data.size() - source->Position);
    std::memcpy(target, source->Data.data() + source->Position, n);
    source->Position += n;
    return int(n);
}

std::string ErrorText(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "GIF error";
}

struct TGifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The graphic control block applies to the next image only.
struct TFrameControl {
    int Disposal = DISPOSAL_UNSPECIFIED;
    int DelayCs = 0;
    int Transparent = NO_TRANSPARENT_COLOR;
};

class TGifDecoder {
public:
    TGifDecoder(GifFileType* gif, TDecodedPicture& out)
        : FGif(gif), FOut(out), FComposer(out, gif->SWidth, gif->SHeight) {}

    // Returns false with why set when the file is unusable.
    bool Run(std::string& why) {
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(FGif, &type) == GIF_ERROR) return Ended(why);
            if (type == TERMINATE_RECORD_TYPE) return Ended(why);
            if (type == EXTENSION_RECORD_TYPE) {
                if (!ReadExtension()) return Ended(why);
            } else if (type == IMAGE_DESC_RECORD_TYPE) {
                if (!ReadFrame(why)) return false;
                if (FFull) return true;
            } else {
                return Ended(why);
            }
        }
    }

private:
    // A file that ends or breaks between frames keeps the frames it had, as a browser shows it.
    bool Ended(std::string& why) {
        if (!FOut.Frames.empty()) return true;
        why = FGif->Error != 0 ? ErrorText(FGif->Error) : "GIF without images";
        return false;
    }

    bool ReadExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(FGif, &code, &block) == GIF_ERROR) return false;
        bool netscape = false;
        bool first = true;
        while (block) {
            if (code == GRAPHICS_EXT_FUNC_CODE && first) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
                    FControl.Disposal = gcb.DisposalMode;
                    FControl.DelayCs = gcb.DelayTime;
                    FControl.Transparent = gcb.TransparentColor;
                }
            } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
                netscape = block[0] == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                              std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
            } else if (netscape && block[0] >= 3 && block[1] == 1) {
                FOut.LoopCount = block[2] | block[3] << 8;
            }
            first = false;
            if (DGifGetExtensionNext(FGif, &block) == GIF_ERROR) return false;
        }
        return true;
    }

    bool ReadFrame(std::string& why) {
        if (DGifGetImageDesc(FGif) == GIF_ERROR) {
            if (!Ended(why)) return false;
            FFull = true; // a broken descriptor after good frames ends the animation there
            return true;
        }
        const GifImageDesc& desc = FGif->Image;
        TGifFrameInfo frame{desc.Left,         desc.Top,         desc.Width,          desc.Height,
                            FControl.Disposal, FControl.DelayCs, FControl.Transparent};
        switch (FComposer.Begin(frame, why)) {
        case TGifComposer::TStart::Fail:
            return false;
        case TGifComposer::TStart::Full:
            FFull = true;
            return true;
        case TGifComposer::TStart::Draw:
            break;
        }

        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : FGif->SColorMap;
        uint32_t colors[256];
        for (int i = 0; i < 256; ++i) {
            if (!map)
                colors[i] = Argb(255, uint8_t(i), uint8_t(i), uint8_t(i));
            else if (i < map->ColorCount)
                colors[i] =
                    Argb(255, map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
            else
                colors[i] = 0xFF000000;
        }

        FLine.resize(size_t(desc.Width));
        static constexpr int kPassStart[] = {0, 4, 2, 1};
        static constexpr int kPassStep[] = {8, 8, 4, 2};
        int pass = 0, row = 0;
        for (int i = 0; i < desc.Height; ++i) {
            if (DGifGetLine(FGif, FLine.data(), desc.Width) == GIF_ERROR) {
                why = ErrorText(FGif->Error);
                return false;
            }
            if (desc.Interlace) {
                while (row >= desc.Height && pass < 3)
                    row = kPassStart[++pass];
            } else {
                row = i;
            }
            FComposer.PutRow(row, FLine.data(), colors);
            if (desc.Interlace) row += kPassStep[pass];
        }

        FComposer.End();
        FControl = TFrameControl{};
        return true;
    }

    GifFileType* FGif;
    TDecodedPicture& FOut;
    TGifComposer FComposer;
    TFrameControl FControl;
    std::vector<GifPixelType> FLine;
    bool FFull = false;
};

} // namespace

bool DecodeGif(TBytes data, TDecodedPicture& out, std::string& why) {
    out.Clear();
    TGifSource source{data, 0};
    int error = 0;
    std::unique_ptr<GifFileType, TGifCloser> gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif) {
        why = ErrorText(error);
        return false;
    }
    bool ok = false;
    try {
        ok = TGifDecoder(gif.get(), out).Run(why);
    } catch (const std::exception&) {
        why = "Out of memory";
    }
    if (!ok) out.Clear();
    return ok;
}

} // namespace vl::codecs
