/*
 * Breaks a caption into lines by measured width and fits the label to them. The caption is kept
 * unwrapped in caption_, while the text shown carries the line breaks, so comparisons and later
 * wrapping work on the original words.
 */
#include "WrapLabel.h"

#include <QFontMetrics>

WrapLabel::WrapLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList WrapLabel::WrapLines(const QString& text, const QFontMetrics& metrics, int width, int* neededWidth) {
    QStringList lines;
    QString line;
    int widest = 0;
    // Greedy filling; the space at which a line breaks belongs to neither line.
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // An empty line takes its word unmeasured, so no word is split. With width 10, a space of
        // 1 and words of 4, 4 and 12, the first two share a line (9), the third stands alone and
        // the needed width becomes 12.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            widest = std::max(widest, metrics.horizontalAdvance(line));
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last one is added here;
    // empty text gives one empty line.
    lines.append(line);
    widest = std::max(widest, metrics.horizontalAdvance(line));
    if (neededWidth) *neededWidth = widest;
    return lines;
}

void WrapLabel::setStoredCaption(const QString& caption) {
    caption_ = caption;
    setText(caption);
}

void WrapLabel::setCaption(const QString& caption) {
    // A caption set by setStoredCaption counts too: setting it again here leaves it unwrapped.
    if (caption == caption_) return;
    caption_ = caption;
    const QFontMetrics metrics(font());
    int needed = 0;
    const QStringList lines = WrapLines(caption, metrics, width(), &needed);
    const QString wrapped = lines.join(QLatin1Char('\n'));
    setText(wrapped);
    // The height as the label draws the lines, leading included.
    const int height = metrics.boundingRect(QRect(0, 0, needed, 1 << 20), Qt::AlignLeft | Qt::AlignTop, wrapped).height();
    resize(needed, height);
}
