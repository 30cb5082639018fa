#include "app/AppState.h"

#include "app/Paths.h"
#include "app/RunMode.h"

#include <filesystem>
#include <system_error>

namespace vl {

TAppState& AppState() {
    static TAppState state;
    return state;
}

std::string SettingsFilePath(const std::string& localAppData, const std::string& exeFolder) {
    if (!localAppData.empty()) {
        std::filesystem::path folder(JoinPath(localAppData, "Velloran"));
        std::error_code error;
        // Creation may fail silently; only the folder's existence afterwards decides.
        if (!std::filesystem::is_directory(folder, error))
            std::filesystem::create_directories(folder, error);
        if (std::filesystem::is_directory(folder, error))
            return JoinPath(folder.string(), kSettingsFileName);
    }
    return JoinPath(exeFolder, kSettingsFileName);
}

void PrepareAppState(std::string_view executablePath) {
    PrepareAppState(executablePath, SystemEnvironment());
}

void PrepareAppState(std::string_view executablePath, const TEnvLookup& env) {
    TAppState& state = AppState();
    state = TAppState();
    state.ExeFolder = FolderOf(executablePath);
    state.ExeFileName = FileNameOf(executablePath);
    state.DesignerMode = ChooseRunMode(state.ExeFileName) == TRunMode::Designer;
    if (state.DesignerMode) {
        state.DocumentsFolder = SpecialFolderPath(sfPersonal, env);
        state.SettingsFile =
            SettingsFilePath(SpecialFolderPath(sfLocalAppData, env), state.ExeFolder);
        state.ExeFolderSettingsFile = JoinPath(state.ExeFolder, kSettingsFileName);
    } else {
        state.CurrentProjectFile = std::string(executablePath);
    }
}

} // namespace vl
