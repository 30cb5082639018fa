#pragma once

// The heavy back ends (media playback, PDF, web) live in modules of their own that are loaded
// the first time a menu uses them, so that menus without them start without them. A missing
// module, or one that fails to load, leaves the object showing its fallback.

#include "objects/media/MediaDevice.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace vl {

class IMultimediaModule {
public:
    virtual ~IMultimediaModule() = default;
    // A device that shows its video on videoSurface (nullptr: sound only).
    virtual std::unique_ptr<IMediaDevice> CreateDevice(QWidget* videoSurface) = 0;
    // The widget a video is drawn on, filling parent.
    virtual QWidget* CreateVideoSurface(QWidget* parent) = 0;
};

class IPdfModule {
public:
    virtual ~IPdfModule() = default;
    virtual QWidget* CreateView(QWidget* parent) = 0;
    // False when the document cannot be read.
    virtual bool Load(QWidget* view, const QString& fileName) = 0;
};

class IWebModule {
public:
    virtual ~IWebModule() = default;
    virtual QWidget* CreateView(QWidget* parent) = 0;
    virtual void Navigate(QWidget* view, const QUrl& url) = 0;
};

// Each loads its module on first use; nullptr when it is not there or does not load.
IMultimediaModule* MultimediaModule();
IPdfModule* PdfModule();
IWebModule* WebModule();

// Whether the module of that name ("multimedia", "pdf", "web") has been loaded.
bool ModuleLoaded(const char* name);

} // namespace vl

// What each module exports.
extern "C" {
using TVelloranMultimediaEntry = vl::IMultimediaModule* (*)();
using TVelloranPdfEntry = vl::IPdfModule* (*)();
using TVelloranWebEntry = vl::IWebModule* (*)();
}
