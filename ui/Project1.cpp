// The program's start: the application, the one window, the message loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include "InfoOptions.h"
#include "ShapePictures.h"
#include "Unit1.h"
#include "WindowLook.h"

int main(int argc, char* argv[]) {
    // A returned status ends the program here, before QApplication is made, so an answered option
    // opens no window.
    if (const auto status = AnswerInfoOption(argc, argv)) return *status;
    QApplication app(argc, argv);
    QApplication::setStyle(new look::WindowStyle);
    look::RegisterFontSubstitutes();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(ReadBuiltInImage(QStringLiteral(":/icons/MAINICON.png"), "PNG"))));

    TForm1 form;
    // Centres with the rectangle the constructor fixed at 632 by 454, before show, so the window
    // does not jump.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
