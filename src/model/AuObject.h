#pragma once

#include "model/AuAction.h"
#include "model/KindRecords.h"
#include "model/MenuItem.h"
#include "model/ObjectKinds.h"
#include "model/ShortName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl {

// The live control that shows an object. The front end implements it; the model only owns it.
class IObjectControl {
public:
    virtual ~IObjectControl() = default;
    // Copies what the author sees (geometry, alignment, the kind's current values) into the
    // record before it is written.
    virtual void StoreState(struct TAuObject& object) = 0;
};

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
extern const char* const kAlignNames[7];

// One object of a form: the designer's and the player's record.
struct TAuObject {
    std::u16string ObjectName;
    TObjectType ObjectType = otPanel;
    TAlign Align = alNone;
    bool Enable = true;
    bool Visible = true;
    bool Locked = false;
    bool MoveHandle = false;
    int16_t Cursor = 0;
    std::u16string Hint;
    int32_t Left = 0, Top = 0, Width = 100, Height = 100;
    TAuActions OnClickActions, OnDblClickActions, OnEnterActions, OnLeaveActions,
        OnMouseDownActions, OnMouseUpActions;
    TKindRecord KindRecord; // the stored fields of ObjectType's kind
    std::vector<std::unique_ptr<TAuObject>> Objects; // drawing and stream order
    std::unique_ptr<TAuPopupMenu> PopupMenu;
    std::unique_ptr<IObjectControl> ObjectControl;
    bool Selected = false;
    void* TreeNode = nullptr; // the designer's tree node, not owned

    // Written out so that a new object is not zeroed whole before its members are set.
    TAuObject() {}
    TAuObject(const TAuObject&) = delete;
    TAuObject& operator=(const TAuObject&) = delete;
    // Releases the children last to first, the action lists, the popup menu, then the control.
    ~TAuObject();

    TAuObject& AddChild(std::unique_ptr<TAuObject> child);

    // The fields every kind shares, in stream order (see KindRecords.h); the object's record
    // goes on with the kind record and the children.
    template <class V> void Fields(V& v) {
        v.String("ObjectName", ObjectName);
        v.String("Hint", Hint);
        v.Kind("ObjectType", ObjectType);
        v.Bool("Enable", Enable);
        v.Bool("Visible", Visible);
        v.Enum("Align", Align, kAlignNames);
        v.Bool("Locked", Locked);
        v.Bool("MoveHandle", MoveHandle);
        v.Int16("Cursor", Cursor);
        v.Int32("Left", Left);
        v.Int32("Top", Top);
        v.Int32("Width", Width);
        v.Int32("Height", Height);
        v.Actions("OnClickActions", OnClickActions);
        v.Actions("OnDblClickActions", OnDblClickActions);
        v.Actions("OnEnterActions", OnEnterActions);
        v.Actions("OnLeaveActions", OnLeaveActions);
        v.Actions("OnMouseDownActions", OnMouseDownActions);
        v.Actions("OnMouseUpActions", OnMouseUpActions);
        v.PopupMenu("PopupMenu", PopupMenu);
    }
};

// The name and kind tree that mirrors a form's objects while the form stays encoded.
// Children are held by value and names of usual length inside their node: a large project opens
// without an allocation per object.
struct TObjectInfo {
    TShortName ObjectName;
    TObjectType ObjectType = otPanel;
    std::vector<TObjectInfo> Objects;

    // Written out so that a node is not zeroed whole before its members are set.
    TObjectInfo() {}
    TObjectInfo(TObjectInfo&&) noexcept = default;
    TObjectInfo& operator=(TObjectInfo&&) noexcept = default;
    ~TObjectInfo(); // children last to first
};

// Path names join the names below the root with " - ".
inline constexpr char16_t kPathSeparator[] = u" - ";

// Tree operations on a form's object tree; the root (the form's background panel) is never listed
// or found.
TAuObject* GetAuObjectFromName(const TAuObject& root, std::u16string_view pathName);
void GetTextNames(const TAuObject& root, int statusPanelCount, std::vector<std::u16string>& names);
void GetImageNames(const TAuObject& root, std::vector<std::u16string>& names);
// The object's parent below root, or nullptr when it is not in the tree.
TAuObject* FindParent(const TAuObject& root, const TAuObject& object);

void MoveAuObject(TAuObject& parent, int index, int newIndex);
// Non-windowed kinds first, then windowed ones, each group in its previous order.
void ReSetObjectsOrder(TAuObject& object);

// The kind's base name with the smallest free number; "UnknowObject" without a parent.
std::u16string NewSiblingName(const TAuObject* parent, int kind);
// Renames the object when enabled and a child of parent already has its name.
void MakeNameUnique(const TAuObject& parent, TAuObject& object, bool enabled);

struct TGridSettings {
    bool SnapToGrid = false;
    int Width = 8, Height = 8;
};
int SnapToGrid(int value, int gridSize);
// The model part of creating an object on the design surface: a record of the kind with its
// default size, named, placed and captioned with its name, appended as parent's last child. Its
// control is the front end's.
TAuObject& CreateAuObject(TAuObject& parent, TObjectType kind, int x, int y,
                          const TGridSettings& grid);

// Sets the caption (or text) that a kind shows, for the kinds that show their name when created.
void SetCaptionToName(TAuObject& object);

void BuildInfoTree(const TAuObject& object, TObjectInfo& info);
bool WriteObjectInfo(TStream& stream, const TObjectInfo& info);
bool ReadObjectInfo(TStream& stream, TObjectInfo& info);

} // namespace vl
