// The floors of the player's start-up: a Qt Widgets program that shows one window and, with
// VELLORAN_QUIT_AFTER_PAINT set, ends once it has painted, as the player does.
//   qt_floor                  an empty window
//   qt_floor WIDTH HEIGHT     a window of that size showing one label, which loads the font
//                             database as any menu with text does
//   qt_floor WIDTH HEIGHT empty  a window of that size and nothing in it
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class TWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (std::getenv("VELLORAN_QUIT_AFTER_PAINT"))
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TWindow window;
    if (argc >= 3) {
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
        if (argc == 3) (new QLabel("Start-up", &window))->move(10, 10);
    } else {
        window.resize(624, 441);
    }
    window.show();
    return app.exec();
}
