// Label13: a label that wraps its caption at spaces to its current width and then takes the
// size of the wrapped text, its top-left corner staying put. A word wider than the label
// widens it, and the new width is the one the next caption wraps to.
#pragma once

#include <QLabel>
#include <QStringList>

class WrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrapLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    /// Sets the caption and resizes as described above; the same caption changes nothing.
    void setCaption(const QString& caption);
    /// Sets the caption without resizing, as the form's stored description does.
    void setStoredCaption(const QString& caption);

    /// The lines of text wrapped to a width, and the width they need (at least the widest word).
    static QStringList WrapLines(const QString& text, const QFontMetrics& metrics, int width, int* neededWidth);

private:
    QString caption_;
};
