// The yardstick: the smallest Qt window program, the same size as the real one.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(632, 454);
    window.show();
    return app.exec();
}
