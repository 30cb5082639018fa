#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vl {

// A UTF-16 name held inside its owner up to kInline units and on the heap beyond: the names of a
// large project's info trees then open and close without an allocation each.
class TShortName {
public:
    static constexpr size_t kInline = 26;

    TShortName() noexcept = default;
    explicit TShortName(std::u16string_view text) { Assign(text); }
    TShortName(const TShortName& other) { Assign(other.View()); }
    TShortName(TShortName&& other) noexcept { Take(other); }
    TShortName& operator=(const TShortName& other) {
        Assign(other.View());
        return *this;
    }
    TShortName& operator=(TShortName&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    TShortName& operator=(std::u16string_view text) {
        Assign(text);
        return *this;
    }
    ~TShortName() { Free(); }

    std::u16string_view View() const noexcept { return {Data(), FSize}; }
    operator std::u16string_view() const noexcept { return View(); }
    size_t size() const noexcept { return FSize; }
    bool empty() const noexcept { return FSize == 0; }
    void clear() noexcept { Free(); }

    // Makes the name count units long, their values left to the caller.
    char16_t* Resize(size_t count) {
        Free();
        if (count > UINT32_MAX) throw std::length_error("name too long");
        if (count > kInline) FHeap = new char16_t[count];
        FSize = uint32_t(count);
        return Data();
    }

    friend bool operator==(const TShortName& a, std::u16string_view b) noexcept {
        return a.View() == b;
    }

private:
    bool OnHeap() const noexcept { return FSize > kInline; }
    const char16_t* Data() const noexcept { return OnHeap() ? FHeap : FInline; }
    char16_t* Data() noexcept { return OnHeap() ? FHeap : FInline; }
    void Free() noexcept {
        if (OnHeap()) delete[] FHeap;
        FSize = 0;
    }
    void Take(TShortName& other) noexcept {
        std::memcpy(FInline, other.FInline, sizeof FInline); // the heap pointer too
        FSize = std::exchange(other.FSize, 0);
    }
    // text may lie in this name's own storage
    void Assign(std::u16string_view text) {
        if (text.size() > UINT32_MAX) throw std::length_error("name too long");
        char16_t* old = OnHeap() ? FHeap : nullptr;
        if (text.size() <= kInline) {
            if (!text.empty()) std::memmove(FInline, text.data(), text.size() * 2);
        } else {
            auto* fresh = new char16_t[text.size()];
            std::memcpy(fresh, text.data(), text.size() * 2);
            FHeap = fresh;
        }
        FSize = uint32_t(text.size());
        delete[] old;
    }

    // left unset: only the first FSize units are ever read
    union {
        char16_t FInline[kInline];
        char16_t* FHeap;
    };
    uint32_t FSize = 0;
};

} // namespace vl
