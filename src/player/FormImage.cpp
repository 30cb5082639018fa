#include "player/FormImage.h"

#include "player/RunForm.h"

#include <QApplication>
#include <QLayout>

namespace vl {

bool RenderProjectForm(TRunSession& session, int index, QImage& image) {
    TAutoRunForm form(session);
    form.Inert = true;
    // the offscreen screen is small; a form is held to a large monitor's size instead
    form.HoldArea = QRect(0, 0, 3840, 2160);
    form.setAttribute(Qt::WA_DontShowOnScreen);
    // an image has no window manager to take size hints from its layout
    form.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    const bool ok = form.LoadProjectForm(index, false);
    // the image is painted once, by the grab: nothing is painted for the hidden screen
    form.setUpdatesEnabled(false);
    form.show();
    QApplication::processEvents();
    // no media starts: a rendered form plays nothing
    form.AfterLoadDoObjects(form.PanelObject(), true);
    QApplication::processEvents();
    form.setUpdatesEnabled(true);
    image = form.grab().toImage();
    return ok;
}

} // namespace vl
