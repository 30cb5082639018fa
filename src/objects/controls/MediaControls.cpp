#include "app/ProjectPaths.h"
#include "objects/controls/ControlKinds.h"
#include "objects/controls/QtBridge.h"

#include <QLabel>
#include <QPainter>

namespace vl {

namespace {

template <class R> R& RecordOf(TAuControl* c) { return std::get<R>(c->AuObject().KindRecord); }

// The host of an outside control: a box of its colour with an optional single border, and the
// message label that stands in when the control cannot be created.
class TMediaHost : public TAuControl {
public:
    TMediaHost(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TAuControl(o, e, v, p), FMessage(new QLabel(this)) {
        FMessage->setAlignment(Qt::AlignCenter);
        FMessage->setWordWrap(true);
        QFont f = FMessage->font();
        f.setBold(true);
        FMessage->setFont(f);
        QPalette pal = FMessage->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        FMessage->setPalette(pal);
        FMessage->setCursor(Qt::PointingHandCursor);
        FMessage->hide();
        ForwardMouseOf(FMessage);
    }

protected:
    void ShowMessage(const QString& text) {
        FMessage->setText(text);
        FMessage->show();
    }
    void SetLook(TColor color, bool border) {
        FColor = ToQColor(color);
        FBorder = border;
        update();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FMessage->setGeometry(rect().adjusted(2, 2, -2, -2));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), FColor);
        if (FBorder) {
            p.setPen(ToQColor(clBtnShadow));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    QLabel* FMessage;
    QColor FColor = Qt::white;
    bool FBorder = true;
};

// No Flash runtime exists on this platform: the object always shows its fallback text.
class TAuFlashPlayer : public TMediaHost {
public:
    using TMediaHost::TMediaHost;
    void ApplyRecord() override {
        const auto& r = RecordOf<TFlashPlayerRecord>(this);
        SetLook(r.Color, r.BorderStyle == border::bsSingle);
        if (!DesignView())
            ShowMessage(QStringLiteral("Flash player is not installed.\r\nPlease click here to get it."));
    }
};

class TAuPDFReader : public TMediaHost {
public:
    using TMediaHost::TMediaHost;
    void ApplyRecord() override {
        const auto& r = RecordOf<TPDFReaderRecord>(this);
        SetLook(r.Color, r.BorderStyle == border::bsSingle);
    }
};

class TAuWebBrowser : public TMediaHost {
public:
    using TMediaHost::TMediaHost;
    void ApplyRecord() override { SetLook(0xFFFFFF, true); }
};

// The player surface: black above a control bar in the button face colour.
class TAuMediaPlayer : public TMediaHost {
public:
    using TMediaHost::TMediaHost;
    void ApplyRecord() override {
        const auto& r = RecordOf<TMediaPlayerRecord>(this);
        SetLook(0, r.Border);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        TMediaHost::paintEvent(event);
        const auto& r = RecordOf<TMediaPlayerRecord>(this);
        if (!r.ControlBar) return;
        QPainter p(this);
        const int bar = 26;
        p.fillRect(QRect(0, height() - bar, width(), bar), ToQColor(clBtnFace));
    }
};

} // namespace

TAuControl* CreateMediaKind(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p) {
    switch (o.ObjectType) {
    case otWebBrowser: return new TAuWebBrowser(o, e, v, p);
    case otMediaPlayer: return new TAuMediaPlayer(o, e, v, p);
    case otFlashPlayer: return new TAuFlashPlayer(o, e, v, p);
    case otPDFReader: return new TAuPDFReader(o, e, v, p);
    default: return nullptr;
    }
}

} // namespace vl
