#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace vl::test {

// A fresh folder under the system's temp folder, removed with everything in it.
class TTempDir {
public:
    // Made exclusively under a name nobody can guess, readable by the owner only.
    explicit TTempDir(std::string_view prefix = "velloran-test-") {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::random_device random;
        static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        for (int attempt = 0; attempt < 100 && FPath.empty(); ++attempt) {
            std::string name(prefix);
            for (int i = 0; i < 12; ++i)
                name += kDigits[random() % 36];
            const auto path = base / name;
            if (std::filesystem::create_directory(path, error)) {
                std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, error);
                // forward slashes, as the code under test writes them on both systems
                FPath = path.generic_string();
            } else if (error) {
                return;
            }
        }
    }
    ~TTempDir() {
        std::error_code error;
        // Tests make folders read-only; give the rights back so that everything can go.
        for (auto it = std::filesystem::recursive_directory_iterator(FPath, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(FPath, error);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    std::string operator/(std::string_view name) const { return FPath + "/" + std::string(name); }

    void WriteFile(std::string_view name, std::string_view text) const {
        std::filesystem::path path(*this / name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string FPath;
};

} // namespace vl::test
