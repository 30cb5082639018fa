#pragma once

#include "cli/JsonWriter.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/KindRecords.h"
#include "model/Project.h"

#include <string>

namespace vl {

// JSON views of the stored structures, keyed by their field names; enumerations by name.
void DumpFont(TJsonWriter& json, std::string_view key, const TFont& font);
void DumpPicture(TJsonWriter& json, std::string_view key, const TPicture& picture);
void DumpActions(TJsonWriter& json, std::string_view key, const TAuActions& list);
void DumpKindRecord(TJsonWriter& json, std::string_view key, const TKindRecord& record);
void DumpObject(TJsonWriter& json, std::string_view key, TAuObject& object);
void DumpObjectInfo(TJsonWriter& json, std::string_view key, const TObjectInfo& info);
void DumpFormState(TJsonWriter& json, std::string_view key, TFormState& form);

// `velloran dump FILE [--bodies]`: a project file or a player file as JSON, handed to write in
// pieces as it is made. Returns the exit status (1 also when write failed); a bad file's
// messages go to the message service (stderr in headless runs).
int DumpFile(const std::string& fileName, bool withBodies, const TTextSink& write);
// The same collected: out receives the whole text, or nothing when the dump failed.
int DumpFile(const std::string& fileName, bool withBodies, std::string& out);

} // namespace vl
