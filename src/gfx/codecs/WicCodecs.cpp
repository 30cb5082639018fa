// PNG, JPEG, TIFF and GIF through the Windows Imaging Component. The imaging component only reads
// the bytes; sizes are checked before anything is allocated for pixels, and GIF frames are composed
// by the same code as on Linux.
#include "gfx/codecs/Codecs.h"
#include "gfx/codecs/GifCompose.h"

// the system headers need windows.h first
// clang-format off
#include <windows.h>
#include <wincodec.h>
// clang-format on

#include <cstring>
#include <string>
#include <vector>

namespace vl::codecs {

namespace {

// A COM pointer that releases what it holds.
template <class T> class TCom {
public:
    TCom() = default;
    // Releases on destruction, so every early return in the decoders drops the interfaces it had
    // acquired.
    ~TCom() { Reset(); }
    // Copying is deleted so that each held pointer is released once.
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;
    T* operator->() const { return FPointer; }
    T* Get() const { return FPointer; }
    // Returns the address for a COM out-parameter; the previous pointer is released first, so
    // filling the same holder twice does not leak the first object.
    T** Put() {
        Reset();
        return &FPointer;
    }
    void Reset() {
        if (FPointer) FPointer->Release();
        FPointer = nullptr;
    }

private:
    T* FPointer = nullptr;
};

// COM on the decoding thread, for as long as the thread lives, made on first use so that a menu
// without pictures never pays for it. The apartment model, which the shell wants on the same
// window thread; the factory works in either. A thread that has COM already keeps it as it is.
struct TComThread {
    HRESULT Result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // S_FALSE, returned when the thread already had the same apartment model, counts as success
    // and still needs the balancing CoUninitialize; a failure, such as a different model already
    // set, skips it.
    ~TComThread() {
        if (SUCCEEDED(Result)) CoUninitialize();
    }
};

IWICImagingFactory* Factory() {
    // Declared before the factory; function-local thread_local objects are destroyed in reverse
    // order of construction, so the factory is released before COM is uninitialized at thread
    // exit.
    thread_local TComThread com;
    thread_local TCom<IWICImagingFactory> factory;
    // A failed creation leaves the holder empty, so this call returns null and the next one tries
    // again.
    if (!factory.Get())
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Put()));
    return factory.Get();
}

// A decoder of the given container over the bytes, which must outlive it.
bool OpenDecoder(TBytes data, const GUID& container, TCom<IWICStream>& stream,
                 TCom<IWICBitmapDecoder>& decoder, std::string& why) {
    IWICImagingFactory* factory = Factory();
    if (!factory) {
        why = "The imaging component is not available";
        return false;
    }
    // InitializeFromMemory takes a DWORD size, so a larger buffer could not be described by the
    // cast below.
    if (data.size() > 0xFFFFFFFFu) {
        why = "Picture too large";
        return false;
    }
    // The caller owns both holders and declares the stream before the decoder, so the decoder is
    // released first; each step runs only if the one before it succeeded.
    if (FAILED(factory->CreateStream(stream.Put())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data.data()), DWORD(data.size()))) ||
        FAILED(factory->CreateDecoder(container, nullptr, decoder.Put())) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
        why = "The picture does not decode";
        return false;
    }
    return true;
}

// Fails when the size cannot be read or SizeAllowed refuses it; width and height are written only
// on success.
bool FrameSize(IWICBitmapSource* frame, int& width, int& height) {
    UINT w = 0, h = 0;
    if (FAILED(frame->GetSize(&w, &h)) || !SizeAllowed(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool DecodeStill(TBytes data, const GUID& container, Bitmap32& out, std::string& why) {
    // Reset first, so every failed return leaves out empty.
    out = Bitmap32();
    TCom<IWICStream> stream;
    TCom<IWICBitmapDecoder> decoder;
    if (!OpenDecoder(data, container, stream, decoder, why)) return false;
    TCom<IWICBitmapFrameDecode> frame;
    int width = 0, height = 0;
    if (FAILED(decoder->GetFrame(0, frame.Put())) || !FrameSize(frame.Get(), width, height)) {
        why = "Picture too large or without a size";
        return false;
    }
    // straight B, G, R, A, our pixel layout, converted through the factory, so that the imaging
    // library is loaded only when a picture needs it
    TCom<IWICFormatConverter> pixels;
    IWICImagingFactory* factory = Factory();
    if (!factory || FAILED(factory->CreateFormatConverter(pixels.Put())) ||
        FAILED(pixels->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                  WICBitmapDitherTypeNone, nullptr, 0.0,
                                  WICBitmapPaletteTypeCustom))) {
        why = "The picture's pixel format does not convert";
        return false;
    }
    // SetSize may throw on allocation; the exception becomes a false return, so callers see a
    // single failure path.
    try {
        out.SetSize(width, height);
    } catch (const std::exception&) {
        why = "Out of memory";
        return false;
    }
    // One buffer of stride * height bytes starting at row 0 is passed, which relies on the rows
    // lying back to back, width * 4 bytes apart; e.g. 100 x 50 gives a stride of 400 and 20000
    // bytes.
    const UINT stride = UINT(width) * 4;
    if (FAILED(pixels->CopyPixels(nullptr, stride, stride * UINT(height),
                                  reinterpret_cast<BYTE*>(out.Row(0))))) {
        why = "The picture's data is damaged";
        // Drops the half-filled pixels, so a failure never returns a partial picture.
        out = Bitmap32();
        return false;
    }
    return true;
}

// Opens the data as DecodeStill does but stops at the first frame's size, creating no converter
// and no pixel buffer; the failure text is discarded.
bool StillSize(TBytes data, const GUID& container, int& width, int& height) {
    TCom<IWICStream> stream;
    TCom<IWICBitmapDecoder> decoder;
    std::string why;
    if (!OpenDecoder(data, container, stream, decoder, why)) return false;
    TCom<IWICBitmapFrameDecode> frame;
    return SUCCEEDED(decoder->GetFrame(0, frame.Put())) && FrameSize(frame.Get(), width, height);
}

// A metadata item as an unsigned number; fallback when missing or of another type.
unsigned MetadataNumber(IWICMetadataQueryReader* reader, const wchar_t* name, unsigned fallback) {
    PROPVARIANT value;
    // Makes value VT_EMPTY, so the clear below is valid even when the query fails.
    PropVariantInit(&value);
    unsigned result = fallback;
    if (reader && SUCCEEDED(reader->GetMetadataByName(name, &value))) {
        switch (value.vt) {
        case VT_UI1:
            result = value.bVal;
            break;
        case VT_UI2:
            result = value.uiVal;
            break;
        case VT_UI4:
            result = value.ulVal;
            break;
        case VT_BOOL:
            // A VARIANT_BOOL is -1 for true, so it is mapped to 1 rather than cast.
            result = value.boolVal ? 1 : 0;
            break;
        default:
            break;
        }
    }
    // Frees whatever the query put in the variant, including values of types this function
    // ignores.
    PropVariantClear(&value);
    return result;
}

std::vector<uint8_t> MetadataBytes(IWICMetadataQueryReader* reader, const wchar_t* name) {
    PROPVARIANT value;
    PropVariantInit(&value);
    std::vector<uint8_t> bytes;
    // Only a vector of bytes is taken; any other type yields an empty vector, which the caller's
    // size checks then reject.
    if (reader && SUCCEEDED(reader->GetMetadataByName(name, &value)) &&
        value.vt == (VT_VECTOR | VT_UI1))
        bytes.assign(value.caub.pElems, value.caub.pElems + value.caub.cElems);
    PropVariantClear(&value);
    return bytes;
}

// The NETSCAPE (or ANIMEXTS) extension's repeat count; -1 when the file has none.
int LoopCount(IWICBitmapDecoder* decoder) {
    TCom<IWICMetadataQueryReader> reader;
    if (FAILED(decoder->GetMetadataQueryReader(reader.Put()))) return -1;
    // The identifier must be exactly these 11 bytes, with no terminator.
    std::vector<uint8_t> application = MetadataBytes(reader.Get(), L"/appext/Application");
    if (application.size() != 11 || (std::memcmp(application.data(), "NETSCAPE2.0", 11) != 0 &&
                                     std::memcmp(application.data(), "ANIMEXTS1.0", 11) != 0))
        return -1;
    // the sub-blocks with their length bytes: 3, 1, count low, count high
    std::vector<uint8_t> data = MetadataBytes(reader.Get(), L"/appext/Data");
    // e.g. 03 01 05 00 yields 5, and 03 01 00 00 yields 0, which GIF readers take as endless; data
    // that is shorter or laid out otherwise counts as no count.
    if (data.size() >= 4 && data[0] >= 3 && data[1] == 1) return data[2] | data[3] << 8;
    return -1;
}

bool ReadGifFrames(IWICBitmapDecoder* decoder, TGifComposer& composer, TDecodedPicture& out,
                   std::string& why) {
    UINT count = 0;
    // Zero frames is a failure, unlike a frame that breaks after good ones.
    if (FAILED(decoder->GetFrameCount(&count)) || count == 0) {
        why = "GIF without images";
        return false;
    }
    // A single palette object, refilled by each frame's CopyPalette.
    TCom<IWICPalette> palette;
    if (FAILED(Factory()->CreatePalette(palette.Put()))) {
        why = "The imaging component is not available";
        return false;
    }
    // Reused across frames, so its buffer grows only when a frame is larger than every frame
    // before it.
    std::vector<uint8_t> indices;
    for (UINT i = 0; i < count; ++i) {
        // A frame that breaks after good ones ends the animation there, as a browser shows it.
        auto ended = [&](const char* text) {
            // Returning true makes ReadGifFrames succeed with the frames composed so far and
            // leaves why untouched; only a failure before any frame exists reports text.
            if (!out.Frames.empty()) return true;
            why = text;
            return false;
        };
        TCom<IWICBitmapFrameDecode> frame;
        TCom<IWICMetadataQueryReader> meta;
        if (FAILED(decoder->GetFrame(i, frame.Put())) ||
            FAILED(frame->GetMetadataQueryReader(meta.Put())))
            return ended("The GIF's frame does not decode");
        // Composition works on palette indices, so a frame in any other pixel format is refused.
        WICPixelFormatGUID format{};
        if (FAILED(frame->GetPixelFormat(&format)) ||
            !IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed))
            return ended("The GIF's frame is not indexed");

        TGifFrameInfo info;
        // Missing items take the fallbacks, so a frame without a graphic control extension gets no
        // delay, unspecified disposal and no transparency index.
        info.Left = int(MetadataNumber(meta.Get(), L"/imgdesc/Left", 0));
        info.Top = int(MetadataNumber(meta.Get(), L"/imgdesc/Top", 0));
        UINT width = 0, height = 0;
        if (FAILED(frame->GetSize(&width, &height))) return ended("The GIF's frame has no size");
        // Clamped to 65536, so the int conversion cannot turn a huge UINT negative.
        info.Width = int(std::min<UINT>(width, 0x10000));
        info.Height = int(std::min<UINT>(height, 0x10000));
        info.Disposal = int(MetadataNumber(meta.Get(), L"/grctlext/Disposal", gdUnspecified));
        info.DelayCs = int(MetadataNumber(meta.Get(), L"/grctlext/Delay", 0));
        // Transparent is set only when the flag is nonzero; otherwise it keeps TGifFrameInfo's own
        // default.
        if (MetadataNumber(meta.Get(), L"/grctlext/TransparencyFlag", 0))
            info.Transparent =
                int(MetadataNumber(meta.Get(), L"/grctlext/TransparentColorIndex", 0));

        // Fail returns with the text Begin put in why; Full ends reading early as a success with
        // the frames so far; only Draw goes on to read this frame's pixels.
        switch (composer.Begin(info, why)) {
        case TGifComposer::TStart::Fail:
            return false;
        case TGifComposer::TStart::Full:
            return true;
        case TGifComposer::TStart::Draw:
            break;
        }

        uint32_t colors[256];
        UINT colorCount = 0;
        WICColor table[256] = {};
        // WICColor is 0xAARRGGBB. Alpha is forced opaque, and entries past the palette's length
        // become opaque black, as do all 256 when the palette cannot be read, so every index from
        // 0 to 255 has a color.
        if (FAILED(frame->CopyPalette(palette.Get())) ||
            FAILED(palette->GetColors(256, table, &colorCount)))
            colorCount = 0;
        for (UINT c = 0; c < 256; ++c)
            colors[c] = c < colorCount ? (table[c] | 0xFF000000u) : 0xFF000000u;

        // An 8bpp indexed frame has one byte per pixel, so the stride is the width and the buffer
        // is width * height bytes; e.g. a 10 x 4 frame needs 40 bytes.
        indices.resize(size_t(info.Width) * size_t(info.Height));
        if (FAILED(
                frame->CopyPixels(nullptr, UINT(info.Width), UINT(indices.size()), indices.data())))
            return ended("The GIF's data is damaged");
        // Row numbers are frame-local; the composer was given Left and Top in Begin.
        for (int row = 0; row < info.Height; ++row)
            composer.PutRow(row, indices.data() + size_t(row) * size_t(info.Width), colors);
        composer.End();
    }
    return true;
}

} // namespace

bool DecodePng(TBytes data, Bitmap32& out, std::string& why) {
    return DecodeStill(data, GUID_ContainerFormatPng, out, why);
}

bool DecodeJpeg(TBytes data, Bitmap32& out, std::string& why) {
    return DecodeStill(data, GUID_ContainerFormatJpeg, out, why);
}

bool DecodeTiff(TBytes data, Bitmap32& out, std::string& why) {
    return DecodeStill(data, GUID_ContainerFormatTiff, out, why);
}

bool PngSize(TBytes data, int& width, int& height) {
    return StillSize(data, GUID_ContainerFormatPng, width, height);
}

bool JpegSize(TBytes data, int& width, int& height) {
    return StillSize(data, GUID_ContainerFormatJpeg, width, height);
}

bool TiffSize(TBytes data, int& width, int& height) {
    return StillSize(data, GUID_ContainerFormatTiff, width, height);
}

bool DecodeGif(TBytes data, TDecodedPicture& out, std::string& why) {
    // Cleared here and again on any failure, so out holds either a whole result or nothing.
    out.Clear();
    int screenWidth = 0, screenHeight = 0;
    // The logical screen size read here is what the composer is built with.
    if (!GifSize(data, screenWidth, screenHeight)) {
        why = "Not a GIF file, or too large";
        return false;
    }
    TCom<IWICStream> stream;
    TCom<IWICBitmapDecoder> decoder;
    if (!OpenDecoder(data, GUID_ContainerFormatGif, stream, decoder, why)) return false;
    bool ok = false;
    // The composer is built inside the try, so an allocation failure in its construction or while
    // composing becomes Out of memory.
    try {
        TGifComposer composer(out, screenWidth, screenHeight);
        ok = ReadGifFrames(decoder.Get(), composer, out, why);
        // Read only after the frames succeeded; -1 stands for a file without the extension.
        if (ok) out.LoopCount = LoopCount(decoder.Get());
    } catch (const std::exception&) {
        why = "Out of memory";
        ok = false;
    }
    if (!ok) out.Clear();
    return ok;
}

} // namespace vl::codecs

namespace vl {

bool EncodePng(const Bitmap32& image, std::vector<uint8_t>& out) {
    out.clear();
    // An empty image writes nothing and fails.
    if (image.Empty()) return false;
    IWICImagingFactory* factory = codecs::Factory();
    if (!factory) return false;
    codecs::TCom<IStream> memory;
    // TRUE lets the stream free its growable global memory block when the stream is released.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.Put()))) return false;
    codecs::TCom<IWICBitmapEncoder> encoder;
    codecs::TCom<IWICBitmapFrameEncode> frame;
    // SetPixelFormat may replace the requested format with the closest one the encoder supports;
    // the check after it fails rather than writing BGRA bytes under another format.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = UINT(image.Width()) * 4;
    // The chain stops at the first failure; both the frame and the encoder must be committed
    // before the stream holds the whole file.
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put())) ||
        FAILED(encoder->Initialize(memory.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Put(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(UINT(image.Width()), UINT(image.Height()))) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) ||
        FAILED(frame->WritePixels(UINT(image.Height()), stride, stride * UINT(image.Height()),
                                  reinterpret_cast<BYTE*>(const_cast<uint32_t*>(image.Row(0))))) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    HGLOBAL global = nullptr;
    if (FAILED(GetHGlobalFromStream(memory.Get(), &global))) return false;
    STATSTG stat{};
    // The memory block may be larger than what was written, so the stream's own size bounds the
    // copy.
    if (FAILED(memory->Stat(&stat, STATFLAG_NONAME))) return false;
    const void* bytes = GlobalLock(global);
    if (!bytes) return false;
    auto* begin = static_cast<const uint8_t*>(bytes);
    out.assign(begin, begin + stat.cbSize.QuadPart);
    GlobalUnlock(global);
    return true;
}

bool EncodePngQuickly(const Bitmap32& image, std::vector<uint8_t>& out) {
    // Takes the same route as EncodePng.
    return EncodePng(image, out);
}

} // namespace vl
