#include "cli/Dump.h"

#include "model/ErrorReporter.h"
#include "model/Messages.h"
#include "model/ObjectKinds.h"
#include "model/RecordStream.h"
#include "model/SiteCodes.h"
#include "model/Stream.h"
#include "model/Utf16.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

namespace vl {

namespace {

void Enum(TJsonWriter& json, std::string_view key, int value, std::span<const char* const> names) {
    if (value >= 0 && size_t(value) < names.size())
        json.Utf8(key, names[size_t(value)]);
    else
        json.Number(key, value); // a value the enumeration does not know stays visible as is
}

void NamedOrNumber(TJsonWriter& json, std::string_view key, int value, const char* name) {
    if (name && *name)
        json.Utf8(key, name);
    else
        json.Number(key, value);
}

void Set(TJsonWriter& json, std::string_view key, unsigned bits,
         std::span<const char* const> names) {
    json.BeginArray(key);
    for (size_t i = 0; i < 8; ++i) {
        if (!(bits & (1u << i))) continue;
        if (i < names.size())
            json.Utf8({}, names[i]);
        else
            json.Number({}, int64_t(i));
    }
    json.EndArray();
}

void DumpMenuItem(TJsonWriter& json, const TMenuItemData& item) {
    json.BeginObject();
    json.String("Caption", item.Caption);
    json.String("Hint", VisibleActionText(item.Hint));
    TAuActions actions;
    if (item.Hint.find(u'\x0001') != std::u16string::npos && DecodeActionText(item.Hint, actions))
        DumpActions(json, "Actions", actions);
    json.Number("ShortCut", item.ShortCut);
    json.Bool("RadioItem", item.RadioItem);
    json.Number("GroupIndex", item.GroupIndex);
    json.Bool("Enabled", item.Enabled);
    json.Bool("Default", item.Default);
    json.Bool("Checked", item.Checked);
    json.Bool("AutoCheck", item.AutoCheck);
    json.Bool("Visible", item.Visible);
    DumpPicture(json, "Bitmap", item.Bitmap);
    json.BeginArray("Items");
    for (const auto& child : item.Items)
        DumpMenuItem(json, *child);
    json.EndArray();
    json.EndObject();
}

void DumpMenu(TJsonWriter& json, std::string_view key, const TMenuItems& items) {
    json.BeginArray(key);
    for (const auto& item : items)
        DumpMenuItem(json, *item);
    json.EndArray();
}

// Walks a record's field list into JSON: one key per field, an object per sub-record.
class TFieldDumper {
public:
    explicit TFieldDumper(TJsonWriter& json) : J(json) {}
    void Bool(const char* n, bool v, TFieldAttr = faNone) { J.Bool(n, v); }
    void Byte(const char* n, uint8_t v, TFieldAttr = faNone) { J.Number(n, v); }
    void Enum(const char* n, uint8_t v, std::span<const char* const> names, TFieldAttr = faNone) {
        vl::Enum(J, n, v, names);
    }
    void Set(const char* n, uint8_t v, std::span<const char* const> names, TFieldAttr = faNone) {
        vl::Set(J, n, v, names);
    }
    void Kind(const char* n, TObjectType v, TFieldAttr = faNone) {
        NamedOrNumber(J, n, v, ObjectKindInfo(v).TypeName);
    }
    void Int16(const char* n, int16_t v, TFieldAttr = faNone) { J.Number(n, v); }
    void Int32(const char* n, int32_t v, TFieldAttr = faNone) { J.Number(n, v); }
    void Int32Copy(const char*, int32_t) {}
    void Color(const char* n, int32_t v, TFieldAttr = faNone) { J.Number(n, v); }
    void Int16AsInt32(const char* n, int16_t v) { J.Number(n, v); }
    void ByteAsInt32(const char* n, uint8_t v) { J.Number(n, v); }
    void Int8AsInt32(const char* n, int8_t v) { J.Number(n, v); }
    void String(const char* n, const std::u16string& v, TFieldAttr = faNone) { J.String(n, v); }
    void Font(const char* n, const TFont& v, TFieldAttr = faNone) { Group(n, v); }
    void Picture(const char* n, const TPicture& v, TFieldAttr = faNone) { DumpPicture(J, n, v); }
    void FadeParam(const char* n, const TFadeParam& v) { Group(n, v); }
    void Effect(const char* n, const TAAEffectData& v) { Group(n, v); }
    void Blob(const char* n, const std::vector<uint8_t>& v) {
        J.BeginObject(n);
        J.Number("bytes", int64_t(v.size()));
        J.EndObject();
    }
    void Actions(const char* n, const TAuActions& v, TFieldAttr = faNone) { DumpActions(J, n, v); }
    void Menu(const char* n, const TMenuItems& v, TFieldAttr = faNone) { DumpMenu(J, n, v); }
    void PopupMenu(const char* n, const std::unique_ptr<TAuPopupMenu>& v, TFieldAttr = faNone) {
        if (v)
            DumpMenu(J, n, v->Items);
        else
            J.Null(n);
    }
    template <class R> void Records(const char* n, const std::vector<R>& v, TFieldAttr = faNone) {
        J.BeginArray(n);
        for (const R& record : v)
            Group({}, record);
        J.EndArray();
    }
    void Reserved(int) {}
    void ReservedString() {}
    template <class R> void Nested(const char* n, const R& record) { Group(n, record); }
    template <class R> void Group(std::string_view n, const R& group) {
        J.BeginObject(n);
        VisitFields(group, *this);
        J.EndObject();
    }

private:
    TJsonWriter& J;
};

} // namespace

void DumpFont(TJsonWriter& json, std::string_view key, const TFont& font) {
    TFieldDumper(json).Group(key, font);
}

void DumpPicture(TJsonWriter& json, std::string_view key, const TPicture& picture) {
    json.BeginObject(key);
    json.String("kind", picture.Empty() ? u"" : picture.Kind);
    json.Number("bytes", picture.Empty() ? 0 : int64_t(picture.Data.size()));
    json.EndObject();
}

void DumpActions(TJsonWriter& json, std::string_view key, const TAuActions& list) {
    json.BeginArray(key);
    for (const TAuAction& a : list.Actions) {
        json.BeginObject();
        NamedOrNumber(json, "Command", a.Command, CommandTypeName(a.Command));
        json.String("Param1", a.Param1);
        json.String("Param2", a.Param2);
        json.String("Param3", a.Param3);
        json.Bool("OptionBool", a.OptionBool);
        json.Number("OptionInt", a.OptionInt);
        if (a.Picture)
            DumpPicture(json, "Picture", *a.Picture);
        else
            json.Null("Picture");
        if (a.Font)
            DumpFont(json, "Font", *a.Font);
        else
            json.Null("Font");
        DumpActions(json, "Actions1", a.Actions1);
        DumpActions(json, "Actions2", a.Actions2);
        json.EndObject();
    }
    json.EndArray();
}

void DumpKindRecord(TJsonWriter& json, std::string_view key, const TKindRecord& record) {
    json.BeginObject(key);
    TFieldDumper dumper(json);
    std::visit([&](const auto& r) { VisitFields(r, dumper); }, record);
    json.EndObject();
}

void DumpObject(TJsonWriter& json, std::string_view key, TAuObject& o) {
    json.BeginObject(key);
    TFieldDumper dumper(json);
    VisitFields(o, dumper);
    DumpKindRecord(json, "Record", o.KindRecord);
    json.BeginArray("Objects");
    for (auto& child : o.Objects)
        DumpObject(json, {}, *child);
    json.EndArray();
    json.EndObject();
}

void DumpObjectInfo(TJsonWriter& json, std::string_view key, const TObjectInfo& info) {
    json.BeginObject(key);
    json.String("ObjectName", info.ObjectName);
    NamedOrNumber(json, "ObjectType", info.ObjectType, ObjectKindInfo(info.ObjectType).TypeName);
    json.BeginArray("Objects");
    for (const auto& child : info.Objects)
        DumpObjectInfo(json, {}, child);
    json.EndArray();
    json.EndObject();
}

void DumpFormState(TJsonWriter& json, std::string_view key, TFormState& f) {
    json.BeginObject(key);
    TFieldDumper dumper(json);
    VisitFields(f, dumper);
    DumpObject(json, "PanelObject", f.PanelObject);
    json.EndObject();
}

namespace {

// Makes the bodies' JSON on two threads, each taking the next form not yet taken, decoding it
// and making its text, at most kAhead forms ahead of the writer, which puts the texts out in form
// order. A form's messages are held back until the writer reaches it, so a broken body stops
// everything after it with its own messages only, as a single thread would. Each thread holds
// at most one decoded form, freed once its text is made.
class TBodyTexts {
public:
    TBodyTexts(TAutoRunProject& project, const std::string& fileName, size_t depth)
        : FProject(project), FFileName(fileName), FDepth(depth) {
        for (auto& thread : FThreads) {
            try {
                thread = std::thread([this] { Run(); });
                FThreaded = true;
            } catch (const std::system_error&) {
                // no thread to be had: the others, or the writer's thread, make the texts
            }
        }
    }
    TBodyTexts(const TBodyTexts&) = delete;
    TBodyTexts& operator=(const TBodyTexts&) = delete;
    ~TBodyTexts() {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FChanged.notify_all();
        for (auto& thread : FThreads)
            if (thread.joinable()) thread.join();
    }

    // The text of form index's body, asked for in form order, or null when it failed to decode;
    // the messages its making gave are out then. It stays until Release(index).
    const TJsonWriter* Wait(size_t index) {
        TSlot& slot = FSlots[index % kAhead];
        if (!FThreaded) {
            // nobody else makes it
            slot.State = Make(slot, index) ? TState::Made : TState::Failed;
        } else {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [&] {
                return slot.State == TState::Made || slot.State == TState::Failed;
            });
        } // nobody touches the slot again until Release
        ReplayMessages(slot.Messages);
        return slot.State == TState::Made ? &slot.Text : nullptr;
    }
    void Release(size_t index) {
        {
            std::lock_guard lock(FMutex);
            FSlots[index % kAhead].State = TState::Free;
            FReleased = index + 1;
        }
        FChanged.notify_all();
    }

private:
    static constexpr size_t kAhead = 4;
    enum class TState { Free, Working, Made, Failed };
    struct TSlot {
        TState State = TState::Free;
        TJsonWriter Text;
        std::vector<THeldMessage> Messages; // that making the text gave
    };

    void Run() {
        const size_t forms = FProject.Forms.size();
        for (;;) {
            size_t i;
            {
                // the next form, once the writer has freed its slot
                std::unique_lock lock(FMutex);
                FChanged.wait(lock, [&] {
                    return FStop || FNext >= forms || FNext < FReleased + kAhead;
                });
                if (FStop || FNext >= forms) return;
                i = FNext++;
                FSlots[i % kAhead].State = TState::Working;
            }
            TSlot& slot = FSlots[i % kAhead];
            const bool ok = Make(slot, i);
            {
                std::lock_guard lock(FMutex);
                slot.State = ok ? TState::Made : TState::Failed;
            }
            FChanged.notify_all();
        }
    }

    // Decodes form i and makes its text in the slot, its messages held there; false when that
    // failed.
    bool Make(TSlot& slot, size_t i) {
        THeldMessages held;
        bool ok = false;
        try {
            auto form = std::make_unique<TFormState>();
            if (FProject.LoadFormBody(*FProject.Forms[i], *form, false, {FFileName, false})) {
                slot.Text.StartFragment(FDepth);
                DumpFormState(slot.Text, "Body", *form);
                ok = true;
            }
        } catch (...) {
            ReportFileError(fcReadFormBody, FromUtf8(FFileName));
        }
        slot.Messages = held.Take();
        return ok;
    }

    TAutoRunProject& FProject;
    const std::string& FFileName;
    const size_t FDepth;
    std::mutex FMutex;
    std::condition_variable FChanged;
    size_t FNext = 0;     // the first form no thread has taken
    size_t FReleased = 0; // the forms the writer is done with, from the first
    bool FStop = false;
    bool FThreaded = false; // a thread makes the texts; else the writer's own thread does
    TSlot FSlots[kAhead];
    std::thread FThreads[2];
};

} // namespace

int DumpFile(const std::string& fileName, bool withBodies, const TTextSink& write) {
    TAutoRunProject project;
    TFileReader probe;
    if (!probe.Open(fileName)) {
        ReportFileError(fcReadProjectFile, FromUtf8(fileName));
        return 1;
    }
    bool isProject = probe.Size() >= 4 && probe.ReadInt32() == kProjectMagic;
    probe.Close();
    bool ok = isProject ? project.ReadProjectFile(fileName, true)
                        : project.ReadPlayerFile(fileName, true);
    if (!ok) return 1;

    // Written as it goes, the bodies' texts made at most a few forms ahead (see TBodyTexts): a
    // large project never sits in memory as JSON. A body that fails ends the output early.
    TJsonWriter json(write);
    json.BeginObject();
    json.Utf8("FileKind", isProject ? "project" : "player");
    TFieldDumper dumper(json);
    VisitFields(project, dumper);
    json.BeginArray("Forms");
    std::optional<TBodyTexts> bodies;
    for (size_t i = 0; i < project.Forms.size(); ++i) {
        const TFormData& entry = *project.Forms[i];
        json.BeginObject();
        VisitFields(entry, dumper);
        DumpObjectInfo(json, "ObjectInfo", *entry.ObjectInfo);
        if (withBodies) {
            if (!bodies) bodies.emplace(project, fileName, json.Depth());
            const TJsonWriter* body = bodies->Wait(i);
            if (!body) return 1;
            json.Splice(body->Pending());
            bodies->Release(i);
        }
        json.EndObject();
        if (json.Failed()) return 1;
    }
    json.EndArray();
    json.EndObject();
    return json.Flush() ? 0 : 1;
}

int DumpFile(const std::string& fileName, bool withBodies, std::string& out) {
    std::string text;
    int status = DumpFile(fileName, withBodies, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    // all or nothing, as the text is handed over only when complete
    if (status == 0) out += text;
    return status;
}

} // namespace vl
