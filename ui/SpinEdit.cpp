#include "SpinEdit.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "number_text.h"
#include "spin_rule.h"

namespace {
constexpr int kButtonWidth = 15;
constexpr int kTextIndent = 2;  // QLineEdit's gap between its contents' edge and the text

QToolButton* MakeArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    // Steps when released over the button, and while held after the delay at the interval.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(SpinEdit::kRepeatDelayMs);
    button->setAutoRepeatInterval(SpinEdit::kRepeatIntervalMs);
    return button;
}
}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(parent),
      up_(MakeArrowButton(this, Qt::UpArrow)),
      down_(MakeArrowButton(this, Qt::DownArrow)),
      separator_([] { return QStringLiteral("."); }),
      beep_([] { QApplication::beep(); }) {
    setText(QString::fromStdString(calc::IntegerText(calc::kSpinInitialValue)));
    setTextMargins(0, 0, kButtonWidth, 0);
    up_->setAccessibleName(QString::fromUtf8("Zvýšit"));
    down_->setAccessibleName(QString::fromUtf8("Snížit"));
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void SpinEdit::step(int direction) {
    setText(QString::fromStdString(calc::SpinTextAfterStep(text().toStdString(), direction)));
}

void SpinEdit::applyLeaveRule() {
    const QString after = QString::fromStdString(calc::SpinTextAfterLeave(text().toStdString()));
    if (after != text()) setText(after);
}

// Digits, the signs, the current decimal separator and control characters other than Enter.
bool SpinEdit::takesCharacter(QChar c) const {
    if (c == QLatin1Char('\r')) return false;
    if (c.unicode() < 32) return true;
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    const QString separator = separator_();
    return separator.size() == 1 && separator.front() == c;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? +1 : -1);
        event->accept();
        return;
    }
    // Shortcuts (Ctrl+V, Ctrl+X, ...) are no typed characters; the field handles them itself.
    const Qt::KeyboardModifiers held = event->modifiers();
    if ((held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const QString separator = separator_();
    // A separator of more than one UTF-16 unit arrives as one key text.
    const bool isSeparator = !typed.isEmpty() && typed == separator;
    bool refused = false;
    if (!isSeparator)
        for (QChar c : typed)
            if (!takesCharacter(c)) refused = true;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) refused = true;
    if (refused) {
        beep_();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    // Only a move of the focus to another control leaves the field; switching windows does not.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        applyLeaveRule();
    QLineEdit::focusOutEvent(event);
}

QRect SpinEdit::characterBox(int offset) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    const QString shown = displayText();
    offset = std::clamp(offset, 0, static_cast<int>(shown.size()));
    // The gap count is short and left-aligned, so the text never scrolls out of the field.
    const int left = contents.left() + kTextIndent + metrics.horizontalAdvance(shown.left(offset));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.mid(offset, 1)) : 0;
    return {left, contents.center().y() - metrics.height() / 2, width, metrics.height()};
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = 2;
    const int inner = height() - 2 * frame;
    const int upper = inner / 2;
    up_->setGeometry(width() - frame - kButtonWidth, frame, kButtonWidth, upper);
    down_->setGeometry(width() - frame - kButtonWidth, frame + upper, kButtonWidth, inner - upper);
}
