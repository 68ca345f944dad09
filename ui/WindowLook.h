// The window's fonts, colours and title, mapped from the names the form was designed with.
#pragma once

#include <QColor>
#include <QFont>
#include <QProxyStyle>
#include <QString>

namespace look {

/// "MS Sans Serif" 8 points: the font of the window and of every control without its own.
QFont WindowFont();
/// "MS Sans Serif" 12 points: the red letters A, B and C.
QFont LetterFont();
/// "Arial" 8 points: the result area, the author line and the link.
QFont ArialFont();

/// Makes the designed font names find their nearest installed sans-serif fonts.
void RegisterFontSubstitutes();

// The designed colours on this desktop.
QColor BtnFace();        ///< face of buttons and the window
QColor MenuFace();       ///< background of menus
QColor WindowText();
QColor ActiveCaption();  ///< caption bar of the active window
inline QColor White() { return QColor(255, 255, 255); }
inline QColor Blue() { return QColor(0, 0, 255); }
inline QColor Red() { return QColor(255, 0, 0); }

/// The application's title: the executable's file name cut at its first full stop, every
/// letter after the first in lower case ("branky", "BRANKY.bin" -> "Branky").
QString ApplicationTitle();
QString TitleFromFileName(const QString& fileName);

/// Tooltips after half a second's rest, as the window's hints were designed.
class WindowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace look
