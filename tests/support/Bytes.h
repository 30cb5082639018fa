#pragma once

#include "model/Stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vl::test {

using Bytes = std::vector<uint8_t>;

inline Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(uint8_t(v));
    return out;
}

// What write(stream, args...) puts into a fresh stream; the write must succeed.
template <class Write, class... Args> Bytes Encode(Write write, Args&&... args) {
    TMemoryStream s;
    EXPECT_TRUE(write(s, std::forward<Args>(args)...));
    return s.Bytes();
}

inline TMemoryStream ReadStream(Bytes bytes) { return TMemoryStream(std::move(bytes)); }

} // namespace vl::test
