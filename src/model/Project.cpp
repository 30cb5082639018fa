#include "model/Project.h"

#include "model/AtomicFile.h"
#include "model/Messages.h"
#include "model/Primitives.h"
#include "model/RecordStream.h"
#include "model/Routine.h"
#include "model/SiteCodes.h"
#include "model/Utf16.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>

namespace vl {

const char* const kSecurityTypeNames[3] = {"stNone", "stUser", "stAuthentication"};

namespace {

TRetryWait gRetryWait;

void WaitBeforeRetry() {
    if (gRetryWait) gRetryWait(1000);
    else std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

std::u16string Name(const std::string& fileName) { return FromUtf8(fileName); }

// Removable media spin up slowly: the player keeps trying to open its own file for 27 s.
bool OpenWithRetries(TFileReader& file, const std::string& fileName) {
    constexpr int kRetries = 27;
    for (int attempt = 0;; ++attempt) {
        if (file.Open(fileName)) return true;
        if (attempt == kRetries) break;
        int saved = errno;
        WaitBeforeRetry();
        errno = saved;
    }
    std::u16string text = FromUtf8(std::strerror(errno));
    text += u" \"" + Name(fileName) + u"\" ";
    ShowMessageBox(text, u"Error", TMsgIcon::Error);
    return false;
}

void FailWith(std::u16string_view text, std::u16string_view caption) {
    ShowMessageBox(text, caption, TMsgIcon::Information);
    throw EAlreadyReported{};
}

int32_t CheckedPosition(int64_t position) {
    if (position < 0 || position > std::numeric_limits<int32_t>::max())
        ThrowDataError("File too large");
    return static_cast<int32_t>(position);
}

// version, empty name, position, length
constexpr int64_t kMinEntrySize = 4 + 4 + 4 + 4;

// A body outside the file would only fail once its form is shown; a file cut short is refused
// while it is opened instead.
bool ReadFormEntry(TStream& stream, TFormData& entry) {
    if (!ReadRecord(stream, entry)) return false;
    return Guarded(scReadFormEntry, [&] {
        if (entry.Position < 0 || entry.Length < 0 ||
            int64_t(entry.Position) + entry.Length > stream.Size())
            ThrowDataError("Form body outside the file");
    });
}

} // namespace

void SetRetryWait(TRetryWait wait) { gRetryWait = std::move(wait); }

TAutoRunProject& Project() {
    static TAutoRunProject project;
    return project;
}

void TAutoRunProject::ResetProject(bool withDefaultForm, TFormState* canvas) {
    AppTitle = u"Velloran";
    AppOutputFileName = u"autorun";
    OnStartActions.Release();
    OnExitActions.Release();
    Forms.clear();
    SecurityType = stNone;
    SecurityUserAuthList = u"IzxuyIfd,AueCjio3";
    SecurityUserAuthLabel = u"User/AuthCode: ";
    SecurityPasswordLabel = u"Password: ";
    SecurityErrorMessage = u"Invalid user name, password or authentication code.";
    SecurityTitle = u"Please input your user name, password or authentication code.";
    SecurityOKButtonCaption = u"OK";
    SecurityCancelButtonCaption = u"Cancel";
    SplashScreenName.clear();
    SplashScreenTime = 3000;
    ExitFormName.clear();
    ExitFormTime = 3000;
    FullScreenName.clear();
    ProjectChanged = false;
    if (!withDefaultForm) return;

    auto& entry = *Forms.emplace_back(std::make_unique<TFormData>());
    entry.FormName = u"Form1";
    entry.ObjectInfo->ObjectName = u"Unknown";
    TFormState scratch;
    TFormState& form = canvas ? *canvas : scratch;
    form.InitForm(u"Form1");
    StoreFormBody(form, entry);
    form.DataChanged = false;
    ProjectChanged = true;
}

bool TAutoRunProject::WriteProjectBody(TStream& stream, TStream* source) {
    return Guarded(scWriteProjectBody, [&] {
        WriteVersion(stream);
        TFieldWriter writer(stream);
        Fields(writer);
        stream.WriteInt32(static_cast<int32_t>(Forms.size()));

        int64_t directory = stream.Position();
        for (const auto& entry : Forms)
            Require(WriteRecord(stream, *entry));
        for (const auto& entry : Forms) Require(WriteObjectInfo(stream, *entry->ObjectInfo));

        // Positions are committed only once every body is in, so that a failed write leaves
        // the entries describing the previous file.
        std::vector<std::pair<int32_t, int32_t>> placed;
        for (const auto& entry : Forms) {
            int64_t start = stream.Position();
            if (entry->FormInfoData) {
                TMemoryStream& body = *entry->FormInfoData;
                body.Seek(0);
                stream.CopyFrom(body, body.Size());
            } else if (source) {
                Require(Guarded(scCopyFormBody, [&] {
                    source->Seek(entry->Position);
                    stream.CopyFrom(*source, entry->Length);
                }));
            } else {
                ShowErrorText(u"System Error, \"OrgStream\" Error!");
                throw EAlreadyReported{};
            }
            placed.emplace_back(CheckedPosition(start), CheckedPosition(stream.Position() - start));
        }
        for (size_t i = 0; i < Forms.size(); ++i) {
            Forms[i]->Position = placed[i].first;
            Forms[i]->Length = placed[i].second;
        }

        int64_t end = stream.Position();
        stream.Seek(directory);
        for (const auto& entry : Forms)
            Require(WriteRecord(stream, *entry));
        stream.Seek(end);
        ProjectChanged = false;
    });
}

bool TAutoRunProject::ReadProjectBody(TStream& stream, bool readInfoTrees) {
    return Guarded(scReadProjectBody, [&] {
        ReadVersion(stream);
        TFieldReader reader(stream);
        Fields(reader);

        int32_t count = stream.ReadInt32();
        stream.CheckCount(count, kMinEntrySize);
        Forms.clear();
        Forms.reserve(size_t(count)); // checked against the bytes above
        bool ok = true;
        for (int32_t i = 0; i < count && ok; ++i)
            ok = ReadFormEntry(stream, *Forms.emplace_back(std::make_unique<TFormData>()));
        // a failure leaves the entries it did not reach as placeholders
        while (Forms.size() < size_t(count))
            Forms.emplace_back(std::make_unique<TFormData>())->FormName = u"Unknown";
        Require(ok);
        if (readInfoTrees)
            for (auto& entry : Forms) Require(ReadObjectInfo(stream, *entry->ObjectInfo));
        ProjectChanged = false;
    });
}

bool TAutoRunProject::WriteProjectFile(const std::string& fileName,
                                       const std::string& sourceFileName) {
    // A fresh file renamed over the old one, so a failed save never harms the previous file
    // (which may be the source of the bodies); it keeps the old file's mode.
    TAtomicFile target(fileName);
    return GuardedFile(fcWriteProjectFile, Name(fileName), [&] {
        TFileReader source;
        if (!sourceFileName.empty() && !source.Open(sourceFileName))
            throw EStreamError("Cannot open the source file");
        auto fail = [&] {
            errno = target.Error() < kErrorSymbolicLink ? target.Error() : 0;
            throw EStreamError(FileErrorText(target.Error()));
        };
        if (!target.Open()) fail();
        TFileStream file;
        if (!file.OpenDescriptor(target.Descriptor())) throw EStreamError("Cannot create file");
        file.WriteInt32(kProjectMagic);
        file.WriteInt32(0);
        for (int i = 0; i < 3; ++i) Require(WriteString(file, u""));
        // Entries are only updated on success, so a failure leaves them on the source.
        Require(WriteProjectBody(file, sourceFileName.empty() ? nullptr : &source));
        if (!file.Close()) throw EStreamError("Cannot write file");
        if (!target.Commit()) fail();
    });
}

bool TAutoRunProject::ReadProjectFile(const std::string& fileName, bool readInfoTrees) {
    ResetProject(false);
    return GuardedFile(fcReadProjectFile, Name(fileName), [&] {
        TFileReader file;
        if (!file.Open(fileName)) throw EStreamError("Cannot open file");
        if (file.Size() < 8 || file.ReadInt32() != kProjectMagic)
            FailWith(u"Invalid file format.", u"File Format");
        if (file.ReadInt32() != 0)
            FailWith(u"The file is too new to read, maybe you need install newest version of the "
                     u"software.",
                     u"Information");
        std::u16string reserved;
        for (int i = 0; i < 3; ++i) Require(ReadString(file, reserved));
        Require(ReadProjectBody(file, readInfoTrees));
    });
}

bool TAutoRunProject::AppendPlayerData(const std::string& playerFileName,
                                       const std::string& sourceFileName) {
    TFileStream player;
    constexpr int kRetries = 20;
    for (int attempt = 0; !player.Open(playerFileName, TFileMode::fmOpenReadWrite); ++attempt) {
        if (attempt == kRetries) {
            ReportFileError(fcAppendPlayerData, Name(playerFileName));
            return false;
        }
        int saved = errno;
        WaitBeforeRetry();
        errno = saved;
    }
    if (!AppendPlayerData(player, playerFileName, sourceFileName)) return false;
    return GuardedFile(fcAppendPlayerData, Name(playerFileName), [&] {
        if (!player.Close()) throw EStreamError("Cannot write the player file");
    });
}

bool TAutoRunProject::AppendPlayerData(TStream& player, const std::string& playerFileName,
                                       const std::string& sourceFileName) {
    return GuardedFile(fcAppendPlayerData, Name(playerFileName), [&] {
        TFileReader source;
        if (!sourceFileName.empty() && !source.Open(sourceFileName))
            throw EStreamError("Cannot open the source file");
        player.Seek(player.Size());
        int32_t start = CheckedPosition(player.Position());
        player.WriteInt32(kPlayerMarker);
        player.WriteInt32(0);
        for (int i = 0; i < 8; ++i)
            player.WriteByte(0);
        Require(WriteProjectBody(player, sourceFileName.empty() ? nullptr : &source));
        player.WriteInt32(start);
    });
}

bool TAutoRunProject::ReadPlayerFile(const std::string& fileName, bool readInfoTrees) {
    ResetProject(false);
    TFileReader file;
    if (!OpenWithRetries(file, fileName)) return false;
    return GuardedFile(fcReadPlayerFile, Name(fileName), [&] {
        // The block is at least its 16-byte head and the 4-byte start offset.
        int64_t size = file.Size();
        if (size < 20) FailWith(u"Invalid file format.", u"File Format");
        file.Seek(size - 4);
        int64_t start = file.ReadInt32();
        if (start < 0 || start > size - 20) FailWith(u"Invalid file format.", u"File Format");
        file.Seek(start);
        if (file.ReadInt32() != kPlayerMarker) FailWith(u"Invalid file format.", u"File Format");
        file.ReadInt32();
        for (int i = 0; i < 8; ++i) file.ReadByte();
        Require(ReadProjectBody(file, readInfoTrees));
    });
}

bool TAutoRunProject::StoreFormBody(TFormState& form, TFormData& entry) {
    BuildInfoTree(form.PanelObject, *entry.ObjectInfo);
    if (!entry.FormInfoData) entry.FormInfoData = std::make_unique<TMemoryStream>();
    entry.FormInfoData->Clear();
    if (!WriteFormStream(*entry.FormInfoData, form)) return false;
    form.DataChanged = false;
    return true;
}

bool TAutoRunProject::LoadFormBody(TFormData& entry, TFormState& form, bool isGotoPage,
                                   const TBodySource& source, IObjectHost* host) {
    bool ok;
    if (entry.FormInfoData) {
        const auto& bytes = entry.FormInfoData->Bytes();
        TMemoryReader body(bytes.data(), bytes.size());
        ok = ReadFormStream(body, form, isGotoPage, host);
    } else {
        TFileReader file;
        if (source.PlayerMode ? !OpenWithRetries(file, source.FileName)
                              : !file.Open(source.FileName)) {
            if (!source.PlayerMode) ReportFileError(fcReadFormBody, Name(source.FileName));
            return false;
        }
        ok = GuardedFile(fcReadFormBody, Name(source.FileName), [&] {
            // The body decodes as a stream of its own, so it never reads into its neighbour.
            file.Seek(entry.Position);
            if (entry.Length < 0 || entry.Length > file.Remaining())
                ThrowDataError("Copy beyond end of data");
            file.LimitTo(int64_t(entry.Position) + entry.Length);
            Require(ReadFormStream(file, form, isGotoPage, host));
        });
    }
    if (ok) form.DataChanged = false;
    return ok;
}

void TAutoRunProject::ReleaseFormBodies() {
    for (auto& entry : Forms) entry->FormInfoData.reset();
}

int TAutoRunProject::FindFormIndex(std::u16string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < Forms.size(); ++i)
        if (Forms[i]->FormName == name) return static_cast<int>(i);
    return -1;
}

void TAutoRunProject::ListFormNames(std::vector<std::u16string>& list) const {
    list.clear();
    for (const auto& entry : Forms) list.push_back(entry->FormName);
}

void TAutoRunProject::MoveFormEntry(int from, int to) {
    int count = static_cast<int>(Forms.size());
    if (from == to || from < 0 || from >= count || to < 0 || to >= count) return;
    auto moved = std::move(Forms[size_t(from)]);
    Forms.erase(Forms.begin() + from);
    Forms.insert(Forms.begin() + to, std::move(moved));
}

void TAutoRunProject::SavePositions() {
    for (auto& entry : Forms) entry->OldPosition = entry->Position;
}

void TAutoRunProject::RestorePositions() {
    for (auto& entry : Forms) entry->Position = entry->OldPosition;
}

namespace {
bool InfoHolds(const TObjectInfo& info, TObjectType kind) {
    if (info.ObjectType == kind) return true;
    for (const auto& child : info.Objects)
        if (InfoHolds(child, kind)) return true;
    return false;
}
} // namespace

bool AnyFormHolds(const TAutoRunProject& project, TObjectType kind) {
    for (const auto& form : project.Forms)
        if (form->ObjectInfo && InfoHolds(*form->ObjectInfo, kind)) return true;
    return false;
}

} // namespace vl
