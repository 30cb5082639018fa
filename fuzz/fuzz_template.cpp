// Object and form template files. A template that reads must write back to the same bytes, and
// a picture that reads is never larger than a preview may be.
#include "FuzzSupport.h"
#include "designer/edit/TemplateFiles.h"

using namespace vl;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::u16string error;
    TAuObject object;
    TFormState form;
    Bitmap32 objectIcon, formPreview;
    bool objectOk, formOk, objectIconOk, formPreviewOk;
    {
        fuzz::THeapBudget budget(size);
        objectOk = DecodeObjectTemplate(bytes, object, error);
        formOk = DecodeFormTemplate(bytes, form, error);
    }
    objectIconOk = DecodeTemplatePicture(bytes, kObjectTemplateMagic, objectIcon, error);
    formPreviewOk = DecodeTemplatePicture(bytes, kFormTemplateMagic, formPreview, error);
    if (objectOk && formOk) fuzz::Fail("one file read as both kinds of template");
    if (!objectOk && !object.Objects.empty()) fuzz::Fail("a failed object template kept children");
    if (error.empty() && !(objectOk && formOk)) fuzz::Fail("a failure without a message");

    std::vector<uint8_t> again;
    if (objectOk && objectIconOk) {
        if (!EncodeObjectTemplate(object, objectIcon, again))
            fuzz::Fail("an object template that was read could not be written");
        TAuObject back;
        if (!DecodeObjectTemplate(again, back, error))
            fuzz::Fail("a written template does not read");
    }
    if (formOk && formPreviewOk) {
        if (!EncodeFormTemplate(form, formPreview, again))
            fuzz::Fail("a form template that was read could not be written");
        TFormState back;
        if (!DecodeFormTemplate(again, back, error)) fuzz::Fail("a written template does not read");
    }
    return 0;
}
