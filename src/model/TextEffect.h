#pragma once

#include "model/Picture.h"
#include "model/Primitives.h"
#include "model/Stream.h"

#include <cstdint>

namespace vl {

enum TGradualStyle : uint8_t {
    gsLeftToRight,
    gsRightToLeft,
    gsTopToBottom,
    gsBottomToTop,
    gsCenterToLR,
    gsCenterToTB
};

enum TTextureMode : uint8_t { tmTiled, tmStretched, tmCenter, tmNormal };

extern const char* const kGradualStyleNames[6];
extern const char* const kTextureModeNames[4];

// The stored settings of a text effect, with the value types of the text engine, which keeps
// its settings in this record. Fields() lists them in stream order (see KindRecords.h); the
// groups are stored without a version of their own.
struct TAAShadowData {
    bool Enabled = false;
    uint8_t Blur = 80;
    uint8_t Alpha = 70;
    TColor Color = 0x444444;
    int8_t OffsetX = 2;
    int8_t OffsetY = 2;
    bool operator==(const TAAShadowData&) const = default;

    template <class V> void Fields(V& v) {
        v.ByteAsInt32("Alpha", Alpha);
        v.ByteAsInt32("Blur", Blur);
        v.Color("Color", Color);
        v.Bool("Enabled", Enabled);
        v.Int8AsInt32("OffsetX", OffsetX);
        v.Int8AsInt32("OffsetY", OffsetY);
    }
};

struct TAAGradualData {
    bool Enabled = false;
    TGradualStyle Style = gsLeftToRight;
    TColor StartColor = 0xFFFFFF;
    TColor EndColor = 0x000000;
    bool operator==(const TAAGradualData&) const = default;

    template <class V> void Fields(V& v) {
        v.Bool("Enabled", Enabled);
        v.Color("EndColor", EndColor);
        v.Color("StartColor", StartColor);
        v.Enum("Style", Style, kGradualStyleNames);
    }
};

struct TAATextureData {
    bool Enabled = false;
    TTextureMode Mode = tmTiled;
    TPicture Picture;
    bool operator==(const TAATextureData&) const = default;

    template <class V> void Fields(V& v) {
        v.Bool("Enabled", Enabled);
        v.Enum("Mode", Mode, kTextureModeNames);
        v.Picture("Picture", Picture);
    }
};

struct TAAEffectData {
    uint8_t Alpha = 100;
    uint8_t Blur = 0;
    TAAGradualData Gradual;
    TAAShadowData Shadow;
    TAATextureData Texture;
    bool Outline = false;
    uint8_t Noise = 0;
    uint8_t Spray = 0;
    int16_t Angle = 0;
    bool HorzMirror = false;
    bool VertMirror = false;
    bool operator==(const TAAEffectData&) const = default;

    template <class V> void Fields(V& v) {
        v.ByteAsInt32("Alpha", Alpha);
        v.Int16AsInt32("Angle", Angle);
        v.ByteAsInt32("Blur", Blur);
        v.Bool("HorzMirror", HorzMirror);
        v.ByteAsInt32("Noise", Noise);
        v.Bool("Outline", Outline);
        v.ByteAsInt32("Spray", Spray);
        v.Bool("VertMirror", VertMirror);
        v.Group("Gradual", Gradual);
        v.Group("Shadow", Shadow);
        v.Group("Texture", Texture);
    }
};

// No version field; int32 fields carry byte values (zero- or sign-extended as their type).
bool WriteTextEffect(TStream& stream, const TAAEffectData& effect);
bool ReadTextEffect(TStream& stream, TAAEffectData& effect);

} // namespace vl
