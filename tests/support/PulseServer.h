#pragma once

// A private sound server with a null sink, so that media plays (silently) on machines without a
// sound device. The toolkit reads PULSE_SERVER when it first looks for devices, so the server
// starts before anything in the process touches sound.

#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace vl::test {

class TPulseServer {
public:
    TPulseServer() {
        const std::string socket = FDir.Path() + "/pulse.sock";
        std::vector<std::string> args = {
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "--disable-shm=yes", "-F", "/dev/null", "--log-target=file:" + FDir.Path() + "/log",
            "--load=module-null-sink",
            "--load=module-native-protocol-unix socket=" + socket + " auth-anonymous=1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&FPid, "pulseaudio", nullptr, nullptr, argv.data(), environ) != 0) {
            FPid = 0;
            return;
        }
        for (int i = 0; i < 100; ++i) {
            struct stat st {};
            if (stat(socket.c_str(), &st) == 0) {
                setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
                FRunning = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~TPulseServer() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    TPulseServer(const TPulseServer&) = delete;
    TPulseServer& operator=(const TPulseServer&) = delete;

    bool Running() const { return FRunning; }

private:
    TTempDir FDir;
    pid_t FPid = 0;
    bool FRunning = false;
};

} // namespace vl::test
