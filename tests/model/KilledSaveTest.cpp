#include "model/AtomicFile.h"
#include "model/Project.h"
#include "support/Samples.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vl {
namespace {

using test::TTempDir;
using test::WriteWholeFile;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// In one read: byte by byte takes most of a second per file under the sanitizers.
Bytes ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    Bytes bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return in ? bytes : Bytes{};
}

constexpr int kForms = 40;
constexpr int kObjectsPerForm = 60;

std::u16string FormName(int index) {
    std::u16string name = u"Form";
    for (char c : std::to_string(index))
        name += char16_t(c);
    return name;
}

// Enough forms and pictures that writing takes a while, so that kills land inside the save.
void BuildLargeProject(TAutoRunProject& project) {
    static const TObjectType kMix[] = {otShape, otLabel, otImage, otFadeButton, otText, otNote};
    project.AppTitle = u"Large";
    for (int f = 0; f < kForms; ++f) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = FormName(f);
        TFormState form;
        form.InitForm(entry.FormName);
        TAuObject& root = form.PanelObject;
        for (int i = 0; i < kObjectsPerForm; ++i) {
            TObjectType kind = kMix[i % std::size(kMix)];
            auto object = test::SampleObject(kind, NewSiblingName(&root, kind), f + i);
            std::visit(
                [&](auto& r) {
                    if constexpr (requires { r.Picture; }) {
                        r.Picture = test::SamplePicture(kPicturePng, f + i);
                        r.Picture.Data.resize(4096, uint8_t(f + i));
                    }
                },
                object->KindRecord);
            root.AddChild(std::move(object));
        }
        ASSERT_TRUE(project.StoreFormBody(form, entry));
    }
}

// The project as the designer holds it after opening path and editing: most bodies still in the
// file being replaced, one form changed in memory, a new title.
void OpenAndEdit(TAutoRunProject& project, const std::string& path) {
    ASSERT_TRUE(project.ReadProjectFile(path));
    project.AppTitle = u"Large, edited";
    TFormState form;
    ASSERT_TRUE(project.LoadFormBody(*project.Forms[3], form, false, {path, false}));
    form.PanelObject.AddChild(test::PlainObject(otLabel, u"Added", 10, 10, 80, 20));
    ASSERT_TRUE(project.StoreFormBody(form, *project.Forms[3]));
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    return name.starts_with("." + target + ".") && name.ends_with(".tmp");
}

std::set<std::string> Temporaries(const TTempDir& dir, const std::string& target) {
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        std::string name = e.path().filename();
        if (IsTemporaryOf(name, target)) names.insert(name);
    }
    return names;
}

std::vector<std::string> Others(const TTempDir& dir, const std::string& target) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        std::string name = e.path().filename();
        if (name != target && !IsTemporaryOf(name, target)) names.push_back(name);
    }
    return names;
}

// Forks a child that saves project over path (reading its bodies from path too), waits until it
// is about to start, then SIGKILLs it once killWhen says so. A file-size limit instead has the
// kernel kill it (SIGXFSZ) the moment the temporary file would grow past that many bytes.
// Returns the child's wait status.
template <class F>
int SaveAndKill(TAutoRunProject& project, const std::string& path, F killWhen,
                rlim_t sizeLimit = 0) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (sizeLimit) {
            rlimit noCore{0, 0}, size{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &size);
        }
        char go = 1;
        if (write(ready[1], &go, 1) != 1) _exit(3);
        _exit(project.WriteProjectFile(path, path) ? 0 : 2);
    }
    close(ready[1]);
    char go = 0;
    EXPECT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    const Clock::time_point start = Clock::now();
    int status = 0;
    while (!killWhen(start)) {
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::yield();
    }
    kill(child, SIGKILL);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
}

TEST(KilledSave, LeavesTheOldOrTheNewFileWholeAndLaterSavesWork) {
    TTempDir dir;
    const std::string target = "menu.vlrprj";
    const std::string path = dir / target;
    {
        TAutoRunProject large;
        BuildLargeProject(large);
        ASSERT_TRUE(large.WriteProjectFile(path, ""));
    }
    const Bytes oldBytes = ReadWholeFile(path);
    ASSERT_GT(oldBytes.size(), 5'000'000u);

    // What an undisturbed save writes, from a copy elsewhere so that the target stays as it was.
    TTempDir other;
    WriteWholeFile(other / target, oldBytes);
    Clock::time_point start = Clock::now();
    {
        TAutoRunProject copy;
        OpenAndEdit(copy, other / target);
        start = Clock::now();
        ASSERT_TRUE(copy.WriteProjectFile(other / target, other / target));
    }
    const auto saveTime = Clock::now() - start;
    const Bytes newBytes = ReadWholeFile(other / target);
    ASSERT_NE(newBytes, oldBytes);

    TAutoRunProject edited;
    OpenAndEdit(edited, path);

    auto checkRound = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const Bytes now = ReadWholeFile(path);
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "a mixed file of " << now.size();
        TAutoRunProject reopened;
        EXPECT_TRUE(reopened.ReadProjectFile(path));
        EXPECT_EQ(reopened.Forms.size(), size_t(kForms));
        EXPECT_EQ(Others(dir, target), std::vector<std::string>{});
        bool wasOld = now == oldBytes;
        WriteWholeFile(path, oldBytes); // the next round starts from the previous file again
        return wasOld;
    };

    // Deaths at chosen points of the write: the first byte, a third, two thirds, all but the
    // last byte. Each leaves the previous file and a temporary of exactly that size.
    for (size_t part :
         {size_t(1), newBytes.size() / 3, newBytes.size() * 2 / 3, newBytes.size() - 1}) {
        SCOPED_TRACE("killed at byte " + std::to_string(part));
        const std::set<std::string> before = Temporaries(dir, target);
        int status = SaveAndKill(
            edited, path, [](Clock::time_point) { return false; }, part);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        std::vector<std::string> fresh;
        for (const std::string& name : Temporaries(dir, target))
            if (!before.contains(name)) fresh.push_back(name);
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(dir / fresh[0]), part);
        EXPECT_TRUE(checkRound("")) << "the save got through";
    }

    // Kills at fixed delays and at fractions of the measured save, some of which land in the
    // syncs and the rename.
    std::vector<Clock::duration> delays;
    for (int ms : {0, 1, 2, 5, 10, 20})
        delays.push_back(std::chrono::milliseconds(ms));
    for (int percent : {50, 90, 97, 100, 110})
        delays.push_back(saveTime * percent / 100);
    for (Clock::duration delay : delays) {
        SaveAndKill(edited, path,
                    [&](Clock::time_point begin) { return Clock::now() - begin >= delay; });
        checkRound(
            "after " +
            std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
            " us");
    }

    // The killed saves leave their temporaries; nothing reads them and a later save picks a fresh
    // name beside them.
    const std::set<std::string> strays = Temporaries(dir, target);
    EXPECT_GE(strays.size(), 4u);
    ASSERT_TRUE(edited.WriteProjectFile(path, path));
    EXPECT_EQ(ReadWholeFile(path), newBytes);
    EXPECT_EQ(Temporaries(dir, target), strays);
    // Fresh ones might be a save still running in another process; once old they are cleared.
    EXPECT_EQ(RemoveStaleTemporaries(path), 0);
    for (const std::string& name : strays) {
        timespec hourAgo[2] = {};
        hourAgo[0].tv_sec = hourAgo[1].tv_sec = time(nullptr) - 3600;
        ASSERT_EQ(utimensat(AT_FDCWD, (dir / name).c_str(), hourAgo, AT_SYMLINK_NOFOLLOW), 0);
    }
    EXPECT_EQ(RemoveStaleTemporaries(path), int(strays.size()));
    EXPECT_EQ(Temporaries(dir, target), std::set<std::string>{});
    EXPECT_EQ(ReadWholeFile(path), newBytes);
    TAutoRunProject reopened;
    ASSERT_TRUE(reopened.ReadProjectFile(path));
    EXPECT_EQ(reopened.AppTitle, u"Large, edited");
}

} // namespace
} // namespace vl
