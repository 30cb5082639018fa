#include "objects/aatext/AAEffectIni.h"

#include "model/RecordStream.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vl {

namespace {

// The order in which a new section lists the keys.
constexpr std::string_view kKeyOrder[] = {
    "Alpha",           "Blur",          "Noise",      "Spray",
    "Angle",           "Outline",       "HorzMirror", "VertMirror",
    "Shadow",          "ShadowAlpha",   "ShadowBlur", "ShadowColor",
    "ShadowOffsetX",   "ShadowOffsetY", "Gradual",    "GradualStartColor",
    "GradualEndColor", "GradualStyle",  "Texture",    "TextureMode"};

// The setters' ranges, by field name (a shadow's alpha and blur as the effect's).
TValueRange RangeOf(std::string_view field) {
    if (field == "Alpha") return kAlphaRange;
    if (field == "Blur") return kBlurRange;
    if (field == "Spray") return kSprayRange;
    if (field == "Noise") return kNoiseRange;
    if (field == "Angle") return kAngleRange;
    return kOffsetRange;
}

// Walks the effect's field list with each field's key.
template <class Self> class TIniKeys {
public:
    template <class R> void Group(const char* name, R& group) {
        FGroup = name;
        group.Fields(static_cast<Self&>(*this));
        FGroup.clear();
    }
    void Picture(const char*, const TPicture&) {} // not part of the INI form

protected:
    std::string Key(std::string_view field) const {
        if (FGroup.empty()) return std::string(field);
        return field == "Enabled" ? FGroup : FGroup + std::string(field);
    }

private:
    std::string FGroup;
};

class TIniLoader : public TIniKeys<TIniLoader> {
public:
    TIniLoader(const TIniFile& ini, std::string_view section) : Ini(ini), Section(section) {}
    void Bool(const char* n, bool& v) { v = Ini.ReadBool(Section, Key(n), v); }
    void Color(const char* n, TColor& v) { v = Ini.ReadInteger(Section, Key(n), v); }
    void ByteAsInt32(const char* n, uint8_t& v) { v = uint8_t(Clamped(n, v)); }
    void Int8AsInt32(const char* n, int8_t& v) { v = int8_t(Clamped(n, v)); }
    void Int16AsInt32(const char* n, int16_t& v) { v = int16_t(Clamped(n, v)); }
    template <class E> void Enum(const char* n, E& v, std::span<const char* const> names) {
        int value = Ini.ReadInteger(Section, Key(n), v);
        v = value >= 0 && size_t(value) < names.size() ? E(value) : E(0);
    }

private:
    int Clamped(const char* n, int current) const {
        return RangeOf(n).Clamp(Ini.ReadInteger(Section, Key(n), current));
    }
    const TIniFile& Ini;
    std::string_view Section;
};

// Collects the keys and values; Save() writes them in the INI's order.
class TIniSaver : public TIniKeys<TIniSaver> {
public:
    void Bool(const char* n, bool v) { Values.push_back({Key(n), v, true}); }
    void Color(const char* n, TColor v) { Integer(n, v); }
    void ByteAsInt32(const char* n, uint8_t v) { Integer(n, v); }
    void Int8AsInt32(const char* n, int8_t v) { Integer(n, v); }
    void Int16AsInt32(const char* n, int16_t v) { Integer(n, v); }
    void Enum(const char* n, uint8_t v, std::span<const char* const>) { Integer(n, v); }

    void Save(TIniFile& ini, std::string_view section) const {
        for (std::string_view key : kKeyOrder) {
            auto at = std::find_if(Values.begin(), Values.end(),
                                   [&](const TValue& v) { return v.Key == key; });
            if (at == Values.end()) continue;
            if (at->IsBool)
                ini.WriteBool(section, key, at->Value != 0);
            else
                ini.WriteInteger(section, key, at->Value);
        }
    }

private:
    struct TValue {
        std::string Key;
        int Value;
        bool IsBool;
    };
    void Integer(const char* n, int v) { Values.push_back({Key(n), v, false}); }
    std::vector<TValue> Values;
};

} // namespace

void LoadEffectFromIni(TAAEffect& effect, const TIniFile& ini, std::string_view section) {
    TAAEffectData data = effect.Data();
    TIniLoader loader(ini, section);
    data.Fields(loader);
    effect.Assign(data);
}

void SaveEffectToIni(const TAAEffect& effect, TIniFile& ini, std::string_view section) {
    TIniSaver saver;
    VisitFields(effect.Data(), saver);
    saver.Save(ini, section);
}

} // namespace vl
