// The guards of the five number fields, driven through the real fields: keys typed at a caret
// and pastes, with the text, the caret, the parameter and the guard's runs read back.
#include <QSignalSpy>

#include "form_fixture.h"

// Each test gets a new window, acts on a field as a user would and reads back what the guard left.
// The guard cuts the last character until the rest parses, and each cut changes the text and so
// notifies again. Counting textChanged therefore counts the guard's runs.
class FieldGuardTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<FormFixture> f;
    // The fixture owns the window, so the pointer is good only until cleanup.
    TForm1* w() { return f->form.get(); }

    // Data rows name a field by text because the window, and with it the widget, is made anew for
    // each row. An unknown name makes at() throw.
    QLineEdit* field(const QString& name) {
        const std::map<QString, QLineEdit*> fields = {{"Edit1", w()->Edit1}, {"Edit2", w()->Edit2},
                                                      {"Edit3", w()->Edit3}, {"Edit4", w()->Edit4},
                                                      {"Edit5", w()->Edit5}};
        return fields.at(name);
    }
    // Returns the value at the time of the call, so call it after the actions. Edit4 belongs to
    // the allowance and Edit5 to the bar thickness.
    double parameter(const QString& name) {
        const calc::GateParameters& p = w()->state().parameters;
        const std::map<QString, double> values = {{"Edit1", p.gateWidth},    {"Edit2", p.endHeight},
                                                  {"Edit3", p.rise},         {"Edit4", p.allowance},
                                                  {"Edit5", p.barThickness}};
        return values.at(name);
    }

    // Actions: "t:abc" types abc, "p:abc" pastes abc, "bs" is a backspace.
    void act(QLineEdit* edit, const QString& action) {
        // Typed characters arrive one by one, so the guard runs between them; a paste arrives as
        // one change. That is why "1e3" survives a paste, but typed after "1" the e is cut before
        // the 3 comes. QFAIL below leaves only this helper, not the calling test.
        if (action.startsWith(QStringLiteral("t:")))
            QTest::keyClicks(edit, action.mid(2));
        else if (action.startsWith(QStringLiteral("p:")))
            FormFixture::paste(edit, action.mid(2));
        else if (action == QStringLiteral("bs"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QFAIL("unknown action");
    }

private slots:
    // Qt Test calls this before every data row too, so no text or parameter carries over from one
    // row to the next.
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }

    // What the guards rely on: the line edit notifies inside setText, and not for the same text.
    void aLineEditNotifiesInsideSetTextAndOnlyOnAChange() {
        QLineEdit edit;
        int notified = 0;
        QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++notified; });
        edit.setText(QStringLiteral("1"));
        // Read straight after setText with no event loop between, so the count proves that the
        // signal came from inside the call.
        QCOMPARE(notified, 1);
        edit.setText(QStringLiteral("1"));
        QCOMPARE(notified, 1);
        edit.setText(QString());
        QCOMPARE(notified, 2);
    }

    void guardsCutBackTextThatIsNoNumber_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");  // -1: at the end
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("runs");  // texts the guard parsed, all actions together
        auto row = [](const char* tag, const char* name, const char* before, int caret, QStringList actions,
                      const char* after, int caretAfter, double value, int runs) {
            // The values must follow the order of the columns added above.
            QTest::newRow(tag) << QString::fromLatin1(name) << QString::fromLatin1(before) << caret << actions
                               << QString::fromLatin1(after) << caretAfter << value << runs;
        };
        row("a typed after 12", "Edit1", "12", -1, {"t:a"}, "12", 2, 12, 2);
        // The cut is made at the end, not at the caret: "1x2" becomes "1x", then "1". The good 2
        // is lost, and three texts are parsed.
        row("x typed between 1 and 2", "Edit1", "12", 1, {"t:x"}, "1", 1, 1, 3);
        row("lone minus", "Edit1", "", -1, {"t:-"}, "", 0, 0, 2);
        row("minus before 5", "Edit1", "5", 0, {"t:-"}, "-5", 1, -5, 1);
        // "1," is cut to "1", which takes two runs, and the 5 then makes "15" in a third.
        row("comma then 5", "Edit1", "1", -1, {"t:,", "t:5"}, "15", 2, 15, 3);
        row("point then 5", "Edit1", "1", -1, {"t:.", "t:5"}, "1.5", 3, 1.5, 2);
        row("e then 3", "Edit1", "1", -1, {"t:e", "t:3"}, "13", 2, 13, 3);
        row("1e3 pasted", "Edit1", "", -1, {"p:1e3"}, "1e3", 3, 1000, 1);
        row("7 deleted", "Edit1", "7", -1, {"bs"}, "", 0, 0, 1);
        row("12abc pasted", "Edit1", "", -1, {"p:12abc"}, "12", 2, 12, 4);
        row("1,5 pasted", "Edit1", "", -1, {"p:1,5"}, "1", 1, 1, 3);
        row("abc pasted", "Edit1", "", -1, {"p:abc"}, "", 0, 0, 4);
        // Two runs show that the lone point was left standing. Had it been cut, the 5 would have
        // made "5" in a third run.
        row("point then 5 into empty", "Edit1", "", -1, {"t:.", "t:5"}, ".5", 2, 0.5, 2);
        row("lone space", "Edit1", "", -1, {"t: "}, "", 0, 0, 2);
        row("space before 12", "Edit1", "12", 0, {"t: "}, " 12", 1, 12, 1);
        row("second point", "Edit1", "1.5", -1, {"t:."}, "1.5", 3, 1.5, 2);
        row("e typed inside 15", "Edit1", "15", 1, {"t:e"}, "1e5", 2, 1e5, 1);
        // Values beyond a 64-bit real are no numbers for a field: cut back like any other.
        row("1e400 pasted", "Edit1", "", -1, {"p:1e400"}, "1e40", 4, 1e40, 2);
        // "1e5000" and "1e500" are both too large, so the third text, "1e50", is the first to
        // stay.
        row("1e5000 pasted", "Edit1", "", -1, {"p:1e5000"}, "1e50", 4, 1e50, 3);
        row("1e9999 pasted", "Edit2", "", -1, {"p:1e9999"}, "1e99", 4, 1e99, 3);
        // Each field guards its own parameter.
        row("rise", "Edit3", "", -1, {"p:-2x"}, "-2", 2, -2, 2);
        // One run for "2", two for "2a" and its cut, one for "20": four in all.
        row("thickness", "Edit5", "", -1, {"t:2a0"}, "20", 2, 20, 4);
        row("allowance", "Edit4", "", -1, {"t:.5"}, ".5", 2, 0.5, 2);
        // A full field refuses a further character itself: no change, no guard.
        row("full thickness", "Edit5", "1234", -1, {"t:5"}, "1234", 4, 1234, 0);
        row("full width pasted", "Edit1", "123456", 3, {"p:9"}, "123456", 3, 123456, 0);
    }
    void guardsCutBackTextThatIsNoNumber() {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QStringList, actions);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        QFETCH(double, value);
        QFETCH(int, runs);
        QLineEdit* edit = field(name);
        edit->setText(before);
        edit->setCursorPosition(caret < 0 ? int(before.size()) : caret);
        // Attached after the starting text is set, so that change is not counted among the runs.
        QSignalSpy changes(edit, &QLineEdit::textChanged);
        for (const QString& action : actions) act(edit, action);
        QCOMPARE(edit->text(), after);
        QCOMPARE(edit->cursorPosition(), caretAfter);
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(parameter(name), value);
        QCOMPARE(int(changes.count()), runs);
        // The guard corrects the text silently; no message box may appear.
        QVERIFY(f->boxes.empty());
    }

    // Each cut runs the guard again inside the one before it: the innermost run finishes first.
    void cuttingNestsAtMostOneRunPerCharacterPlusOne() {
        QLineEdit* edit = w()->Edit1;
        QStringList finished;
        // Connected after the window's own guard, so it is called after it. The guard's cut sends
        // a nested signal first, and each call receives the text of its own signal, so the
        // shortest text is recorded first and "abcdef" last.
        QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& text) { finished.append(text); });
        FormFixture::paste(edit, QStringLiteral("abcdef"));
        QCOMPARE(finished, (QStringList{"", "a", "ab", "abc", "abcd", "abcde", "abcdef"}));
        // The six pasted letters fill the field and none of them parses, so this is the deepest
        // nesting: 6 + 1 = 7 runs.
        QCOMPARE(finished.size(), edit->maxLength() + 1);
    }

    void aTextThatParsesIsLeftAsItIsCaretAndAll() {
        QLineEdit* edit = w()->Edit2;
        edit->setText(QStringLiteral("1234"));
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->text(), QStringLiteral("12534"));
        // Had the guard written the text back, setText would have moved the caret to the end, at
        // 5. Staying at 3 shows that the text was not touched.
        QCOMPARE(edit->cursorPosition(), 3);
        QCOMPARE(w()->state().parameters.endHeight, 12534.0);
    }

    void theFieldsTakeTheirMaximumLengths() {
        // Other tests lean on these limits: "1e5000" just fits the six characters of Edit1, and
        // the full-field rows need exactly 6 and 4.
        QCOMPARE(w()->Edit1->maxLength(), 6);
        QCOMPARE(w()->Edit2->maxLength(), 6);
        QCOMPARE(w()->Edit3->maxLength(), 5);
        QCOMPARE(w()->Edit4->maxLength(), 4);
        QCOMPARE(w()->Edit5->maxLength(), 4);
    }
};

QTEST_MAIN(FieldGuardTest)
#include "field_guard_test.moc"
