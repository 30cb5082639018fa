// Saves the whole X screen as a PNG, for looking at the player under Xvfb, and prints the colour
// of each given point for the end-to-end checks: screen_shot OUT.png [X,Y ...]
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: screen_shot OUT.png [X,Y ...]\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    QImage image = screen->grabWindow(0).toImage();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || !image.valid(x, y)) return 2;
        std::printf("%s\n", image.pixelColor(x, y).name().toLatin1().constData());
    }
    return 0;
}
