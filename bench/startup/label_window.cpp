// A second yardstick: the bare window with one line of text, so the cost of starting the
// font system (which the bare window never touches) can be told apart from the rest.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(632, 454);
    QLabel label(QStringLiteral("Zde zadejte šířku pole branky (mm)"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
