// The media back end on Qt Multimedia: the media player object's device and video surface, and
// the sound channels' devices.
#include "objects/modules/Modules.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace vl {

namespace {

// Stop keeps the position, as the classic media devices do; Rewind goes back to the start.
class TQtMediaDevice : public IMediaDevice {
public:
    explicit TQtMediaDevice(QWidget* videoSurface) {
        // without a sound device the toolkit's audio renderer fails; the media still plays
        // (silently) on the system clock
        if (!QMediaDevices::defaultAudioOutput().isNull()) FPlayer.setAudioOutput(&FAudio);
        if (auto* video = qobject_cast<QVideoWidget*>(videoSurface)) FPlayer.setVideoOutput(video);
        QObject::connect(&FPlayer, &QMediaPlayer::mediaStatusChanged, &FPlayer,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia) {
                                 FStopped = true;
                                 if (OnCompleted) OnCompleted();
                             } else if (status == QMediaPlayer::InvalidMedia) {
                                 if (OnFailed) OnFailed();
                             }
                         });
        QObject::connect(&FPlayer, &QMediaPlayer::durationChanged, &FPlayer, [this](qint64) {
            if (OnLengthKnown) OnLengthKnown();
        });
        QObject::connect(&FPlayer, &QMediaPlayer::errorOccurred, &FPlayer,
                         [this](QMediaPlayer::Error error, const QString&) {
                             if (error != QMediaPlayer::NoError && OnFailed) OnFailed();
                         });
    }

    bool Open(const std::string& fileName) override {
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(fileName));
        if (FPlayer.source() == url) return FPlayer.error() == QMediaPlayer::NoError;
        FPlayer.setSource(url);
        FStopped = true;
        return FPlayer.error() == QMediaPlayer::NoError;
    }
    void Close() override {
        FPlayer.stop();
        FPlayer.setSource(QUrl());
        FStopped = true;
    }
    bool Play() override {
        if (FPlayer.mediaStatus() == QMediaPlayer::EndOfMedia) FPlayer.setPosition(0);
        FPlayer.play();
        FStopped = false;
        return FPlayer.error() == QMediaPlayer::NoError;
    }
    void Pause() override { FPlayer.pause(); }
    void Stop() override {
        FPlayer.pause();
        FStopped = true;
    }
    void Rewind() override { FPlayer.setPosition(0); }
    void Seek(int64_t position) override { FPlayer.setPosition(position); }
    bool Stopped() const override {
        return FStopped || FPlayer.playbackState() == QMediaPlayer::StoppedState;
    }
    bool Playing() const override {
        return !FStopped && FPlayer.playbackState() == QMediaPlayer::PlayingState;
    }
    int64_t Position() const override { return FPlayer.position(); }
    int64_t Length() const override { return FPlayer.duration(); }

private:
    QMediaPlayer FPlayer;
    QAudioOutput FAudio;
    bool FStopped = true;
};

class TMultimediaModule : public IMultimediaModule {
public:
    std::unique_ptr<IMediaDevice> CreateDevice(QWidget* videoSurface) override {
        return std::make_unique<TQtMediaDevice>(videoSurface);
    }
    QWidget* CreateVideoSurface(QWidget* parent) override {
        auto* video = new QVideoWidget(parent);
        video->setAspectRatioMode(Qt::KeepAspectRatio);
        return video;
    }
};

} // namespace

} // namespace vl

extern "C" Q_DECL_EXPORT vl::IMultimediaModule* VelloranMultimediaModule() {
    // The FFmpeg back end plays on its own; the GStreamer one needs plugin packages that a
    // machine may lack, and then fails inside the toolkit.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    static vl::TMultimediaModule module;
    return &module;
}
