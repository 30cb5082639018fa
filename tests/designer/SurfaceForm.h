/*
 * Test helper that holds a root object named PagePanel together with a design view pointing at it.
 * It adds plain child objects, finds objects by path through GetAuObjectFromName and lists the
 * selected objects' names.
 */
#pragma once

#include "designer/geometry/DesignView.h"
#include "model/AuObject.h"
#include "model/KindRecords.h"
#include "support/Samples.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vl::test {

// A form's object tree as the design surface sees it, built by hand.
struct TSurfaceForm {
    TAuObject Root;
    TDesignView View;

    // View.Root points into this object. Copying is deleted because a copy's view would still
    // point at the original's Root.
    explicit TSurfaceForm(int width = 400, int height = 300) {
        Root.ObjectName = u"PagePanel";
        Root.Width = width;
        Root.Height = height;
        View.Root = &Root;
    }
    TSurfaceForm(const TSurfaceForm&) = delete;

    // Adds a plain record of the given kind and bounds under parent and returns a reference to the
    // new child for further nesting.
    static TAuObject& Add(TAuObject& parent, std::u16string name, TObjectType kind, int left,
                          int top, int width, int height) {
        return parent.AddChild(PlainObject(kind, std::move(name), left, top, width, height));
    }
    TAuObject& Add(std::u16string name, TObjectType kind, int left, int top, int width,
                   int height) {
        return Add(Root, std::move(name), kind, left, top, width, height);
    }

    // Throws instead of returning null, so a mistyped path fails the test at once. The tests pass
    // paths as names joined by " - ".
    TAuObject& operator[](std::u16string_view path) const {
        TAuObject* object = GetAuObjectFromName(Root, path);
        if (!object) throw std::runtime_error("no such object");
        return *object;
    }

    // The selected objects' names, in tree order.
    std::vector<std::u16string> Selected() const {
        std::vector<std::u16string> names;
        Collect(Root, names);
        return names;
    }

private:
    // Walks the tree depth first, listing each parent before its children.
    static void Collect(const TAuObject& parent, std::vector<std::u16string>& names) {
        for (const auto& child : parent.Objects) {
            if (child->Selected) names.push_back(child->ObjectName);
            Collect(*child, names);
        }
    }
};

// Narrows each UTF-16 unit to a char, which keeps ASCII names intact. A null object gives
// "(none)".
inline std::string Name(const TAuObject* object) {
    if (!object) return "(none)";
    std::string name;
    for (char16_t c : object->ObjectName)
        name += char(c);
    return name;
}

} // namespace vl::test
