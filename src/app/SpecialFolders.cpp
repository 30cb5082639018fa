#include "app/SpecialFolders.h"

#include "app/Paths.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vl {

namespace {

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeFolder(const TEnvLookup& env) {
    std::optional<std::string> home = env("HOME");
    return home ? WithoutTrailingSeparator(*home) : std::string();
}

// A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules require.
std::string ConfigHome(const TEnvLookup& env) {
    std::optional<std::string> config = env("XDG_CONFIG_HOME");
    if (config && !config->empty() && config->front() == '/')
        return WithoutTrailingSeparator(*config);
    std::string home = HomeFolder(env);
    return home.empty() ? std::string() : JoinPath(home, ".config");
}

// One entry of user-dirs.dirs, read the way xdg-user-dir reads it: a quoted value that is
// either "$HOME/..." or absolute, backslash escapes, the last assignment wins.
std::optional<std::string> UserDirEntry(const std::string& configHome, const std::string& home,
                                        std::string_view key) {
    if (configHome.empty()) return std::nullopt;
    std::ifstream file(JoinPath(configHome, "user-dirs.dirs"));
    if (!file) return std::nullopt;
    std::optional<std::string> found;
    std::string line;
    while (std::getline(file, line)) {
        std::string_view p(line);
        auto skipBlanks = [&p] {
            while (!p.empty() && (p.front() == ' ' || p.front() == '\t'))
                p.remove_prefix(1);
        };
        skipBlanks();
        if (!p.starts_with(key)) continue;
        p.remove_prefix(key.size());
        skipBlanks();
        if (!p.starts_with('=')) continue;
        p.remove_prefix(1);
        skipBlanks();
        if (!p.starts_with('"')) continue;
        p.remove_prefix(1);
        std::string value;
        if (p.starts_with("$HOME/")) {
            if (home.empty()) continue;
            p.remove_prefix(6);
            value = JoinPath(home, "");
        } else if (!p.starts_with('/')) {
            continue;
        }
        while (!p.empty() && p.front() != '"') {
            if (p.front() == '\\' && p.size() > 1) p.remove_prefix(1);
            value += p.front();
            p.remove_prefix(1);
        }
        found = WithoutTrailingSeparator(value);
    }
    return found;
}

std::string UserDir(const TEnvLookup& env, std::string_view key, const char* fallback) {
    std::string home = HomeFolder(env);
    if (std::optional<std::string> dir = UserDirEntry(ConfigHome(env), home, key)) return *dir;
    return home.empty() ? std::string() : JoinPath(home, fallback);
}

std::string PasswordHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result ||
        !result->pw_dir)
        return {};
    return result->pw_dir;
}

} // namespace

TEnvLookup SystemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        std::string key(name);
        if (const char* value = std::getenv(key.c_str()); value && *value) return value;
        if (key == "HOME") {
            std::string home = PasswordHome();
            if (!home.empty()) return home;
        }
        return std::nullopt;
    };
}

std::string SpecialFolderPath(TSpecialFolder folder) {
    return SpecialFolderPath(folder, SystemEnvironment());
}

std::string SpecialFolderPath(TSpecialFolder folder, const TEnvLookup& env) {
    switch (folder) {
    case sfDesktop:
    case sfDesktopDirectory:
        return UserDir(env, "XDG_DESKTOP_DIR", "Desktop");
    case sfPersonal:
    case sfMyDocuments:
        return UserDir(env, "XDG_DOCUMENTS_DIR", "Documents");
    case sfMyMusic:
        return UserDir(env, "XDG_MUSIC_DIR", "Music");
    case sfMyVideo:
        return UserDir(env, "XDG_VIDEOS_DIR", "Videos");
    case sfMyPictures:
        return UserDir(env, "XDG_PICTURES_DIR", "Pictures");
    case sfTemplates:
        return UserDir(env, "XDG_TEMPLATES_DIR", "Templates");
    // Roaming and local application data are one and the same here.
    case sfAppData:
    case sfLocalAppData:
        return ConfigHome(env);
    case sfProfile:
        return HomeFolder(env);
    default:
        return {};
    }
}

} // namespace vl
