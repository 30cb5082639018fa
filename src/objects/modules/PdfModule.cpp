// The PDF reader's view on Qt PDF.
#include "objects/modules/Modules.h"

#include <QPdfDocument>
#include <QPdfView>

namespace vl {

namespace {

// The view owns its document and lets go of it before either is torn down.
class TPdfView : public QPdfView {
public:
    explicit TPdfView(QWidget* parent) : QPdfView(parent) { setDocument(&FDocument); }
    ~TPdfView() override { setDocument(nullptr); }

private:
    QPdfDocument FDocument;
};

class TPdfModule : public IPdfModule {
public:
    QWidget* CreateView(QWidget* parent) override {
        auto* view = new TPdfView(parent);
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
