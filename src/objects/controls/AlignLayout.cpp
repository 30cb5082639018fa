#include "objects/controls/AlignLayout.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace vl {

void AlignItems(const TRect& client, std::vector<TAlignItem>& items) {
    TRect rest = client;
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);

    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<size_t> group;
        for (size_t i : order)
            if (items[i].Align == align) group.push_back(i);
        // the stacking order follows where the children were, earlier children first on ties
        auto key = [&](size_t i) {
            const TRect& r = items[i].Bounds;
            switch (align) {
            case alTop: return r.Top;
            case alBottom: return -r.Bottom;
            case alLeft: return r.Left;
            case alRight: return -r.Right;
            default: return 0;
            }
        };
        std::stable_sort(group.begin(), group.end(),
                         [&](size_t a, size_t b) { return key(a) < key(b); });
        for (size_t i : group) {
            TRect& r = items[i].Bounds;
            const int w = std::max(0, r.Right - r.Left);
            const int h = std::max(0, r.Bottom - r.Top);
            const int restW = std::max(0, rest.Right - rest.Left);
            const int restH = std::max(0, rest.Bottom - rest.Top);
            switch (align) {
            case alTop:
                r = {rest.Left, rest.Top, rest.Left + restW, rest.Top + h};
                rest.Top += h;
                break;
            case alBottom:
                r = {rest.Left, rest.Bottom - h, rest.Left + restW, rest.Bottom};
                rest.Bottom -= h;
                break;
            case alLeft:
                r = {rest.Left, rest.Top, rest.Left + w, rest.Top + restH};
                rest.Left += w;
                break;
            case alRight:
                r = {rest.Right - w, rest.Top, rest.Right, rest.Top + restH};
                rest.Right -= w;
                break;
            default:
                r = {rest.Left, rest.Top, rest.Left + restW, rest.Top + restH};
                break;
            }
        }
    }
}

TScrollView ScrollBoxView(int width, int height, int frame, int barSize,
                          const std::vector<TRect>& children) {
    auto held = [](int64_t v) { return int(std::clamp<int64_t>(v, 0, INT32_MAX)); };
    const int inner = held(int64_t(width) - 2 * int64_t(std::max(0, frame)));
    const int innerH = held(int64_t(height) - 2 * int64_t(std::max(0, frame)));
    barSize = std::max(0, barSize);
    int right = 0, bottom = 0;
    for (const TRect& r : children) {
        right = std::max(right, r.Right);
        bottom = std::max(bottom, r.Bottom);
    }
    TScrollView v;
    // a bar takes room from the other direction, which may then need its bar too
    for (int round = 0; round < 2; ++round) {
        v.ViewWidth = v.VertBar ? held(int64_t(inner) - barSize) : inner;
        v.ViewHeight = v.HorzBar ? held(int64_t(innerH) - barSize) : innerH;
        v.HorzBar = right > v.ViewWidth;
        v.VertBar = bottom > v.ViewHeight;
    }
    v.ViewWidth = v.VertBar ? held(int64_t(inner) - barSize) : inner;
    v.ViewHeight = v.HorzBar ? held(int64_t(innerH) - barSize) : innerH;
    v.ContentWidth = std::max(v.ViewWidth, right);
    v.ContentHeight = std::max(v.ViewHeight, bottom);
    return v;
}

int SplitterNeighbour(const std::vector<TAlignItem>& items, size_t splitter) {
    if (splitter >= items.size()) return -1;
    const TAlign a = items[splitter].Align;
    const TRect& me = items[splitter].Bounds;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == splitter || items[i].Align != a) continue;
        const TRect& g = items[i].Bounds;
        if ((a == alLeft && g.Right == me.Left) || (a == alRight && g.Left == me.Right) ||
            (a == alTop && g.Bottom == me.Top) || (a == alBottom && g.Top == me.Bottom))
            return int(i);
    }
    return -1;
}

int SplitterDragSize(TAlign align, int startSize, int dx, int dy, int minSize, bool autoSnap) {
    const int64_t delta = align == alLeft    ? dx
                          : align == alRight ? -int64_t(dx)
                          : align == alTop   ? dy
                                             : -int64_t(dy);
    int64_t size = int64_t(startSize) + delta;
    if (size < minSize) size = autoSnap ? 0 : minSize;
    return int(std::clamp<int64_t>(size, 0, INT32_MAX));
}

} // namespace vl
