// The objects clipboard block as a paste meets it: read, checked against a target, placed.
// Whatever reads must place inside the target and write again.
#include "FuzzSupport.h"
#include "designer/edit/ObjectClipboard.h"
#include "model/ClipboardBlock.h"

using namespace vl;

// Runs once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> block(data, data + size);
    std::vector<std::unique_ptr<TAuObject>> objects;
    std::u16string error;
    bool ok;
    {
        // The heap budget covers only the read, scaled to the input's size.
        fuzz::THeapBudget budget(size);
        ok = ReadObjectsBlock(block, objects, error);
    }
    if (!ok) {
        // A refused block must leave no objects behind and give a non-empty error.
        if (!objects.empty() || error.empty())
            fuzz::Fail("a refused block left objects or no word");
        return 0;
    }
    TAuObject target;
    target.ObjectType = otGroupBox;
    target.Width = 300;
    target.Height = 200;
    // The target already holds a child named like the first pasted object, so placing must give
    // that object another name.
    target.AddChild(std::make_unique<TAuObject>()).ObjectName = objects[0]->ObjectName;
    // The fit result is ignored; placement runs either way and must still put every object at a
    // non-negative place.
    PasteFits(target, objects, error);
    PlacePasted(target, objects, {0, 0, 8});
    for (const auto& object : objects) {
        if (object->Left < 0 || object->Top < 0) fuzz::Fail("a pasted object at a negative place");
        if (object->ObjectName == target.Objects[0]->ObjectName)
            fuzz::Fail("a pasted object kept a taken name");
        TMemoryStream stream;
        if (!WriteObject(stream, *object)) fuzz::Fail("a pasted object does not write");
    }
    return 0;
}
