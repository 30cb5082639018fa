// The web browser object's view on Qt WebEngine.
#include "objects/modules/Modules.h"

#include <QWebEngineView>

#include <unistd.h>

namespace vl {

namespace {

class TWebModule : public IWebModule {
public:
    QWidget* CreateView(QWidget* parent) override {
        // the browser's sandbox refuses to run for the superuser (kiosk machines, CI)
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return new QWebEngineView(parent);
    }
    void Navigate(QWidget* widget, const QUrl& url) override {
        if (auto* view = qobject_cast<QWebEngineView*>(widget)) view->load(url);
    }
};

} // namespace

} // namespace vl

extern "C" Q_DECL_EXPORT vl::IWebModule* VelloranWebModule() {
    static vl::TWebModule module;
    return &module;
}
