// The floor of the player's start-up: a Qt Widgets program that shows one empty window and, with
// VELLORAN_QUIT_AFTER_PAINT set, ends once it has painted, as the player does.
#include <QApplication>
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
    window.resize(624, 441);
    window.show();
    return app.exec();
}
