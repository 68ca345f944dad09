#include "AccessibleControls.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>

#include "LinkLabel.h"
#include "SpinEdit.h"
#include "spin_rule.h"

namespace {

// SpinEdit1 is a line edit with two arrow buttons; readers get a spin button whose value is
// the one the bar routines would read from its text, and, as for any field one types into,
// its text and caret (a reader echoes typed characters and reads the caret's moves from
// these, as the field reports each change) and the editing a reader can do itself.
class AccessibleSpinEdit final : public QAccessibleWidget,
                                 public QAccessibleValueInterface,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AccessibleSpinEdit(SpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return field()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    QVariant currentValue() const override { return calc::GapCountOf(field()->text().toStdString()); }
    void setCurrentValue(const QVariant& value) override {
        field()->setText(QString::number(value.toInt()));
        field()->applyLeaveRule();
    }
    QVariant maximumValue() const override { return calc::kSpinMaxValue; }
    QVariant minimumValue() const override { return calc::kSpinMinValue; }
    QVariant minimumStepSize() const override { return calc::kSpinIncrement; }

    // The text and the caret, as the field shows them.
    QString text(int startOffset, int endOffset) const override {
        const QString shown = field()->text();
        const int start = clampOffset(startOffset);
        return shown.mid(start, std::max(clampOffset(endOffset) - start, 0));
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(clampOffset(position)); }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText()) return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        const int start = clampOffset(startOffset);
        field()->setSelection(start, clampOffset(endOffset) - start);
    }

    QRect characterRect(int offset) const override {
        const QRect box = field()->characterBox(offset);
        return {field()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = field()->mapFromGlobal(point);
        return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;  // one run without attributes of its own
        *endOffset = std::max(characterCount(), offset);
        return {};
    }

    // A reader's own editing is a paste: the text goes in as it is, and the caret after it;
    // the rule of leaving the field sets the value straight as for pasted text.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const int start = clampOffset(startOffset);
        const int end = std::max(clampOffset(endOffset), start);
        field()->setText(field()->text().replace(start, end - start, text));
        field()->setCursorPosition(start + static_cast<int>(text.size()));
    }

private:
    SpinEdit* field() const { return static_cast<SpinEdit*>(widget()); }
    int clampOffset(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// Label12 is a label that behaves as a link: it is read as one and can be pressed.
class AccessibleLinkLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLinkLabel(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && link()->accessibleName().isEmpty()) return link()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) link()->activate();
    }

private:
    LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
    // The form is a plain widget, which Qt would present as a filler rather than as the
    // program's window.
    if (className == QLatin1String("TForm1")) return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("SpinEdit")) return new AccessibleSpinEdit(static_cast<SpinEdit*>(object));
    if (className == QLatin1String("LinkLabel")) return new AccessibleLinkLabel(static_cast<LinkLabel*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(ControlFactory);
        return true;
    }();
    (void)installed;
}
