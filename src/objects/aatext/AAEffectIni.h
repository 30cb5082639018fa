#pragma once

// The INI form of a text effect: one key per stored field but the texture's picture, named by
// its group and field ("GradualStyle"; a group's Enabled flag is the group's own key, "Shadow").

#include "app/IniFile.h"
#include "objects/aatext/AAEffect.h"

#include <string_view>

namespace vl {

// Keeps the current value of a missing key, clamps every value as the setters do (a style or
// mode beyond the last becomes the first) and notifies nothing.
void LoadEffectFromIni(TAAEffect& effect, const TIniFile& ini, std::string_view section);
void SaveEffectToIni(const TAAEffect& effect, TIniFile& ini, std::string_view section);

} // namespace vl
