// Saves the whole X screen as a PNG, for looking at the player under Xvfb, and prints the colour
// of each given point for the end-to-end checks: screen_shot OUT.png [X,Y ...]. A #rrggbb
// argument prints where that colour first shows, row by row ("none" when nowhere).
#include <QColor>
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
        if (argv[i][0] == '#') {
            const QColor wanted(QString::fromLatin1(argv[i]));
            QPoint found(-1, -1);
            for (int y = 0; y < image.height() && found.x() < 0; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == wanted) {
                        found = QPoint(x, y);
                        break;
                    }
            if (found.x() < 0) std::puts("none");
            else std::printf("%d,%d\n", found.x(), found.y());
            continue;
        }
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || !image.valid(x, y)) return 2;
        std::printf("%s\n", image.pixelColor(x, y).name().toLatin1().constData());
    }
    return 0;
}
