// The large menu the project-file benchmarks work on: 500 forms of 200 objects each, with
// actions and pictures of a few KB (about 170 MB on disk).
#pragma once

#include "model/Project.h"
#include "support/Samples.h"

#include <iterator>
#include <variant>

namespace vl::bench {

constexpr int kForms = 500;
constexpr int kObjectsPerForm = 200;

inline void BuildLargeForm(TFormState& form, int variant) {
    static const TObjectType kMix[] = {otShape,          otLabel,     otImage,   otFadeButton,
                                       otStandardButton, otText,      otBalloon, otImageButton,
                                       otNote,           otSimpleText};
    form.InitForm(u"Form");
    form.OnShowActions = test::SampleActions(variant);
    TAuObject& root = form.PanelObject;
    root.ObjectName = u"PagePanel";
    for (int i = 0; i < kObjectsPerForm; ++i) {
        TObjectType kind = kMix[i % std::size(kMix)];
        auto object = test::SampleObject(kind, NewSiblingName(&root, kind), variant + i);
        // pictures of a few KB
        std::visit(
            [&](auto& r) {
                if constexpr (requires { r.Picture; }) {
                    r.Picture = test::SamplePicture(kPicturePng, variant + i);
                    r.Picture.Data.resize(2048 + (i % 4) * 512, uint8_t(i));
                }
            },
            object->KindRecord);
        root.AddChild(std::move(object));
    }
}

// Every body stays in memory until the project is written.
inline void BuildLargeProject(TAutoRunProject& project) {
    for (int f = 0; f < kForms; ++f) {
        auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
        entry.FormName = u"Form" + std::u16string(1, char16_t(u'A' + f % 26));
        TFormState form;
        BuildLargeForm(form, f * 7);
        project.StoreFormBody(form, entry);
    }
}

} // namespace vl::bench
