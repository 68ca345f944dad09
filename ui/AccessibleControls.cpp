#include "AccessibleControls.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QWidget>

#include "LinkLabel.h"
#include "SpinEdit.h"
#include "spin_rule.h"

namespace {

// SpinEdit1 is a line edit with two arrow buttons; readers get a spin button whose value is
// the one the bar routines would read from its text.
class AccessibleSpinEdit final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(SpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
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

private:
    SpinEdit* field() const { return static_cast<SpinEdit*>(widget()); }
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
