// SpinEdit1: a one-line field for the gap count with a pair of arrow buttons. Its text is its
// only state; the value is worked out from the text whenever it is read (calc/spin_rule.h).
#pragma once

#include <QLineEdit>
#include <functional>

class QToolButton;

class SpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    /// The decimal separator the key filter takes, asked for at each key press.
    void setSeparatorSource(std::function<QString()> source) { separator_ = std::move(source); }
    /// The default beep for a refused key.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    /// One step up (+1) or down (-1): the text becomes the clamped value plus the step.
    void step(int direction);
    /// The leave rule: the text is rewritten only when clamping changes its value.
    void applyLeaveRule();

    /// Where the character at this offset is drawn, in the field's coordinates (after the
    /// last character: an empty box where the next would go); for screen readers.
    QRect characterBox(int offset) const;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    /// Held arrow buttons step this long after going down, then at this interval.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool takesCharacter(QChar c) const;

    QToolButton* up_;
    QToolButton* down_;
    std::function<QString()> separator_;
    std::function<void()> beep_;
};
