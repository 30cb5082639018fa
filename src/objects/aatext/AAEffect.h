#pragma once

// The settings of a text effect: transparency, blur, outline, spray, noise, rotation, mirrors,
// a drop shadow, a colour gradient and a picture texture. Every setter stores the value and
// notifies only when it differs; Assign copies without notifying.

#include "gfx/Bitmap32.h"
#include "gfx/Pictures.h"
#include "model/Picture.h"
#include "model/Primitives.h"
#include "model/TextEffect.h"
#include "objects/aatext/AATypes.h"

#include <functional>

namespace vl {

// A settings object that reports its changes through OnChanged. Owners hand their sub-objects
// their own ChildChanged, so that a change anywhere below reaches the top.
class TNotifyClass {
public:
    using TNotifyEvent = std::function<void(TNotifyClass& sender)>;

    explicit TNotifyClass(TNotifyClass* owner = nullptr) : FOwner(owner) {}
    TNotifyClass(const TNotifyClass&) = delete;
    TNotifyClass& operator=(const TNotifyClass&) = delete;
    virtual ~TNotifyClass() = default;

    TNotifyClass* Owner() const { return FOwner; }
    const TNotifyEvent& OnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent handler) { FOnChanged = std::move(handler); }

protected:
    // The change notification: calls OnChanged when set.
    virtual void Change();
    // A sub-object changed: by default this object changed.
    virtual void ChildChanged(TNotifyClass& child);

    template <class T> void SetField(T& field, T value) {
        if (field == value) return;
        field = value;
        Change();
    }

private:
    TNotifyEvent FOnChanged;
    TNotifyClass* FOwner;
};

// A group of settings that can be switched off: while disabled its changes do not notify, so
// nothing is redrawn for settings that do not show. Switching it on or off always notifies.
// Standing alone, a group keeps its settings itself; an effect's group works on its part of the
// effect's record.
template <class D> class TEnabledClass : public TNotifyClass {
public:
    explicit TEnabledClass(TNotifyClass* owner = nullptr, D* data = nullptr)
        : TNotifyClass(owner), FData(data ? data : &FOwn) {}

    const D& Data() const { return *FData; }
    bool Enabled() const { return FData->Enabled; }
    void SetEnabled(bool value) {
        if (FData->Enabled == value) return;
        FData->Enabled = value;
        TNotifyClass::Change(); // switching off must be heard too
    }

protected:
    void Change() override {
        if (FData->Enabled) TNotifyClass::Change();
    }

    D FOwn;
    D* FData;
};

class TAAShadow : public TEnabledClass<TAAShadowData> {
public:
    using TEnabledClass::TEnabledClass;
    void Assign(const TAAShadow& source) { *FData = source.Data(); }

    int Blur() const { return FData->Blur; }   // 0..100
    int Alpha() const { return FData->Alpha; } // 0..100, of the effect's alpha
    TColor Color() const { return FData->Color; }
    int OffsetX() const { return FData->OffsetX; } // −20..20
    int OffsetY() const { return FData->OffsetY; } // −20..20
    void SetBlur(int value) { SetField(FData->Blur, uint8_t(kBlurRange.Clamp(value))); }
    void SetAlpha(int value) { SetField(FData->Alpha, uint8_t(kAlphaRange.Clamp(value))); }
    void SetColor(TColor value) { SetField(FData->Color, value); }
    void SetOffsetX(int value) { SetField(FData->OffsetX, int8_t(kOffsetRange.Clamp(value))); }
    void SetOffsetY(int value) { SetField(FData->OffsetY, int8_t(kOffsetRange.Clamp(value))); }
};

class TAAGradual : public TEnabledClass<TAAGradualData> {
public:
    using TEnabledClass::TEnabledClass;
    void Assign(const TAAGradual& source) { *FData = source.Data(); }

    TGradualStyle Style() const { return FData->Style; }
    TColor StartColor() const { return FData->StartColor; }
    TColor EndColor() const { return FData->EndColor; }
    // A style beyond the last becomes gsLeftToRight.
    void SetStyle(TGradualStyle value);
    void SetStartColor(TColor value) { SetField(FData->StartColor, value); }
    void SetEndColor(TColor value) { SetField(FData->EndColor, value); }
};

// The picture is kept encoded, as stored, and decoded once when it is first drawn.
class TAATexture : public TEnabledClass<TAATextureData> {
public:
    using TEnabledClass::TEnabledClass;
    void Assign(const TAATextureData& data);
    void Assign(const TAATexture& source) { Assign(source.Data()); }

    const TPicture& Picture() const { return FData->Picture; }
    TTextureMode Mode() const { return FData->Mode; }
    // A different picture counts as a change of the texture.
    void SetPicture(const TPicture& value);
    // A mode beyond the last becomes tmTiled.
    void SetMode(TTextureMode value);

    // The picture's first frame; empty when it does not decode.
    const Bitmap32& Image() const;
    bool IsIcon() const;

private:
    mutable TDecodedPicture FDecoded;
    mutable bool FDecodedValid = false;
};

class TAAEffect : public TNotifyClass {
public:
    explicit TAAEffect(TNotifyClass* owner = nullptr);

    // The settings as stored.
    const TAAEffectData& Data() const { return FData; }
    // Copies every setting; no notification.
    void Assign(const TAAEffectData& data);
    void Assign(const TAAEffect& source) { Assign(source.Data()); }

    int Alpha() const { return FData.Alpha; } // 0..100
    int Blur() const { return FData.Blur; }   // 0..100
    bool Outline() const { return FData.Outline; }
    int Noise() const { return FData.Noise; } // 0..255
    int Spray() const { return FData.Spray; } // 0..100
    int Angle() const { return FData.Angle; } // −360..360 degrees, counter-clockwise
    bool HorzMirror() const { return FData.HorzMirror; }
    bool VertMirror() const { return FData.VertMirror; }
    void SetAlpha(int value) { SetField(FData.Alpha, uint8_t(kAlphaRange.Clamp(value))); }
    void SetBlur(int value) { SetField(FData.Blur, uint8_t(kBlurRange.Clamp(value))); }
    void SetOutline(bool value) { SetField(FData.Outline, value); }
    void SetNoise(int value) { SetField(FData.Noise, uint8_t(kNoiseRange.Clamp(value))); }
    void SetSpray(int value) { SetField(FData.Spray, uint8_t(kSprayRange.Clamp(value))); }
    void SetAngle(int value) { SetField(FData.Angle, int16_t(kAngleRange.Clamp(value))); }
    void SetHorzMirror(bool value) { SetField(FData.HorzMirror, value); }
    void SetVertMirror(bool value) { SetField(FData.VertMirror, value); }

    // The owned groups; their changes notify this effect's OnChanged.
    TAAGradual& Gradual() { return FGradual; }
    TAAShadow& Shadow() { return FShadow; }
    TAATexture& Texture() { return FTexture; }
    const TAAGradual& Gradual() const { return FGradual; }
    const TAAShadow& Shadow() const { return FShadow; }
    const TAATexture& Texture() const { return FTexture; }
    // Copy into the owned group and always notify.
    void SetGradual(const TAAGradual& value);
    void SetShadow(const TAAShadow& value);
    void SetTexture(const TAATexture& value);

private:
    TAAEffectData FData;
    TAAGradual FGradual{this, &FData.Gradual};
    TAAShadow FShadow{this, &FData.Shadow};
    TAATexture FTexture{this, &FData.Texture};
};

// The stored form of an effect (model/TextEffect.h) and the engine's effect meet here, so that
// the model knows nothing of the engine.

// The effect's fields as stored.
inline TAAEffectData EffectData(const TAAEffect& effect) { return effect.Data(); }

// Applies stored fields through the setters, in their stored order, as reading a project does:
// values are clamped to their types and the effect notifies as if they were edited one by one.
// Keep the stored record for writing back: a clamped value no longer holds the stored bytes.
void ApplyEffectData(const TAAEffectData& data, TAAEffect& effect);

} // namespace vl
