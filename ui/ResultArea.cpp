/*
 * Shows a list of centred lines whose master copy is lines_, not the document. Each change to the
 * list ends in rebuild, which refills the document from scratch, and reading back returns or joins
 * the list, so the document is never parsed.
 */
#include "ResultArea.h"

#include <QTextBlock>
#include <QTextCursor>

ResultArea::ResultArea(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    document()->setDocumentMargin(0);
}

void ResultArea::appendLine(const QString& line) {
    lines_.append(line);
    rebuild();
}

void ResultArea::clearLines() {
    lines_.clear();
    rebuild();
}

void ResultArea::setLines(const QStringList& lines) {
    lines_ = lines;
    rebuild();
}

QStringList ResultArea::lines() const { return lines_; }

QString ResultArea::wholeText() const {
    QString text;
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    return text;
}

// Gives -1 for a font whose size was set in pixels.
int ResultArea::fontPointSize() const { return font().pointSize(); }

void ResultArea::setFontPointSize(int points) {
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    document()->setDefaultFont(f);
}

// The document holds plain centred paragraphs in the area's own font, so the
// text carries no formatting of its own and follows every font change.
void ResultArea::rebuild() {
    document()->clear();
    if (lines_.isEmpty()) return;
    QTextCursor cursor(document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        // A cleared document still has one empty block, so the first line reformats that block;
        // inserting one for it as well would leave an empty paragraph on top.
        if (i > 0) cursor.insertBlock(centred);
        else cursor.setBlockFormat(centred);
        cursor.insertText(lines_[i]);
    }
}
