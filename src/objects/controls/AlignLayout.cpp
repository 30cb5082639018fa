#include "objects/controls/AlignLayout.h"

#include <algorithm>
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

} // namespace vl
