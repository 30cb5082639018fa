/*
 * Builds controls that host outside views: a web browser, a PDF reader, a media player, and one
 * kind that always shows a fallback message. TMediaHost gives each a coloured box with an optional
 * one-pixel border and keeps the hosted view and a message label fitted inside that border. A
 * click on a message that has a download page asks the shell to open it. The web and PDF kinds
 * create their view from a module on ApplyRecord outside the design view, or show a message when
 * the module is absent. The media player makes its surface, device and logic in StartAfterShow,
 * then brings its buttons and slider in line with the logic through Sync after each click, slider
 * release, device callback and one-second tick.
 */
#include "app/ProjectPaths.h"
#include "objects/controls/ControlKinds.h"
#include "objects/controls/MediaControls.h"
#include "objects/controls/QtBridge.h"
#include "objects/media/MediaPlayerLogic.h"
#include "objects/modules/Modules.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace vl {

namespace {

// Where the missing Flash runtime can be had.
constexpr char kFlashDownloadPage[] = "https://www.adobe.com/products/flashplayer/end-of-life.html";

QString ResolvedPath(std::u16string_view name) {
    return QString::fromStdString(ResolveProjectRelative(name));
}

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
        FMessage->hide();
        ForwardMouseOf(FMessage);
    }

protected:
    void ShowMessage(const QString& text, std::string downloadPage) {
        // An empty page leaves a click on the label doing nothing, since eventFilter checks
        // FDownloadPage; raise keeps the message above any view.
        FMessage->setText(text);
        // only a message that leads somewhere looks clickable
        if (downloadPage.empty())
            FMessage->unsetCursor();
        else
            FMessage->setCursor(Qt::PointingHandCursor);
        FMessage->show();
        FMessage->raise();
        FDownloadPage = std::move(downloadPage);
    }
    void SetLook(TColor color, bool border) {
        FColor = ToQColor(color);
        FBorder = border;
        update();
    }
    // The client inside the border.
    QRect Inner() const { return FBorder ? rect().adjusted(1, 1, -1, -1) : rect(); }
    void resizeEvent(QResizeEvent* event) override {
        // Both the message and the hosted view fill the area inside the border.
        QWidget::resizeEvent(event);
        FMessage->setGeometry(Inner());
        if (FView) FView->setGeometry(Inner());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), FColor);
        if (FBorder) {
            p.setPen(ToQColor(clBtnShadow));
            // The rectangle is shrunk by one so drawRect's outline falls on the outermost pixels,
            // the ones Inner leaves free.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A release on the message opens its page only when a page is set and a shell exists; the
        // event then goes on to the base filter.
        if (watched == FMessage && event->type() == QEvent::MouseButtonRelease &&
            !FDownloadPage.empty() && Shell())
            Shell()->ShellExecute(u"open", FDownloadPage, u"", "", 1);
        return TAuControl::eventFilter(watched, event);
    }
    void SetView(QWidget* view) {
        FView = view;
        if (FView) {
            FView->setGeometry(Inner());
            // With click focus, the hosted view takes focus only when clicked, not by tabbing.
            FView->setFocusPolicy(Qt::ClickFocus);
            FView->show();
        }
    }

public:
    QWidget* View() const { return FView; }

protected:
    QLabel* FMessage;
    QWidget* FView = nullptr;
    QColor FColor = Qt::white;
    bool FBorder = true;
    std::string FDownloadPage;
};

// No Flash runtime exists on this platform: the object always shows its fallback text.
class TAuFlashPlayer : public TMediaHost {
public:
    using TMediaHost::TMediaHost;
    void ApplyRecord() override {
        const auto& r = Record<TFlashPlayerRecord>();
        SetLook(r.Color, r.BorderStyle == border::bsSingle);
        // The design view shows only the box; elsewhere the message carries a download page, so
        // clicking it opens that page.
        if (!DesignView())
            ShowMessage(QStringLiteral("Flash player is not installed.\r\nPlease click here to get it."),
                        kFlashDownloadPage);
    }
};

class TAuPDFReader : public TMediaHost {
public:
    using TMediaHost::TMediaHost;
    void ApplyRecord() override {
        const auto& r = Record<TPDFReaderRecord>();
        SetLook(r.Color, r.BorderStyle == border::bsSingle);
        // Once a view exists this returns early, so applying the record again makes no second
        // view.
        if (DesignView() || FView) return;
        IPdfModule* module = PdfModule();
        if (!module) {
            // our own module is what is missing, and it is not to be had from elsewhere
            ShowMessage(QStringLiteral("The PDF module (velloran-pdf.so) is missing.\r\n"
                                       "It belongs beside the menu's program."),
                        {});
            return;
        }
        SetView(module->CreateView(this));
        const QString file = ResolvedPath(r.FileName);
        // An empty or missing file leaves the view empty.
        if (!r.FileName.empty() && QFileInfo(file).isFile()) module->Load(FView, file);
    }
};

class TAuWebBrowser : public TMediaHost {
public:
    TAuWebBrowser(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TMediaHost(o, e, v, p) {
        SetReportsMouse(false);
    }
    void ApplyRecord() override {
        // The look is fixed, white with a border, whatever the record holds; no view is made until
        // the URL is set.
        SetLook(0xFFFFFF, true);
        const auto& r = Record<TWebBrowserRecord>();
        if (DesignView() || FView || r.URL.empty()) return;
        IWebModule* module = WebModule();
        if (!module) {
            ShowMessage(QStringLiteral("The web browser is not available."), {});
            return;
        }
        SetView(module->CreateView(this));
        // BrowserType 0 treats the URL as a typed address; any other value treats it as a file
        // relative to the project.
        const QUrl url = r.BrowserType == 0 ? QUrl::fromUserInput(ToQString(r.URL))
                                            : QUrl::fromLocalFile(ResolvedPath(r.URL));
        module->Navigate(FView, url);
    }
};

// The video surface above a control bar of Play, Pause and Stop and a position slider.
class TAuMediaPlayer : public TMediaHost {
public:
    TAuMediaPlayer(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p)
        : TMediaHost(o, e, v, p), FClient(new QWidget(this)), FBar(new QWidget(this)),
          FSlider(new QSlider(Qt::Horizontal, FBar)) {
        FClient->setAutoFillBackground(true);
        QPalette black = FClient->palette();
        black.setColor(QPalette::Window, Qt::black);
        FClient->setPalette(black);
        ForwardMouseOf(FClient);
        FBar->setAutoFillBackground(true);
        QPalette face = FBar->palette();
        face.setColor(QPalette::Window, ToQColor(clBtnFace));
        FBar->setPalette(face);
        const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaPlay, QStyle::SP_MediaPause,
                                                QStyle::SP_MediaStop};
        // The buttons sit at x 0, 28 and 56, each 28 wide, and stay disabled until Sync enables
        // them.
        for (int i = 0; i < 3; ++i) {
            auto* b = new QToolButton(FBar);
            b->setIcon(style()->standardIcon(icons[i]));
            b->setGeometry(i * 28, 1, 28, 20);
            b->setFocusPolicy(Qt::NoFocus);
            b->setEnabled(false);
            // i is both the button value and the FButtons index, so the icon order must match
            // Sync's Play, Pause and Stop.
            const auto button = TMediaButton(i);
            QObject::connect(b, &QToolButton::clicked, this, [this, button] {
                if (!FLogic) return;
                FLogic->ButtonPressed(button);
                Sync();
            });
            FButtons[i] = b;
        }
        FSlider->setFocusPolicy(Qt::NoFocus);
        FSlider->setEnabled(false);
        FSlider->setTickPosition(QSlider::NoTicks);
        // Seeking happens only when the slider is released, not while it is dragged.
        QObject::connect(FSlider, &QSlider::sliderReleased, this, [this] {
            if (!FLogic) return;
            FLogic->SliderMoved(FSlider->value());
            Sync();
        });
        // The timer is started only in StartAfterShow.
        FTimer.setInterval(1000);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] {
            if (!FLogic) return;
            FLogic->Tick();
            Sync();
        });
    }
    void ApplyRecord() override {
        const auto& r = Record<TMediaPlayerRecord>();
        SetLook(0, r.Border);
        // The bar's visibility is set before Place, which reads it.
        FBar->setVisible(r.ControlBar);
        Place();
    }
    // The form has been shown: open the file and play it when it is set to.
    void StartAfterShow() override {
        const auto& r = Record<TMediaPlayerRecord>();
        // Runs at most once, since FLogic is set below; the design view or an empty file name
        // makes nothing.
        if (DesignView() || r.MediaFile.empty() || FLogic) return;
        IMultimediaModule* module = MultimediaModule();
        if (!module) return; // stays in its error state: nothing plays
        FSurface = module->CreateVideoSurface(FClient);
        FSurface->setGeometry(FClient->rect());
        FSurface->show();
        FDevice = module->CreateDevice(FSurface);
        FLogic = std::make_unique<TMediaPlayerLogic>(*FDevice);
        FLogic->IsRepeat = r.IsRepeat;
        // The handler the device holds now, after the logic is made, is kept and runs first; Sync
        // then refreshes the controls.
        auto completed = FDevice->OnCompleted;
        FDevice->OnCompleted = [this, completed] {
            completed();
            Sync();
        };
        auto length = FDevice->OnLengthKnown;
        FDevice->OnLengthKnown = [this, length] {
            length();
            Sync();
        };
        FLogic->SetFilename(ResolveProjectRelative(r.MediaFile));
        if (r.Active) FLogic->Play();
        FTimer.start();
        Sync();
    }
    const TMediaPlayerLogic* Logic() const { return FLogic.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        TMediaHost::resizeEvent(event);
        Place();
    }

private:
    void Place() {
        const QRect inner = Inner();
        // isVisibleTo counts the bar before the control itself is shown. An inner area of 300x200
        // with the bar gives the bar the bottom 22 rows, a client of 300x178 and a slider from
        // x=86 that is 213 wide.
        const int barHeight = FBar->isVisibleTo(this) ? 22 : 0;
        FBar->setGeometry(inner.left(), inner.bottom() + 1 - barHeight, inner.width(), barHeight);
        FClient->setGeometry(inner.left(), inner.top(), inner.width(), inner.height() - barHeight);
        FSlider->setGeometry(86, 1, std::max(0, FBar->width() - 86 - 1), 20);
        if (FSurface) FSurface->setGeometry(FClient->rect());
    }
    void Sync() {
        // Every caller runs only once FLogic exists.
        FButtons[0]->setEnabled(FLogic->Enabled.Play);
        FButtons[1]->setEnabled(FLogic->Enabled.Pause);
        FButtons[2]->setEnabled(FLogic->Enabled.Stop);
        FSlider->setEnabled(FLogic->SliderEnabled);
        const QSignalBlocker block(FSlider); // moves by the system do not seek
        // The logic's 64-bit values are capped at INT32_MAX to fit the slider.
        FSlider->setMaximum(int(std::min<int64_t>(FLogic->SliderMax, INT32_MAX)));
        FSlider->setPageStep(int(std::min<int64_t>(FLogic->SliderPage, INT32_MAX)));
        // While the user holds the slider, its position is left alone so it is not pulled from
        // under the pointer.
        if (!FSlider->isSliderDown())
            FSlider->setValue(int(std::min<int64_t>(FLogic->SliderPosition, INT32_MAX)));
    }

    QWidget* FClient;
    QWidget* FBar;
    QSlider* FSlider;
    QToolButton* FButtons[3] = {};
    QWidget* FSurface = nullptr;
    QTimer FTimer;
    std::unique_ptr<IMediaDevice> FDevice;
    std::unique_ptr<TMediaPlayerLogic> FLogic;
};

} // namespace

const TMediaPlayerLogic* MediaPlayerLogicOf(const TAuControl& control) {
    // nullptr unless the control is a media player.
    auto* player = dynamic_cast<const TAuMediaPlayer*>(&control);
    return player ? player->Logic() : nullptr;
}

QWidget* MediaViewOf(const TAuControl& control) {
    // nullptr for kinds that are not hosts, and for a host that has no view yet.
    auto* host = dynamic_cast<const TMediaHost*>(&control);
    return host ? host->View() : nullptr;
}

TAuControl* CreateMediaKind(TAuObject& o, IObjectEvents* e, const TControlView& v, QWidget* p) {
    // Returns nullptr for other kinds so the factory goes on to the next family.
    switch (o.ObjectType) {
    case otWebBrowser: return new TAuWebBrowser(o, e, v, p);
    case otMediaPlayer: return new TAuMediaPlayer(o, e, v, p);
    case otFlashPlayer: return new TAuFlashPlayer(o, e, v, p);
    case otPDFReader: return new TAuPDFReader(o, e, v, p);
    default: return nullptr;
    }
}

} // namespace vl
