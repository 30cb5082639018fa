#include "objects/aatext/AAEffect.h"
#include "objects/aatext/AAEffectIni.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vl {
namespace {

// An effect that counts the notifications reaching its owner.
struct Counted {
    TAAEffect effect;
    int count = 0;
    Counted() {
        effect.SetOnChanged([this](TNotifyClass& sender) {
            EXPECT_EQ(&sender, &effect);
            ++count;
        });
    }
    int Take() { return std::exchange(count, 0); }
};

TPicture SomePicture(uint8_t variant) {
    TPicture p;
    p.Kind = kPicturePng;
    p.Data = {0x89, 'P', 'N', 'G', variant};
    return p;
}

TEST(AAEffectDefaults, AsTheStoredDefaults) {
    TAAEffect e;
    EXPECT_EQ(EffectData(e), TAAEffectData{});
    EXPECT_EQ(e.Alpha(), 100);
    EXPECT_EQ(e.Blur(), 0);
    EXPECT_EQ(e.Shadow().Blur(), 80);
    EXPECT_EQ(e.Shadow().Alpha(), 70);
    EXPECT_EQ(e.Shadow().Color(), 0x444444);
    EXPECT_EQ(e.Shadow().OffsetX(), 2);
    EXPECT_EQ(e.Shadow().OffsetY(), 2);
    EXPECT_FALSE(e.Shadow().Enabled());
    EXPECT_EQ(e.Gradual().Style(), gsLeftToRight);
    EXPECT_EQ(e.Gradual().StartColor(), 0xFFFFFF);
    EXPECT_EQ(e.Gradual().EndColor(), 0x000000);
    EXPECT_FALSE(e.Gradual().Enabled());
    EXPECT_EQ(e.Texture().Mode(), tmTiled);
    EXPECT_TRUE(e.Texture().Picture().Empty());
    EXPECT_FALSE(e.Texture().Enabled());
    EXPECT_EQ(e.Shadow().Owner(), &e);
    EXPECT_EQ(e.Owner(), nullptr);
}

struct Edit {
    const char* name;
    std::function<void(TAAEffect&)> apply;
    int notifications;
};

void RunEdits(const std::vector<Edit>& edits) {
    Counted c;
    for (const Edit& edit : edits) {
        edit.apply(c.effect);
        EXPECT_EQ(c.Take(), edit.notifications) << edit.name;
    }
}

TEST(AAEffectNotify, OnlyWhenAValueChanges) {
    RunEdits({
        {"alpha", [](TAAEffect& e) { e.SetAlpha(50); }, 1},
        {"same alpha", [](TAAEffect& e) { e.SetAlpha(50); }, 0},
        {"alpha beyond the range", [](TAAEffect& e) { e.SetAlpha(150); }, 1},
        {"clamped to what it holds", [](TAAEffect& e) { e.SetAlpha(120); }, 0},
        {"blur", [](TAAEffect& e) { e.SetBlur(10); }, 1},
        {"outline", [](TAAEffect& e) { e.SetOutline(true); }, 1},
        {"same outline", [](TAAEffect& e) { e.SetOutline(true); }, 0},
        {"noise", [](TAAEffect& e) { e.SetNoise(30); }, 1},
        {"spray", [](TAAEffect& e) { e.SetSpray(3); }, 1},
        {"angle", [](TAAEffect& e) { e.SetAngle(-45); }, 1},
        {"angle beyond the range", [](TAAEffect& e) { e.SetAngle(400); }, 1},
        {"the same after clamping", [](TAAEffect& e) { e.SetAngle(360); }, 0},
        {"horizontal mirror", [](TAAEffect& e) { e.SetHorzMirror(true); }, 1},
        {"vertical mirror", [](TAAEffect& e) { e.SetVertMirror(true); }, 1},
        {"vertical mirror off", [](TAAEffect& e) { e.SetVertMirror(false); }, 1},
    });
}

TEST(AAEffectNotify, ADisabledGroupIsQuietUntilSwitched) {
    RunEdits({
        // the shadow is off: its settings change silently
        {"shadow blur while off", [](TAAEffect& e) { e.Shadow().SetBlur(10); }, 0},
        {"shadow colour while off", [](TAAEffect& e) { e.Shadow().SetColor(0xFF); }, 0},
        {"shadow on", [](TAAEffect& e) { e.Shadow().SetEnabled(true); }, 1},
        {"shadow on again", [](TAAEffect& e) { e.Shadow().SetEnabled(true); }, 0},
        {"shadow blur while on", [](TAAEffect& e) { e.Shadow().SetBlur(20); }, 1},
        {"same shadow blur", [](TAAEffect& e) { e.Shadow().SetBlur(20); }, 0},
        {"shadow offset", [](TAAEffect& e) { e.Shadow().SetOffsetX(-3); }, 1},
        {"shadow off", [](TAAEffect& e) { e.Shadow().SetEnabled(false); }, 1},
        {"gradient style while off", [](TAAEffect& e) { e.Gradual().SetStyle(gsCenterToTB); }, 0},
        {"gradient on", [](TAAEffect& e) { e.Gradual().SetEnabled(true); }, 1},
        {"gradient start", [](TAAEffect& e) { e.Gradual().SetStartColor(0x123456); }, 1},
        {"texture picture while off", [](TAAEffect& e) { e.Texture().SetPicture(SomePicture(1)); },
         0},
        {"texture on", [](TAAEffect& e) { e.Texture().SetEnabled(true); }, 1},
        {"another picture", [](TAAEffect& e) { e.Texture().SetPicture(SomePicture(2)); }, 1},
        {"the same picture", [](TAAEffect& e) { e.Texture().SetPicture(SomePicture(2)); }, 0},
        {"texture mode", [](TAAEffect& e) { e.Texture().SetMode(tmCenter); }, 1},
    });
}

TEST(AAEffectNotify, SettingAGroupCopiesAndAlwaysNotifies) {
    Counted c;
    TAAShadow shadow;
    shadow.SetOffsetX(-7);
    shadow.SetEnabled(true);
    c.effect.SetShadow(shadow);
    EXPECT_EQ(c.Take(), 1);
    EXPECT_EQ(c.effect.Shadow().OffsetX(), -7);
    EXPECT_TRUE(c.effect.Shadow().Enabled());
    c.effect.SetShadow(shadow); // equal, and yet
    EXPECT_EQ(c.Take(), 1);

    TAAGradual gradual;
    gradual.SetStyle(gsBottomToTop);
    c.effect.SetGradual(gradual);
    EXPECT_EQ(c.Take(), 1);
    EXPECT_EQ(c.effect.Gradual().Style(), gsBottomToTop);

    TAATexture texture;
    texture.SetPicture(SomePicture(4));
    c.effect.SetTexture(texture);
    EXPECT_EQ(c.Take(), 1);
    EXPECT_EQ(c.effect.Texture().Picture(), SomePicture(4));
}

TEST(AAEffectNotify, AssignCopiesEverythingSilently) {
    TAAEffect source;
    TAAEffectData data;
    data.Alpha = 40;
    data.Blur = 7;
    data.Outline = true;
    data.Noise = 9;
    data.Spray = 11;
    data.Angle = -90;
    data.HorzMirror = true;
    data.VertMirror = true;
    data.Gradual = {true, gsCenterToLR, 0x010203, 0x040506};
    data.Shadow = {true, 5, 60, 0x0A0B0C, -4, 6};
    data.Texture.Enabled = true;
    data.Texture.Mode = tmStretched;
    data.Texture.Picture = SomePicture(3);
    ApplyEffectData(data, source);

    Counted c;
    c.effect.Assign(source);
    EXPECT_EQ(c.Take(), 0);
    EXPECT_EQ(EffectData(c.effect), data);
}

TEST(AAEffectClamp, SettersStoreWhatTheirTypeHolds) {
    struct Case {
        const char* name;
        std::function<void(TAAEffect&, int)> set;
        std::function<int(const TAAEffect&)> get;
        int value, stored;
    };
    auto alpha = [](TAAEffect& e, int v) { e.SetAlpha(v); };
    auto getAlpha = [](const TAAEffect& e) { return e.Alpha(); };
    auto blur = [](TAAEffect& e, int v) { e.SetBlur(v); };
    auto getBlur = [](const TAAEffect& e) { return e.Blur(); };
    auto spray = [](TAAEffect& e, int v) { e.SetSpray(v); };
    auto getSpray = [](const TAAEffect& e) { return e.Spray(); };
    auto noise = [](TAAEffect& e, int v) { e.SetNoise(v); };
    auto getNoise = [](const TAAEffect& e) { return e.Noise(); };
    auto angle = [](TAAEffect& e, int v) { e.SetAngle(v); };
    auto getAngle = [](const TAAEffect& e) { return e.Angle(); };
    auto offX = [](TAAEffect& e, int v) { e.Shadow().SetOffsetX(v); };
    auto getOffX = [](const TAAEffect& e) { return e.Shadow().OffsetX(); };
    auto offY = [](TAAEffect& e, int v) { e.Shadow().SetOffsetY(v); };
    auto getOffY = [](const TAAEffect& e) { return e.Shadow().OffsetY(); };
    auto sAlpha = [](TAAEffect& e, int v) { e.Shadow().SetAlpha(v); };
    auto getSAlpha = [](const TAAEffect& e) { return e.Shadow().Alpha(); };
    auto sBlur = [](TAAEffect& e, int v) { e.Shadow().SetBlur(v); };
    auto getSBlur = [](const TAAEffect& e) { return e.Shadow().Blur(); };
    const Case cases[] = {
        {"alpha", alpha, getAlpha, 150, 100},        {"alpha", alpha, getAlpha, -5, 0},
        {"alpha", alpha, getAlpha, 37, 37},          {"blur", blur, getBlur, 101, 100},
        {"spray", spray, getSpray, 250, 100},        {"noise", noise, getNoise, 300, 255},
        {"noise", noise, getNoise, -1, 0},           {"angle", angle, getAngle, 361, 360},
        {"angle", angle, getAngle, -1000, -360},     {"angle", angle, getAngle, -359, -359},
        {"offset x", offX, getOffX, -25, -20},       {"offset y", offY, getOffY, 21, 20},
        {"offset y", offY, getOffY, -20, -20},       {"shadow alpha", sAlpha, getSAlpha, 255, 100},
        {"shadow blur", sBlur, getSBlur, 1000, 100},
    };
    for (const Case& c : cases) {
        TAAEffect e;
        c.set(e, c.value);
        EXPECT_EQ(c.get(e), c.stored) << c.name << " " << c.value;
    }
    TAAEffect e;
    e.Gradual().SetStyle(TGradualStyle(9));
    EXPECT_EQ(e.Gradual().Style(), gsLeftToRight);
    e.Texture().SetMode(TTextureMode(7));
    EXPECT_EQ(e.Texture().Mode(), tmTiled);
}

TEST(AAEffectData, RoundTripsThroughTheSetters) {
    TAAEffectData data;
    data.Alpha = 55;
    data.Angle = 270;
    data.Blur = 33;
    data.Noise = 200;
    data.Spray = 4;
    data.Outline = true;
    data.Gradual = {true, gsCenterToTB, 0x0000FF, 0x00FF00};
    data.Shadow = {true, 0, 45, 0x202020, -20, 20};
    data.Texture.Enabled = true;
    data.Texture.Mode = tmNormal;
    data.Texture.Picture = SomePicture(8);
    TAAEffect e;
    ApplyEffectData(data, e);
    EXPECT_EQ(EffectData(e), data);

    // stored values beyond a field's type are clamped
    data.Alpha = 200;
    data.Angle = -2000;
    data.Shadow.OffsetX = 100;
    data.Gradual.Style = TGradualStyle(6);
    data.Texture.Mode = TTextureMode(4);
    ApplyEffectData(data, e);
    EXPECT_EQ(e.Alpha(), 100);
    EXPECT_EQ(e.Angle(), -360);
    EXPECT_EQ(e.Shadow().OffsetX(), 20);
    EXPECT_EQ(e.Gradual().Style(), gsLeftToRight);
    EXPECT_EQ(e.Texture().Mode(), tmTiled);
}

TEST(AAEffectData, ReadingNotifiesAsEditingInTheStoredOrder) {
    // The shadow's alpha comes before its Enabled flag and the offsets after it: with the
    // shadow off, the alpha changes silently, then enabling and the new offset notify.
    Counted c;
    TAAEffectData data;
    data.Shadow.Alpha = 50;
    data.Shadow.Enabled = true;
    data.Shadow.OffsetX = 5;
    ApplyEffectData(data, c.effect);
    EXPECT_EQ(c.Take(), 2);
    // the gradient's Enabled comes first: once off, its colours change silently
    data = EffectData(c.effect);
    data.Gradual.StartColor = 0x111111;
    data.Gradual.EndColor = 0x222222;
    ApplyEffectData(data, c.effect);
    EXPECT_EQ(c.Take(), 0);
    // nothing differs: nothing is heard
    ApplyEffectData(data, c.effect);
    EXPECT_EQ(c.Take(), 0);
}

TEST(AAEffectIni, SavesTheKeysInOrder) {
    TIniFile ini;
    TAAEffect e;
    e.SetAngle(-30);
    e.Shadow().SetOffsetY(-4);
    e.Gradual().SetStyle(gsCenterToLR);
    SaveEffectToIni(e, ini, "Effect");
    EXPECT_EQ(ini.ReadSection("Effect"),
              (std::vector<std::string>{
                  "Alpha",           "Blur",          "Noise",      "Spray",
                  "Angle",           "Outline",       "HorzMirror", "VertMirror",
                  "Shadow",          "ShadowAlpha",   "ShadowBlur", "ShadowColor",
                  "ShadowOffsetX",   "ShadowOffsetY", "Gradual",    "GradualStartColor",
                  "GradualEndColor", "GradualStyle",  "Texture",    "TextureMode"}));
    EXPECT_EQ(ini.ReadInteger("Effect", "Angle", 0), -30);
    EXPECT_EQ(ini.ReadInteger("Effect", "ShadowOffsetY", 0), -4);
    EXPECT_EQ(ini.ReadInteger("Effect", "ShadowColor", 0), 0x444444);
    EXPECT_EQ(ini.ReadInteger("Effect", "GradualStyle", 0), gsCenterToLR);

    TAAEffect back;
    LoadEffectFromIni(back, ini, "Effect");
    EXPECT_EQ(EffectData(back), EffectData(e));
}

TEST(AAEffectIni, LoadingClampsKeepsMissingKeysAndIsSilent) {
    TIniFile ini;
    ini.SetText("[E]\n"
                "GradualStyle=9\n"
                "TextureMode=7\n"
                "Alpha=250\n"
                "ShadowOffsetX=-99\n"
                "Shadow=1\n"
                "Angle=abc\n");
    Counted c;
    c.effect.SetBlur(12);
    c.effect.SetAngle(15);
    c.effect.Gradual().SetStyle(gsBottomToTop);
    c.effect.Texture().SetMode(tmCenter);
    c.Take();
    LoadEffectFromIni(c.effect, ini, "E");
    EXPECT_EQ(c.Take(), 0);
    EXPECT_EQ(c.effect.Gradual().Style(), gsLeftToRight);
    EXPECT_EQ(c.effect.Texture().Mode(), tmTiled);
    EXPECT_EQ(c.effect.Alpha(), 100);
    EXPECT_EQ(c.effect.Shadow().OffsetX(), -20);
    EXPECT_TRUE(c.effect.Shadow().Enabled());
    EXPECT_EQ(c.effect.Blur(), 12);  // missing
    EXPECT_EQ(c.effect.Angle(), 15); // not a number: the current value
    EXPECT_EQ(c.effect.Shadow().OffsetY(), 2);

    // the texture picture is not part of the INI form
    c.effect.Texture().SetPicture(SomePicture(5));
    TIniFile other;
    SaveEffectToIni(c.effect, other, "E");
    TAAEffect back;
    LoadEffectFromIni(back, other, "E");
    EXPECT_TRUE(back.Texture().Picture().Empty());
}

TEST(AATextureImage, DecodesOnceAndFollowsThePicture) {
    TAATexture texture;
    EXPECT_TRUE(texture.Image().Empty());
    Bitmap32 b(3, 2, 0xFF112233);
    TPicture p;
    p.Kind = kPicturePng;
    ASSERT_TRUE(EncodePng(b, p.Data));
    texture.SetPicture(p);
    EXPECT_EQ(texture.Image(), b);
    EXPECT_FALSE(texture.IsIcon());
    texture.SetPicture(SomePicture(1)); // not a real PNG
    EXPECT_TRUE(texture.Image().Empty());
    TAATexture copy;
    texture.SetPicture(p);
    copy.Assign(texture);
    EXPECT_EQ(copy.Image(), b);
}

} // namespace
} // namespace vl
