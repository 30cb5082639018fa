#pragma once

#include "model/AuAction.h"
#include "model/AuObject.h"
#include "model/FormStream.h"
#include "model/SiteCodes.h"
#include "model/Stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vl {

enum TSecurityType : uint8_t { stNone, stUser, stAuthentication };
extern const char* const kSecurityTypeNames[3];

// One entry of the forms directory. The body stays encoded: at Position/Length in the current
// project or player file, or in FormInfoData once the designer changed the form.
struct TFormData {
    static constexpr int WriteSite = scWriteFormEntry, ReadSite = scReadFormEntry;
    std::u16string FormName;
    int32_t Position = 0;
    int32_t OldPosition = 0; // the build's copy of Position
    int32_t Length = 0;
    std::unique_ptr<TObjectInfo> ObjectInfo = std::make_unique<TObjectInfo>();
    std::unique_ptr<TMemoryStream> FormInfoData; // newer than the body at Position when present
    void* TreeNode = nullptr;                    // the designer's, not owned

    // The directory entry (see KindRecords.h).
    template <class V> void Fields(V& v) {
        v.String("FormName", FormName);
        v.Int32("Position", Position);
        v.Int32("Length", Length);
    }
};

constexpr int32_t kProjectMagic = 0x05DF856B;
constexpr int32_t kPlayerMarker = 27345;

// Where a form body that is not in memory lives.
struct TBodySource {
    std::string FileName; // the current project file (designer) or the player file
    bool PlayerMode = false; // the player retries opening, as for its own file
};

class TAutoRunProject {
public:
    std::u16string AppTitle;
    std::u16string AppOutputFileName;
    TAuActions OnStartActions;
    TAuActions OnExitActions;
    std::vector<std::unique_ptr<TFormData>> Forms;
    uint8_t SecurityType = stNone;
    std::u16string SecurityUserAuthList;
    std::u16string SecurityUserAuthLabel;
    std::u16string SecurityPasswordLabel;
    std::u16string SecurityErrorMessage;
    std::u16string SecurityTitle;
    std::u16string SecurityOKButtonCaption;
    std::u16string SecurityCancelButtonCaption;
    std::u16string SplashScreenName;
    int32_t SplashScreenTime = 3000;
    std::u16string ExitFormName;
    int32_t ExitFormTime = 3000;
    std::u16string FullScreenName;
    bool ProjectChanged = false;

    TAutoRunProject() { ResetProject(false); }

    // The project's own fields in stream order (see KindRecords.h); the body goes on with the
    // forms directory, the info trees and the form bodies.
    template <class V> void Fields(V& v) {
        v.Enum("SecurityType", SecurityType, kSecurityTypeNames);
        v.String("AppOutputFileName", AppOutputFileName);
        v.String("SecurityUserAuthList", SecurityUserAuthList);
        v.String("SecurityUserAuthLabel", SecurityUserAuthLabel);
        v.String("SecurityPasswordLabel", SecurityPasswordLabel);
        v.String("SecurityErrorMessage", SecurityErrorMessage);
        v.String("SecurityTitle", SecurityTitle);
        v.String("SecurityOKButtonCaption", SecurityOKButtonCaption);
        v.String("SecurityCancelButtonCaption", SecurityCancelButtonCaption);
        v.String("SplashScreenName", SplashScreenName);
        v.Int32("SplashScreenTime", SplashScreenTime);
        v.String("ExitFormName", ExitFormName);
        v.Int32("ExitFormTime", ExitFormTime);
        v.String("FullScreenName", FullScreenName);
        v.String("AppTitle", AppTitle);
        v.Reserved(9);
        v.ReservedString();
        v.Actions("OnStartActions", OnStartActions);
        v.Actions("OnExitActions", OnExitActions);
    }

    // A new project; with a default form, "Form1" made from canvas (a scratch form when none is
    // given), which is initialised first.
    void ResetProject(bool withDefaultForm, TFormState* canvas = nullptr);

    // Writes through a temporary file beside fileName and renames it over fileName only when
    // everything was written, so a failed save never harms the previous file (which may be the
    // source of the bodies).
    bool WriteProjectFile(const std::string& fileName, const std::string& sourceFileName);
    // Info trees are read for the designer; the player reaches bodies through their positions.
    bool ReadProjectFile(const std::string& fileName, bool readInfoTrees = true);
    // Appends the player block to an existing file in place, retrying the open for a while.
    bool AppendPlayerData(const std::string& playerFileName, const std::string& sourceFileName);
    // Appends the player block at the end of player, a copy of the executable open for writing;
    // playerFileName names it in reports. The stream stays open: flushing it is the caller's.
    bool AppendPlayerData(TStream& player, const std::string& playerFileName,
                          const std::string& sourceFileName);
    bool ReadPlayerFile(const std::string& fileName, bool readInfoTrees = false);

    bool WriteProjectBody(TStream& stream, TStream* source);
    bool ReadProjectBody(TStream& stream, bool readInfoTrees);

    bool StoreFormBody(TFormState& form, TFormData& entry);
    bool LoadFormBody(TFormData& entry, TFormState& form, bool isGotoPage,
                      const TBodySource& source, IObjectHost* host = nullptr);
    // After a save every body is in the new file.
    void ReleaseFormBodies();

    int FindFormIndex(std::u16string_view name) const;
    void ListFormNames(std::vector<std::u16string>& list) const;
    void MoveFormEntry(int from, int to);

    // The build appends to a copy of the executable, which moves every Position; the designer's
    // entries must keep describing the project file.
    void SavePositions();
    void RestorePositions();
};

// Whether any form's object-info tree holds an object of the kind (the trees must have been read).
bool AnyFormHolds(const TAutoRunProject& project, TObjectType kind);

// The one project of the process.
TAutoRunProject& Project();

// How the open retries wait (1000 ms each); tests replace it so that nothing sleeps.
using TRetryWait = std::function<void(int milliseconds)>;
void SetRetryWait(TRetryWait wait); // an empty function restores the real sleep

} // namespace vl
