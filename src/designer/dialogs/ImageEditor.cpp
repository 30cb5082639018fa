/*
 * Shows a picture in a modal editor where it can be replaced from a file, saved to a file or
 * cleared, and hands the result back to the caller. The form works on its own copy of the picture:
 * Load and Clear replace that copy and set a changed flag, and Show then refreshes the preview,
 * the caption and the Save and Clear buttons. OK goes through Check, which in icon-only mode
 * refuses a picture that is not an icon. EditImage copies the form's picture back only when the
 * dialog was accepted and the flag is set.
 */
#include "designer/dialogs/DialogParts.h"
#include "designer/dialogs/Dialogs.h"
#include "designer/edit/DialogRules.h"
#include "gfx/Pictures.h"
#include "objects/controls/QtBridge.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl {

namespace {

// The file type a picture of each kind is saved as.
QString KindExtension(const TPicture& picture) {
    // Kinds not matched below fall through to "tif", so every picture gets some extension.
    const std::u16string& kind = picture.Kind;
    if (kind == kPicturePng) return QStringLiteral("png");
    if (kind == kPictureJpeg) return QStringLiteral("jpg");
    if (kind == kPictureBitmap) return QStringLiteral("bmp");
    if (kind == kPictureIcon) return QStringLiteral("ico");
    if (kind == kPictureGif) return QStringLiteral("gif");
    if (kind == kPictureMetafile) {
        // an enhanced metafile starts with record type 1
        const bool emf = picture.Data.size() >= 4 && picture.Data[0] == 1 && picture.Data[1] == 0 &&
                         picture.Data[2] == 0 && picture.Data[3] == 0;
        return emf ? QStringLiteral("emf") : QStringLiteral("wmf");
    }
    return QStringLiteral("tif");
}

// Builds a single-entry save filter from the display name and the extension, for example a PNG
// picture gives "<display name> (*.png)".
QString KindFilter(const TPicture& picture) {
    const QString ext = KindExtension(picture);
    return QStringLiteral("%1 (*.%2)").arg(ToQString(PictureDisplayName(picture)), ext);
}

// The preview on a checkerboard of 8-pixel squares, white and silver.
class TPictureBox : public QWidget {
public:
    explicit TPictureBox(QWidget* parent) : QWidget(parent) {
        setMinimumSize(320, 240);
        // paintEvent covers every pixel with the checkerboard first, so the widget need not have
        // its background erased before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void SetImage(const QImage& image) {
        FImage = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // x and y are multiples of 8, so (x + y) / 8 alternates parity from square to square: at
        // (8, 0) it is 1, giving silver, and at (8, 8) it is 2, giving white.
        for (int y = 0; y < height(); y += 8)
            for (int x = 0; x < width(); x += 8)
                p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xC0, 0xC0, 0xC0) : Qt::white);
        if (FImage.isNull()) return;
        // The image is scaled into the box by FitPicture and drawn smoothly; a null image leaves
        // only the checkerboard.
        const TFitRect r = FitPicture(FImage.width(), FImage.height(), width(), height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(r.Left, r.Top, r.Width, r.Height), FImage);
    }

private:
    QImage FImage;
};

class TImageEditorForm : public QDialog {
public:
    TImageEditorForm(QWidget* parent, const TPicture& picture, bool iconOnly)
        : QDialog(parent), FPicture(picture), FIconOnly(iconOnly) {
        setWindowTitle(QStringLiteral("Image Editor"));
        FBox = new TPictureBox(this);
        FBox->setObjectName(QStringLiteral("preview"));
        FCaption = new QLabel(this);
        FCaption->setObjectName(QStringLiteral("description"));
        FCaption->setAlignment(Qt::AlignCenter);
        auto* load = new QPushButton(QStringLiteral("&Load..."), this);
        FSave = new QPushButton(QStringLiteral("&Save As..."), this);
        FClear = new QPushButton(QStringLiteral("&Clear"), this);
        load->setObjectName(QStringLiteral("load"));
        FSave->setObjectName(QStringLiteral("saveAs"));
        FClear->setObjectName(QStringLiteral("clear"));
        connect(load, &QPushButton::clicked, this, [this] { Load(); });
        connect(FSave, &QPushButton::clicked, this, [this] { SaveAs(); });
        // Clear is enabled only while the picture is non-empty, so this always discards real
        // content and counts as a change.
        connect(FClear, &QPushButton::clicked, this, [this] {
            FPicture.Clear();
            FChanged = true;
            Show();
        });

        auto* buttons = OkCancelButtons(this);
        // The OK button's default accept is replaced by Check, so an unsuitable picture keeps the
        // dialog open.
        disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { Check(); });
        auto* row = new QHBoxLayout;
        row->addWidget(load);
        row->addWidget(FSave);
        row->addWidget(FClear);
        row->addStretch(1);
        row->addWidget(buttons);
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(1, 1, 1, 1);
        frameLayout->addWidget(FBox);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(frame, 1);
        layout->addWidget(FCaption);
        layout->addLayout(row);
        resize(520, 420);
        // The first Show fills the preview and caption from the picture passed in and sets the
        // button states before the dialog is displayed.
        Show();
    }

    const TPicture& Picture() const { return FPicture; }
    bool Changed() const { return FChanged; }

private:
    // When decoding fails, the size still comes from PictureSize for a non-empty picture; an empty
    // one is captioned with 0 by 0.
    void Show() {
        TDecodedPicture decoded;
        int w = 0, h = 0;
        // kinds only carried (metafiles, some imaging formats) still tell their size
        if (DecodePicture(FPicture, decoded)) {
            w = decoded.Width();
            h = decoded.Height();
            FBox->SetImage(ToQImage(decoded.Image()));
        } else {
            if (!FPicture.Empty()) PictureSize(FPicture, w, h);
            FBox->SetImage({});
        }
        FCaption->setText(ToQString(PictureCaption(FPicture, w, h)));
        FSave->setEnabled(!FPicture.Empty());
        FClear->setEnabled(!FPicture.Empty());
    }

    // In icon-only mode the picker offers only .ico files; otherwise all listed picture types plus
    // any file.
    void Load() {
        const QString filter =
            FIconOnly ? QStringLiteral("Icons (*.ico)")
                      : QStringLiteral("All pictures (*.png *.jpg *.jpeg *.bmp *.ico *.gif *.tif "
                                       "*.tiff *.emf *.wmf);;All files (*)");
        const QString file =
            DialogHooks().PickFile(this, QStringLiteral("Load Picture"), filter, QString(), false);
        QByteArray bytes;
        if (file.isEmpty() || !LoadFileBytes(this, file, bytes)) return;
        TPicture loaded;
        loaded.Data.assign(bytes.begin(), bytes.end());
        // The kind is taken from the bytes, not from the file name; an empty kind means the data
        // was not recognised and nothing is replaced.
        loaded.Kind = PictureKindOfData(loaded.Data);
        if (loaded.Kind.empty()) {
            Inform(this,
                   QStringLiteral("The file is not a picture that can be loaded: \"%1\".")
                       .arg(QFileInfo(file).fileName()),
                   QStringLiteral("Error"));
            return;
        }
        // a kind we decode must decode; kinds we only carry keep their bytes as they are
        TDecodedPicture decoded;
        std::string reason;
        const bool carried = loaded.Kind == kPictureMetafile || loaded.Kind == kPictureWic;
        if (!carried && !DecodePicture(loaded, decoded, &reason)) {
            Inform(this,
                   QStringLiteral("The picture \"%1\" cannot be read: %2.")
                       .arg(QFileInfo(file).fileName(), QString::fromStdString(reason)),
                   QStringLiteral("Error"));
            return;
        }
        // The editor's picture is replaced only after every check has passed, so a failed load
        // leaves the current one untouched.
        FPicture = std::move(loaded);
        FChanged = true;
        Show();
    }

    // The bytes are written exactly as held, so the file keeps the picture's own format.
    void SaveAs() {
        if (FPicture.Empty()) return;
        QString file = DialogHooks().PickFile(this, QStringLiteral("Save Picture As"),
                                              KindFilter(FPicture), QString(), true);
        if (file.isEmpty()) return;
        const QString ext = KindExtension(FPicture);
        // A name without a suffix gets the kind's extension, for example "logo" for a PNG becomes
        // "logo.png"; a name that already has a suffix is kept as typed.
        if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".") + ext;
        SaveFileBytes(this, file,
                      QByteArray(reinterpret_cast<const char*>(FPicture.Data.data()),
                                 qsizetype(FPicture.Data.size())));
    }

    // An empty picture passes even in icon-only mode, so clearing an icon is allowed.
    void Check() {
        if (FIconOnly && !FPicture.Empty() && FPicture.Kind != kPictureIcon) {
            Inform(this, QStringLiteral("The image is not an icon."),
                   QStringLiteral("Information"));
            return;
        }
        accept();
    }

    TPicture FPicture;
    bool FIconOnly;
    // Set by Load and Clear and never compared with the original, so reloading identical bytes
    // still counts as a change.
    bool FChanged = false;
    TPictureBox* FBox;
    QLabel* FCaption;
    QPushButton* FSave;
    QPushButton* FClear;
};

} // namespace

// On Cancel, or when nothing was loaded or cleared, the caller's picture is left untouched and
// false is returned.
bool EditImage(QWidget* parent, TPicture& picture, bool iconOnly) {
    TImageEditorForm dialog(parent, picture, iconOnly);
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed()) return false;
    picture = dialog.Picture();
    return true;
}

} // namespace vl
