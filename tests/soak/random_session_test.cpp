// A long random session in the window: key presses, pastes of random text, clicks on the shape
// buttons, the spin arrows, the compute button, the print button (its dialog cancelled) and
// now and then the web link, and changes of the decimal separator.
// After every event the window must still be standing and consistent: each number field empty
// or a finite number, each gate parameter equal to its field's value, the result area empty or
// a whole table, the total and the print button as the state says, and no box but the ones the
// compute command itself must show (worked out by running calc on the same inputs).
//
// The seed is printed; BRANKY_SOAK_SEED=<n> replays a session, BRANKY_SOAK_EVENTS=<n> sets
// its length (default 50000).
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "LinkLabel.h"
#include "PrintCommand.h"
#include "ResultArea.h"
#include "SpinEdit.h"
#include "Unit1.h"
#include "WindowLook.h"
#include "WrapLabel.h"
#include "bar_table.h"
#include "compute_command.h"
#include "float_env.h"
#include "spin_rule.h"

namespace {

// Stands in for the real print dialog: it counts the call and returns false, so the window takes
// the path of a user who cancels, with no dialog ever opening.
class CancellingPrintDialog : public PrintDialogStep {
public:
    explicit CancellingPrintDialog(int* calls) : calls_(calls) {}
    bool execute(QPrinter&, QWidget*) override {
        ++*calls_;
        return false;
    }

private:
    // Points at the test object's printDialogs, so the counter must outlive the window that owns
    // this step.
    int* calls_;
};

// A copy of what a message box would have shown, taken while the box object still exists, so check
// can read it after the event has ended.
struct Box {
    QMessageBox::Icon icon;
    QString text;
};

// What the compute command must do for the window's current inputs, worked out with calc.
struct ExpectedCompute {
    // Starts as a copy of the window's state before the press and is handed to the run, so after
    // it this holds the result, total and button flag that the window is compared with.
    calc::ComputeState state;
    std::optional<calc::ComputeOutcome> outcome;  // none: a floating-point failure
    QString failureText;
    std::int32_t gapCount = 0;
};

// Compares bit patterns, not values: 0 and -0 count as different here though == calls them equal.
// The pasted pieces include "-0", so the sign of a zero is really tested.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Drives one window through the whole session. In each round randomEvent picks and performs an
// event; for a press of the compute button it first runs calc on a copy of the state. Then check
// compares the window with its own state, with that copy and with the boxes recorded since the
// event began. The members carry what must last between rounds: the generator, the recorded boxes,
// the size of the table on show and the text of the last event.
class RandomSessionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::vector<Box> boxes;
    int printDialogs = 0;
    // The only source of chance. Each draw moves it on, so adding, removing or reordering a draw
    // anywhere makes a known seed play a different session.
    std::mt19937 rng;
    std::deque<QString> recent;  // the last events, shown when a check fails
    QString lastEvent;
    std::int32_t tableGapCount = 0;
    bool browserOpens = true;  // whether the next web request succeeds
    // Set by a compute run that ended in a floating-point failure and kept until the next run,
    // because the short table stays on show through the events between them.
    bool partialTableAllowed = false;

    // Gives 0 to n - 1, and n must not be 0. A plain remainder of mt19937's output is the same
    // with every standard library, which the standard distributions do not promise, so a seed
    // replays elsewhere too.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); }

    // Edit5 stands before Edit4 on purpose: check pairs this list by position with its list of
    // parameters, where the bar thickness comes before the allowance. Change both together.
    std::vector<QLineEdit*> numberFields() const {
        return {form->Edit1, form->Edit2, form->Edit3, form->Edit5, form->Edit4};
    }

    QString randomText() {
        static const QStringList pieces = {
            "0", "1", "2", "5", "7", "9", "12", "300", "2000", ".", ",", "-", "+", "e", "E", "e-", "e+",
            "x", "X", "0x", "$", "A", "f", " ", "\t", "\n", "a", "abc", "š", "ě", "Ž", "€", "٫", "😀",
            "1e308", "-1e308", "9e307", "1e400", "1e5000", "1e-400", "2147483648", "-2147483648",
            "007", "1.5", "22", "50", "-0", "1e9", ".5", "5.", QString(QChar(0)), QString(QChar(0x7f))};
        QString text;
        // Zero to four pieces are joined without a gap, so numbers form and break by chance: "12",
        // "," and "5" give "12,5", while "1", "e" and "5" give "1e5". A count of 0 pastes an empty
        // text.
        const std::uint32_t count = below(5);
        for (std::uint32_t i = 0; i < count; ++i) text += pieces[static_cast<qsizetype>(below(static_cast<std::uint32_t>(pieces.size())))];
        return text;
    }

    QString nameOf(const QObject* widget) const {
        const std::pair<const QObject*, const char*> names[] = {
            {form->Edit1, "Edit1"}, {form->Edit2, "Edit2"}, {form->Edit3, "Edit3"}, {form->Edit4, "Edit4"},
            {form->Edit5, "Edit5"}, {form->SpinEdit1, "SpinEdit1"}, {form->RadioButton1, "RadioButton1"},
            {form->RadioButton2, "RadioButton2"}, {form->RadioButton3, "RadioButton3"},
            {form->RadioButton4, "RadioButton4"}};
        for (const auto& [object, name] : names)
            if (object == widget) return QString::fromLatin1(name);
        return QStringLiteral("?");
    }

    void note(const QString& what) {
        // Keeps the newest 25 events. The session notes an event before checking it, so the one
        // that failed is the last in the list.
        recent.push_back(what);
        if (recent.size() > 25) recent.pop_front();
    }

    ExpectedCompute expectCompute() {
        // Call this before the button is clicked: the state, texts and buttons it reads are the
        // run's inputs, and the click itself changes the state.
        ExpectedCompute e;
        e.state = form->state();
        // The press moves the focus to the button first, so the spin field has been left.
        QString gapText = form->SpinEdit1->text();
        if (form->SpinEdit1->hasFocus())
            gapText = QString::fromStdString(calc::SpinTextAfterLeave(gapText.toStdString()));
        e.gapCount = calc::GapCountOf(gapText.toStdString());
        // The texts go in the order Edit1, Edit2, Edit3, Edit5, Edit4, the same as in
        // numberFields.
        const calc::FieldTexts fields{form->Edit1->text().toStdString(), form->Edit2->text().toStdString(),
                                      form->Edit3->text().toStdString(), form->Edit5->text().toStdString(),
                                      form->Edit4->text().toStdString()};
        calc::ShapeFlags shapes{form->RadioButton1->isChecked(), form->RadioButton2->isChecked(),
                                form->RadioButton3->isChecked(), form->RadioButton4->isChecked()};
        try {
            e.outcome = calc::RunComputeCommand(fields, shapes, e.gapCount, form->decimalSeparator(), e.state);
        } catch (const calc::FloatingPointError& failure) {
            // The outcome stays empty here, which is how check knows a failure. The full stop is
            // added because the text is compared whole with that of the error box. Whatever the
            // run wrote to e.state before it threw is kept and compared as well.
            e.failureText = QString::fromUtf8(failure.what()) + QLatin1Char('.');
        }
        return e;
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center()); }

    // One random event; returns what the compute command must have done when it ran.
    std::optional<ExpectedCompute> randomEvent(QString& what) {
        // Out of 100 draws, 0 to 44 press a key, 45 to 64 paste, 65 to 72 click a shape, 73 to 80
        // click an arrow, 81 is shared by the web link and the separator, 82 to 95 compute, and 96
        // to 99 print if the print button is visible.
        const std::uint32_t kind = below(100);
        const std::vector<QLineEdit*> edits = numberFields();
        // One time in six the spin field, otherwise one of the five number fields. It is drawn for
        // every kind of event, even those that use no field.
        QLineEdit* field = below(6) == 5 ? static_cast<QLineEdit*>(form->SpinEdit1) : edits[below(5)];
        if (kind < 45) {
            static const int keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                                       Qt::Key_End,       Qt::Key_Up,     Qt::Key_Down, Qt::Key_Return, Qt::Key_Tab};
            static const QString chars = QStringLiteral("0123456789.,-+eEx$aA ");
            field->setFocus(Qt::OtherFocusReason);
            // Values 0 to 20 are used directly as an index into the 21 characters, 21 to 35 press
            // one of the ten named keys, and 36 to 39 become 0 to 3 for the Ctrl keys, so 38 is
            // Ctrl+Z. Lengthening a list means moving these limits.
            const std::uint32_t pick = below(40);
            if (pick < 21) {
                const QChar c = chars[pick];
                // These descriptions are more than messages: survivesARandomSession counts events
                // by their first word and knows a print by "click Button2", and check looks for
                // the exact text of the failed link. Rewording one changes what is tested.
                what = QStringLiteral("type '%1' into %2").arg(c).arg(nameOf(field));
                QTest::keyClick(field, c.toLatin1());
            } else if (pick < 36) {
                const int key = keys[below(10)];
                what = QStringLiteral("key %1 in %2").arg(key, 0, 16).arg(nameOf(field));
                QTest::keyClick(field, static_cast<Qt::Key>(key));
            } else {
                static const Qt::Key ctrlKeys[] = {Qt::Key_A, Qt::Key_X, Qt::Key_Z, Qt::Key_V};
                const Qt::Key key = ctrlKeys[pick - 36];
                what = QStringLiteral("Ctrl+%1 in %2").arg(QKeySequence(key).toString()).arg(nameOf(field));
                // Ctrl+V inserts whatever an earlier paste or Ctrl+X left on the clipboard.
                QTest::keyClick(field, key, Qt::ControlModifier);
            }
        } else if (kind < 65) {
            const QString text = randomText();
            field->setFocus(Qt::OtherFocusReason);
            // One paste in three replaces the whole text; the others go in at the caret or over
            // the present selection.
            if (below(3) == 0) field->selectAll();
            what = QStringLiteral("paste \"%1\" into %2").arg(text).arg(nameOf(field));
            QApplication::clipboard()->setText(text);
            field->paste();
        } else if (kind < 73) {
            QRadioButton* radios[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3, form->RadioButton4};
            QRadioButton* radio = radios[below(4)];
            what = QStringLiteral("click %1").arg(nameOf(radio));
            click(radio);
        } else if (kind < 81) {
            const bool up = below(2) == 0;
            what = up ? QStringLiteral("click the upper arrow") : QStringLiteral("click the lower arrow");
            click(up ? form->SpinEdit1->upButton() : form->SpinEdit1->downButton());
        } else if (kind == 81 && below(2) == 0) {
            // The web link, with a browser that opens or fails (then its error box is expected).
            browserOpens = below(2) == 0;
            // The choice is made before the click because the URL opener installed on the window
            // returns browserOpens at the moment it is called.
            what = browserOpens ? QStringLiteral("click Label12") : QStringLiteral("click Label12, no browser");
            QTest::mouseMove(form->Label12);
            click(form->Label12);
            // Takes the pointer off the label again, so that the next event does not start with it
            // resting on the link.
            QTest::mouseMove(form.get(), QPoint(5, 5));
        } else if (kind == 81) {
            // The user's regional settings change while the program runs.
            const std::string separator = form->decimalSeparator() == "," ? "." : ",";
            // Switches between comma and point. The next expectCompute asks the window for the
            // separator, so the expected run follows the change.
            what = QStringLiteral("decimal separator becomes '%1'").arg(QString::fromStdString(separator));
            form->setDecimalSeparator(separator);
        } else if (kind < 96 || !form->Button2->isVisible()) {
            what = QStringLiteral("click Button1");
            // Worked out before the click. Afterwards the state would already hold the new result,
            // and the copy would no longer start from the same point as the window.
            ExpectedCompute expected = expectCompute();
            click(form->Button1);
            return expected;
        } else {
            what = QStringLiteral("click Button2 (dialog cancelled)");
            click(form->Button2);
        }
        return std::nullopt;
    }

    // Every check after an event; an empty text means all held.
    QString check(const std::optional<ExpectedCompute>& compute, std::size_t boxesBefore, int dialogsBefore,
                  bool printed) {
        if (!form->isVisible()) return "the window is gone";
        // Boxes go to the recording runner and the print dialog is replaced, so a modal window
        // here means that something got round those hooks.
        if (QApplication::activeModalWidget() != nullptr) return "a modal window is still open";
        const calc::ComputeState& state = form->state();

        const std::vector<QLineEdit*> edits = numberFields();
        // Must keep the order of numberFields, since index i picks both the field and its
        // parameter.
        const double calc::GateParameters::*members[] = {
            &calc::GateParameters::gateWidth, &calc::GateParameters::endHeight, &calc::GateParameters::rise,
            &calc::GateParameters::barThickness, &calc::GateParameters::allowance};
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const std::string text = edits[i]->text().toStdString();
            const calc::FieldValue value = calc::EvaluateFieldText(text);
            if (!text.empty() && !value.parses)
                return QStringLiteral("%1 holds \"%2\", not a finite number").arg(nameOf(edits[i]), edits[i]->text());
            // An empty field is excused from the test above but not from this one: its evaluation
            // must still store a value, and the parameter must hold that value to the bit.
            if (!value.store || !SameDouble(*value.store, state.parameters.*members[i]))
                return QStringLiteral("the parameter of %1 is %2, its text \"%3\"")
                    .arg(nameOf(edits[i]))
                    .arg(state.parameters.*members[i], 0, 'g', 17)
                    .arg(edits[i]->text());
        }
        // While the field has the focus its text may be half typed, so it is checked only once
        // left. By then the leave rule must have nothing more to change: applied again, it returns
        // the same text.
        if (!form->SpinEdit1->hasFocus()) {
            const std::string spin = form->SpinEdit1->text().toStdString();
            if (calc::SpinTextAfterLeave(spin) != spin)
                return QStringLiteral("the spin field was left holding \"%1\"").arg(form->SpinEdit1->text());
        }

        // The result area mirrors the state: empty (at start only blank lines), or a header and
        // N + 1 rows.
        QStringList lines = form->RichEdit1->lines();
        if (state.result.lines.empty()) {
            for (const QString& line : lines)
                if (!line.trimmed().isEmpty()) return QStringLiteral("the area holds \"%1\" without a table").arg(line);
            // Blank lines are accepted when there is no table, then dropped so that the count
            // below compares 0 with 0.
            lines.clear();
        }
        // Comes before the loop, which uses one index for both lists and relies on their having
        // the same length.
        if (lines.size() != static_cast<qsizetype>(state.result.lines.size())) return "the area does not mirror the state";
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].toStdString() != state.result.lines[static_cast<std::size_t>(i)])
                return QStringLiteral("area line %1 differs from the state").arg(i);
        if (!lines.isEmpty()) {
            // One header and N + 1 rows: with N = 3 the area has 5 lines, and its rows are
            // numbered 1 to 4.
            const qsizetype full = tableGapCount + 2;
            if (lines[0].toStdString() != calc::HeaderLine()) return "the area does not start with the header";
            // A shorter table passes only after a floating-point failure; a longer one never does.
            if (lines.size() != full && !(partialTableAllowed && lines.size() < full))
                return QStringLiteral("the area holds %1 lines, N is %2").arg(lines.size()).arg(tableGapCount);
            // The point after the number matters: without it a row numbered 10 would pass as row
            // 1.
            for (qsizetype i = 1; i < lines.size(); ++i)
                if (!lines[i].startsWith(QStringLiteral("   %1.").arg(i))) return QStringLiteral("row %1 is malformed").arg(i);
        }
        // isVisibleTo asks whether the label would show if the form did, so the answer does not
        // depend on the window's own visibility on the screen.
        if (form->Label13->isVisibleTo(form.get()) != state.total.shown) return "Label13 does not follow the state";
        if (state.total.shown && form->Label13->caption().toStdString() != state.total.text) return "Label13's caption";
        if (form->Button2->isVisibleTo(form.get()) != state.printButtonShown) return "Button2 does not follow the state";

        // Boxes: only those the compute command must show.
        const std::vector<Box> shown(boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore), boxes.end());
        // The list of boxes grows through the whole session, so only those added since boxesBefore
        // are judged. This case comes first because a link click has no compute run either, and
        // the next branch would reject its box.
        if (lastEvent == QStringLiteral("click Label12, no browser")) {
            if (shown.size() != 1 || shown[0].text != QStringLiteral("Chyba ve spojení"))
                return "expected the one box of a link that could not be opened";
        } else if (!compute) {
            if (!shown.empty()) return QStringLiteral("unexpected box: \"%1\"").arg(shown[0].text);
        } else if (!compute->outcome) {
            if (shown.size() != 1 || shown[0].icon != QMessageBox::Critical || shown[0].text != compute->failureText)
                return QStringLiteral("expected the error box \"%1\"").arg(compute->failureText);
        } else if (!compute->outcome->Passed()) {
            // A run that finished but did not pass shows exactly one box, without an icon, with
            // the outcome's message. The icon tells it from a floating-point failure, which must
            // be Critical.
            if (shown.size() != 1 || shown[0].icon != QMessageBox::NoIcon ||
                shown[0].text.toStdString() != compute->outcome->message)
                return QStringLiteral("expected the message \"%1\"").arg(QString::fromStdString(compute->outcome->message));
        } else if (!shown.empty()) {
            return QStringLiteral("unexpected box after a passing run: \"%1\"").arg(shown[0].text);
        }
        // Holds for failed runs too: what was written before the failure must agree as well. The
        // copy was made before the click, so a difference comes from the run.
        if (compute) {
            const calc::ComputeState& e = compute->state;
            if (e.result.lines != state.result.lines || e.shapeName != state.shapeName ||
                e.total.text != state.total.text || e.total.shown != state.total.shown ||
                e.printButtonShown != state.printButtonShown)
                return "the window's compute run differs from calc's on the same inputs";
        }
        if (printed) {
            if (printDialogs != dialogsBefore + 1) return "the print dialog did not run once";
            // The dialog was cancelled, yet the area must be empty and the button and total
            // hidden: the window clears them whatever the dialog answers.
            if (!lines.isEmpty() || form->Button2->isVisibleTo(form.get()) || form->Label13->isVisibleTo(form.get()))
                return "after printing the area is not empty or the button or total still shows";
        }
        return {};
    }

private slots:
    void initTestCase() { look::RegisterFontSubstitutes(); }

    void survivesARandomSession() {
        // Without the variable the seed is fixed, so ordinary runs all play the same session.
        const std::uint32_t seed = qEnvironmentVariableIsSet("BRANKY_SOAK_SEED")
                                       ? static_cast<std::uint32_t>(qEnvironmentVariableIntValue("BRANKY_SOAK_SEED"))
                                       : 20261214u;
        const int events = qEnvironmentVariableIsSet("BRANKY_SOAK_EVENTS")
                               ? qEnvironmentVariableIntValue("BRANKY_SOAK_EVENTS")
                               : 50000;
        qInfo("random session: seed %u, %d events (replay with BRANKY_SOAK_SEED=%u)", seed, events, seed);
        rng.seed(seed);

        form = std::make_unique<TForm1>();
        // Fixes the starting separator, so that the session does not depend on the regional
        // settings of the machine.
        form->setDecimalSeparator(",");
        // Records the box and returns at once instead of running it. A box that was really run
        // would wait for a user and stop the session.
        form->setMessageBoxRunner([this](QMessageBox& box) { boxes.push_back({box.icon(), box.text()}); });
        form->setBeeper([] {});
        form->setUrlOpener([this](const QUrl&) { return browserOpens; });
        form->setPrintDialogStep(std::make_unique<CancellingPrintDialog>(&printDialogs));
        form->show();
        QApplication::setActiveWindow(form.get());
        // Key presses and hasFocus need an active window, and both expectCompute and check decide
        // by the spin field's focus.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        int computeRuns = 0, failedRuns = 0, overflowRuns = 0, prints = 0, keys = 0, pastes = 0, clicks = 0;
        for (int i = 0; i < events; ++i) {
            // Taken before the event, so that check can tell the boxes and dialogs of this event
            // from all earlier ones.
            const std::size_t boxesBefore = boxes.size();
            const int dialogsBefore = printDialogs;
            QString what;
            const std::optional<ExpectedCompute> compute = randomEvent(what);
            note(QStringLiteral("%1: %2").arg(i).arg(what));
            lastEvent = what;
            const bool printed = what.startsWith(QStringLiteral("click Button2"));
            if (compute) {
                ++computeRuns;
                // The table on show now comes from this run; after a failure only a part of it.
                tableGapCount = compute->gapCount;
                partialTableAllowed = !compute->outcome.has_value();
                if (!compute->outcome) ++overflowRuns;
                else if (!compute->outcome->Passed()) ++failedRuns;
            }
            if (printed) ++prints;
            if (what.startsWith(QStringLiteral("type")) || what.startsWith(QStringLiteral("key")) ||
                what.startsWith(QStringLiteral("Ctrl")))
                ++keys;
            else if (what.startsWith(QStringLiteral("paste")))
                ++pastes;
            else if (what.startsWith(QStringLiteral("click")))
                ++clicks;
            const QString failure = check(compute, boxesBefore, dialogsBefore, printed);
            // The recent events are printed oldest first, then QFAIL leaves the function, so the
            // session stops at the first broken rule.
            if (!failure.isEmpty()) {
                for (const QString& event : recent) qWarning("  %s", qPrintable(event));
                QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(i).arg(what, failure)));
            }
        }
        qInfo("random session clean: %d events (%d key presses, %d pastes, %d clicks), %d compute runs "
              "(%d naming empty fields, %d floating-point failures), %d cancelled prints",
              events, keys, pastes, clicks, computeRuns, failedRuns, overflowRuns, prints);
    }

    // Runs after a failed session as well, and destroys the window while the members its callbacks
    // use still exist.
    void cleanupTestCase() { form.reset(); }
};

QTEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
