/*
 * Supplies the window's fonts, palette colours and title, and a proxy style that changes one
 * tooltip timing. The font functions ask for the designed family names, so where those fonts are
 * not installed the outcome depends on RegisterFontSubstitutes having run first. Colours are read
 * from the application palette at each call, so a caller that keeps one does not follow a later
 * palette change.
 */
#include "WindowLook.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>

namespace look {

void RegisterFontSubstitutes() {
    // Liberation Sans has Arial's metrics; MS Sans Serif's nearest relative here is the same.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

static QFont Font(const char* family, int points) {
    QFont font(QString::fromLatin1(family));
    // Lets Qt fall back on some sans-serif face when neither the family nor a substitute is
    // installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    return font;
}

QFont WindowFont() { return Font("MS Sans Serif", 8); }
QFont LetterFont() { return Font("MS Sans Serif", 12); }
QFont ArialFont() { return Font("Arial", 8); }

QColor BtnFace() { return QApplication::palette().color(QPalette::Button); }
QColor MenuFace() { return QApplication::palette().color(QPalette::Window); }
QColor WindowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor ActiveCaption() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }

QString TitleFromFileName(const QString& fileName) {
    // A name that begins with a full stop gives an empty title, which the length test leaves
    // alone.
    QString title = fileName.section(QLatin1Char('.'), 0, 0);
    if (title.size() > 1) title = title.left(1) + title.mid(1).toLower();
    return title;
}

QString ApplicationTitle() {
    return TitleFromFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // In milliseconds; every other hint goes on to the base style.
    if (hint == SH_ToolTip_WakeUpDelay) return 500;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace look
