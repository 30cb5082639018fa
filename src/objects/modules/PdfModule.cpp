// The PDF reader's view on Qt PDF.
#include "objects/modules/Modules.h"

#include <QPdfDocument>
#include <QPdfView>

namespace vl {

namespace {

class TPdfModule : public IPdfModule {
public:
    QWidget* CreateView(QWidget* parent) override {
        auto* view = new QPdfView(parent);
        view->setDocument(new QPdfDocument(view));
        view->setPageMode(QPdfView::PageMode::MultiPage);
        view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        return view;
    }
    bool Load(QWidget* widget, const QString& fileName) override {
        auto* view = qobject_cast<QPdfView*>(widget);
        if (!view || !view->document()) return false;
        return view->document()->load(fileName) == QPdfDocument::Error::None;
    }
};

} // namespace

} // namespace vl

extern "C" Q_DECL_EXPORT vl::IPdfModule* VelloranPdfModule() {
    static vl::TPdfModule module;
    return &module;
}
