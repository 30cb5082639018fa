#pragma once

#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/KindRecords.h"
#include "model/Project.h"

#include <memory>
#include <string>

namespace vl::test {

// Sets every field of a kind record to a value other than its default (variant varies them).
void MutateRecord(TKindRecord& record, int variant);

// A small picture of the kind with recognisable bytes; nothing decodes it.
TPicture SamplePicture(std::u16string_view kind, int variant);

// A list with nested lists, a picture and a font.
TAuActions SampleActions(int variant);

// An object of the kind with non-default common fields, actions, a popup menu and a mutated
// kind record.
std::unique_ptr<TAuObject> SampleObject(TObjectType kind, std::u16string name, int variant);

// An object of the kind with a new record's defaults, named and placed.
std::unique_ptr<TAuObject> PlainObject(TObjectType kind, std::u16string name, int left, int top,
                                       int width, int height);

// A form holding every kind (a tab sheet inside its notebook), nested containers, a menu bar with
// sub-items and actions, and status panels.
void BuildSampleForm(TFormState& form, int variant);

// Three forms built from samples, non-default project fields and start and exit actions, every
// form stored in memory.
void BuildSampleProject(TAutoRunProject& project);

// The fixtures under tests/data, as the generator writes them.
struct TFixture {
    const char* FileName;
    std::vector<uint8_t> Bytes;
};
std::vector<TFixture> MakeFixtures();

std::vector<uint8_t> ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace vl::test
