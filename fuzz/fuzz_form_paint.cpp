// A form body decoded as the player decodes it and every object painted with the core painters,
// under a paint budget: no stored number may crash, overflow, exhaust memory or take long. The
// budget is smaller than a shown form's so that one input stays quick.
#include "FuzzSupport.h"
#include "model/FormStream.h"
#include "objects/render/FormPaint.h"
#include "player/FormPlacement.h"

using namespace vl;

namespace {
constexpr int64_t kFuzzPaintPixels = int64_t(2) << 20;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream input(std::vector<uint8_t>(data, data + size));
    TFormState form;
    if (!ReadFormStream(input, form, false)) return 0;
    const TFormSize client = HoldFormSize(form.Width, form.Height, {0, 0, 640, 480});
    Bitmap32 target(client.Width, client.Height);
    TPaintBudget budget(kFuzzPaintPixels);
    PaintFormObjects(form, target, budget);
    if (budget.Used() != 0) fuzz::Fail("a paint kept pixels of its budget after it ended");
    return 0;
}
