#pragma once

// A picture as Linux decodes it, written beside the picture's file so that the Windows build can
// check that it decodes the same file to the same pixels. Text header, then each frame's pixels
// as stored in Bitmap32 (B, G, R, A bytes):
//   kind KIND tolerance T loop L frames F width W height H
//   delay D            (one line per frame, each followed by its W*H*4 bytes)

#include "gfx/Pictures.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace vl::test {

struct TPictureReference {
    std::string Kind;  // the stored kind name, e.g. TPngImage
    int Tolerance = 0; // the largest difference of a channel that still agrees
    TDecodedPicture Picture;
};

inline std::string WritePictureReference(const TPictureReference& reference) {
    const TDecodedPicture& p = reference.Picture;
    std::ostringstream out;
    out << "kind " << reference.Kind << " tolerance " << reference.Tolerance << " loop "
        << p.LoopCount << " frames " << p.Frames.size() << " width " << p.Width() << " height "
        << p.Height() << "\n";
    for (const TPictureFrame& frame : p.Frames) {
        out << "delay " << frame.DelayMs << "\n";
        for (int y = 0; y < frame.Image.Height(); ++y)
            out.write(reinterpret_cast<const char*>(frame.Image.Row(y)),
                      std::streamsize(frame.Image.Width()) * 4);
    }
    return out.str();
}

// False when the text is not a whole reference.
inline bool ReadPictureReference(const std::string& text, TPictureReference& reference) {
    std::istringstream in(text);
    std::string word[6];
    size_t frames = 0;
    int width = 0, height = 0;
    TDecodedPicture& p = reference.Picture;
    p.Clear();
    if (!(in >> word[0] >> reference.Kind >> word[1] >> reference.Tolerance >> word[2] >>
          p.LoopCount >> word[3] >> frames >> word[4] >> width >> word[5] >> height) ||
        width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        frames > 1000)
        return false;
    in.get();
    for (size_t i = 0; i < frames; ++i) {
        std::string delay;
        TPictureFrame frame;
        if (!(in >> delay >> frame.DelayMs) || delay != "delay") return false;
        in.get();
        frame.Image.SetSize(width, height);
        for (int y = 0; y < height; ++y)
            if (!in.read(reinterpret_cast<char*>(frame.Image.Row(y)), std::streamsize(width) * 4))
                return false;
        p.Frames.push_back(std::move(frame));
    }
    return true;
}

} // namespace vl::test
