// What the list editors decode: the first byte picks the actions clipboard block a paste reads, or
// the encoded action list, menu or status bar panels the property sheet's rows carry (the menu
// also loaded into the menu editor's tree, hints and all). Whatever decodes must encode, and
// decode again to the same bytes.
#include "FuzzSupport.h"
#include "designer/actions/ActionEdit.h"
#include "designer/actions/EditorLists.h"
#include "designer/actions/MenuEdit.h"

using namespace vl;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

namespace {

bool IsEmpty(const TAuActions& list) {
    return list.Empty();
}
template <class T> bool IsEmpty(const std::vector<T>& list) {
    return list.empty();
}

template <class T, class Encode, class Decode>
void RoundTrip(const TListBytes& bytes, Encode encode, Decode decode) {
    T list{};
    bool ok;
    {
        fuzz::THeapBudget budget(bytes.size());
        ok = decode(bytes, list);
    }
    if (!ok) return;
    // an empty list encodes as no bytes, however it came
    const TListBytes first = encode(list);
    if (first.empty() != IsEmpty(list)) fuzz::Fail("a decoded list does not encode");
    T again{};
    if (!decode(first, again)) fuzz::Fail("an encoded list does not decode");
    if (encode(again) != first) fuzz::Fail("encoding the decoded list changed bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TListBytes bytes(data + 1, data + size);
    switch (data[0] % 4) {
    case 0: {
        TActionListEdit edit;
        edit.Open(TAuActions(), false);
        size_t pasted;
        {
            fuzz::THeapBudget budget(bytes.size());
            pasted = edit.Paste(bytes);
        }
        if (pasted != edit.Count()) fuzz::Fail("a paste counted other rows than it added");
        std::vector<size_t> rows;
        for (size_t i = 0; i < pasted; ++i)
            rows.push_back(i);
        const std::vector<uint8_t> copied = edit.Copy(rows);
        if (copied.empty()) fuzz::Fail("pasted actions do not copy");
        TActionListEdit other;
        other.Open(TAuActions(), false);
        if (other.Paste(copied) != pasted) fuzz::Fail("copied actions do not paste whole");
        if (other.Copy(rows) != copied) fuzz::Fail("copying the pasted actions changed bytes");
        break;
    }
    case 1:
        RoundTrip<TAuActions>(bytes, EncodeActionsValue, DecodeActionsValue);
        break;
    case 2: {
        RoundTrip<TMenuItems>(bytes, EncodeMenuValue, DecodeMenuValue);
        TMenuItems items;
        if (!DecodeMenuValue(bytes, items)) break;
        TMenuEdit edit;
        edit.Load(items);
        edit.MarkChanged();
        edit.Close(true, items);
        break;
    }
    default:
        RoundTrip<std::vector<TStatusPanelData>>(bytes, EncodePanelsValue, DecodePanelsValue);
        break;
    }
    return 0;
}
