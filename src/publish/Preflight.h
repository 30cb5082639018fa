#pragma once

#include "model/Project.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Where a menu is going. Any: not said, so no size limit but every disc name warning.
enum class TMedium { Any, Cd, Dvd, Usb };

// "cd", "dvd" or "usb"; false for anything else.
bool ParseMedium(std::string_view text, TMedium& medium);
// Bytes a blank medium holds (an 80-minute CD, a single-layer DVD); 0 when there is no limit.
uint64_t MediumCapacity(TMedium medium);
const char* MediumName(TMedium medium); // "CD", "DVD", "USB drive", ""

enum class TFindingLevel { Error, Warning };

// One problem a menu would have once published. Form is empty for the project's own settings;
// Object is an object's path name or which setting or list of the form or project it is.
struct TFinding {
    TFindingLevel Level = TFindingLevel::Error;
    std::u16string Form;
    std::u16string Object;
    std::string What;
    std::u16string Path; // the stored name, form name or folder entry it is about

    bool operator==(const TFinding&) const = default;
};

struct TPreflightRequest {
    std::string ProjectFile;
    TMedium Medium = TMedium::Any;
    // The program the build copies into the player, counted with its media modules in the size;
    // empty when the folder is measured as it is.
    std::string Executable;
};

struct TPreflightReport {
    std::vector<TFinding> Findings;
    uint64_t Bytes = 0;    // what publishing writes, in whole disc sectors for a disc
    uint64_t Capacity = 0; // of the medium; 0 for no limit

    int Count(TFindingLevel level) const;
};

// Checks a project read from request.ProjectFile: the files and folders its actions and objects
// use exist inside the project folder and get published, the forms it names exist, object names
// are unique in each form, folder entries keep their names on the medium, and everything fits.
// Form bodies are loaded from the project file; one that cannot be read is a finding.
TPreflightReport RunPreflight(TAutoRunProject& project, const TPreflightRequest& request);

// One line, tab-separated: level, form ("-" for the project), object, what, path. Control
// characters in names are written as \xHH so that a finding stays one line.
std::string FormatFinding(const TFinding& finding);
// "2 errors, 1 warning; 3.20 MB of 703.12 MB on a CD"
std::string FormatSummary(const TPreflightReport& report, TMedium medium);

} // namespace vl
