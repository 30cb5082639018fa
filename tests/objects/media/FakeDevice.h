#pragma once

#include "objects/media/MediaDevice.h"

#include <string>
#include <vector>

namespace vl::test {

// A media device that plays in steps the test takes and logs every command.
class TFakeDevice : public IMediaDevice {
public:
    explicit TFakeDevice(std::vector<std::string>* log = nullptr) : FLog(log) {}
    bool Open(const std::string& fileName) override {
        Note("open " + fileName);
        Opened = OpenSucceeds;
        Pos = 0;
        Mode = 0;
        return Opened;
    }
    void Close() override {
        Note("close");
        Mode = 0;
    }
    bool Play() override {
        Note("play");
        Mode = 2;
        return PlaySucceeds;
    }
    void Pause() override {
        Note("pause");
        Mode = 1;
    }
    void Stop() override {
        Note("stop");
        Mode = 0;
    }
    void Rewind() override {
        Note("rewind");
        Pos = 0;
    }
    void Seek(int64_t position) override {
        Note("seek " + std::to_string(position));
        Pos = position;
    }
    bool Stopped() const override { return Mode == 0; }
    bool Playing() const override { return Mode == 2; }
    int64_t Position() const override { return Pos; }
    int64_t Length() const override { return Len; }
    // Plays to the end: stopped there, and the completion arrives.
    void ReachEnd() {
        Pos = Len;
        Mode = 0;
        if (OnCompleted) OnCompleted();
    }

    bool OpenSucceeds = true;
    bool PlaySucceeds = true;
    bool Opened = false;
    int Mode = 0; // 0 stopped, 1 paused, 2 playing
    int64_t Pos = 0;
    int64_t Len = 5000;

private:
    void Note(const std::string& s) {
        if (FLog) FLog->push_back(s);
    }
    std::vector<std::string>* FLog;
};

} // namespace vl::test
