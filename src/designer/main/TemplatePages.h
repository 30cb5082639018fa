#pragma once

// The sidebar's "Objects" and "Forms" pages: the object templates of the active group (one tab
// per group) and the form templates, each with its picture, dragged from the lists onto the
// design surface.

#include "designer/edit/TemplatePlaces.h"

#include <QListWidget>
#include <QString>
#include <string>
#include <vector>

class QTabBar;

namespace vl {

// What a drag from the lists carries: "object" or "form", a line break, the file's path.
inline constexpr char kTemplateMimeType[] = "application/x-velloran-template";

struct TDraggedTemplate {
    bool Form = false;
    std::string Path;
};
// False when the data is not a template drag.
bool ParseTemplateDrag(const QMimeData& data, TDraggedTemplate& dragged);

class TTemplateList : public QListWidget {
public:
    explicit TTemplateList(bool forms, QWidget* parent = nullptr);
    bool Forms() const { return FForms; }
    // The path of the selected template, empty with none.
    std::string SelectedPath() const;
    // Lists the templates whose picture reads; the others are left out.
    void Fill(const std::vector<TTemplateItem>& items);

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    bool FForms;
};

class TTemplatePages {
public:
    explicit TTemplatePages(std::vector<std::string> roots);

    QWidget* ObjectsPage() const { return FObjectsPage; }
    QWidget* FormsPage() const { return FFormsPage; }
    TTemplateList& ObjectList() const { return *FObjectList; }
    TTemplateList& FormList() const { return *FFormList; }
    QTabBar& Groups() const { return *FGroups; }
    const std::vector<std::string>& Roots() const { return FRoots; }

    // The group tabs again, then the active group's list; the form list.
    void FillObjects();
    void FillObjectList();
    void FillForms();
    // The active group's name, empty with none.
    std::string ActiveGroup() const;

private:
    std::vector<std::string> FRoots;
    QWidget* FObjectsPage;
    QWidget* FFormsPage;
    QTabBar* FGroups;
    TTemplateList* FObjectList;
    TTemplateList* FFormList;
};

} // namespace vl
