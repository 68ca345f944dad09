// RichEdit1: the read-only rich text area that shows the bar table, one centred line per row.
#pragma once

#include <QStringList>
#include <QTextEdit>

class ResultArea : public QTextEdit {
    Q_OBJECT
public:
    explicit ResultArea(QWidget* parent = nullptr);

    /// Adds a line (a paragraph, centred) after the last one; an empty text adds an empty line.
    void appendLine(const QString& line);
    /// Removes every line.
    void clearLines();
    /// Replaces every line at once.
    void setLines(const QStringList& lines);
    QStringList lines() const;
    /// The whole text, every line (the last included) followed by "\r\n".
    QString wholeText() const;

    /// The area's font size in whole points; setting it resizes all text (it has no formatting of its own).
    int fontPointSize() const;
    void setFontPointSize(int points);

private:
    QStringList lines_;
    void rebuild();
};
