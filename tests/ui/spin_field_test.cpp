// The gap-count field: what leaving it does to its text, the steps, the key filter with the
// current decimal separator, and the held arrow buttons.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include "ResultArea.h"
#include "SpinEdit.h"
#include "form_fixture.h"

// Drives the gap-count field of a real window with keys, clicks and pastes, then compares its
// text, the beeps and the computed table. The tests work on a window held by the fixture, which is
// built anew before a test or data row and destroyed after it, so beep counts and text start
// fresh. A function ending in _data supplies the rows that its namesake fetches by column name.
// The numbers pin the accepted range at 1 to 22, applied on leaving the field or on a step, not
// while typing. Tests that depend on focus or timing first make the window active.
class SpinFieldTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<FormFixture> f;
    TForm1* w() { return f->form.get(); }
    SpinEdit* spin() { return w()->SpinEdit1; }

private slots:
    // Qt Test calls this before a test function and again for each of its data rows, so no row
    // sees the text, beeps or boxes of the one before.
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }

    // The compute button takes the focus on press, so the field is left before the command
    // reads the gap count; the table then has that many gaps.
    void leavingTheFieldForTheComputeButton_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("gapCount");
        // The "after" text and the gap count are separate columns because they can differ. A
        // number outside 1 to 22 is rewritten, as 50 becomes 22, while text that cannot be read as
        // a whole number stays as it is and counts as 1.
        QTest::newRow("10") << "10" << false << "10" << 10;
        QTest::newRow("50") << "50" << false << "22" << 22;
        QTest::newRow("0") << "0" << false << "1" << 1;
        QTest::newRow("-3") << "-3" << false << "1" << 1;
        // In range, so the text is left alone: leading zeros and a plus sign survive, and only the
        // value read from it is 7.
        QTest::newRow("007") << "007" << false << "007" << 7;
        QTest::newRow("+7") << "+7" << false << "+7" << 7;
        QTest::newRow("1.5 typed") << "1.5" << false << "1.5" << 1;
        QTest::newRow("abc pasted") << "abc" << true << "abc" << 1;
        QTest::newRow("empty") << "" << false << "" << 1;
        // Both $A and 0x1A are read as hexadecimal. The first is 10, in range, and keeps its
        // spelling; the second is 26, above 22, and is replaced by the decimal limit.
        QTest::newRow("$A pasted") << "$A" << true << "$A" << 10;
        QTest::newRow("0x1A pasted") << "0x1A" << true << "22" << 22;
        // One more than the largest 32-bit int, so it counts as unreadable: the text stays and the
        // gap count is 1. The next row is the smallest int, which can still be read and is
        // therefore raised to 1 in the text too.
        QTest::newRow("2147483648") << "2147483648" << false << "2147483648" << 1;
        QTest::newRow("-2147483648") << "-2147483648" << false << "1" << 1;
        QTest::newRow("space then 7 pasted") << " 7" << true << " 7" << 7;
    }
    void leavingTheFieldForTheComputeButton() {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        QFETCH(int, gapCount);
        QVERIFY(f->showActive());
        // The other five fields need valid values, or the compute would end in a message about
        // missing data instead of a table.
        for (auto [edit, text] : {std::pair{w()->Edit1, "1000"}, {w()->Edit2, "800"}, {w()->Edit3, "100"},
                                  {w()->Edit5, "20"}, {w()->Edit4, "0"}})
            f->typeInto(edit, QString::fromLatin1(text));
        spin()->setFocus();
        spin()->selectAll();
        // Deletes the selected start text, so the entry stands alone. The row with an empty entry
        // relies on this, since typing nothing would otherwise leave the 10 in place.
        QTest::keyClick(spin(), Qt::Key_Delete);
        if (pasted)
            f->paste(spin(), entered);
        else
            f->typeInto(spin(), entered);
        // Checked before the field is left: an out-of-range 50 is still there, which shows that
        // the correction comes from leaving and not from typing.
        QCOMPARE(spin()->text(), entered);
        QCOMPARE(f->beeps, 0);
        QTest::mouseClick(w()->Button1, Qt::LeftButton);
        QCOMPARE(spin()->text(), after);
        QVERIFY(f->boxes.empty());
        QCOMPARE(w()->RichEdit1->lines().size(), gapCount + 2);  // header and N + 1 bars
    }

    void steps_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        // Unreadable text steps as if it were 1, so up gives 2, and down would give 0 but is held
        // at 1. The result is written in plain decimal: 007 goes up to 8 and $A, which is 10, goes
        // down to 9.
        QTest::newRow("up on abc") << "abc" << int(Qt::Key_Up) << "2";
        QTest::newRow("down on abc") << "abc" << int(Qt::Key_Down) << "1";
        QTest::newRow("up on 22") << "22" << int(Qt::Key_Up) << "22";
        QTest::newRow("up on 50 not yet left") << "50" << int(Qt::Key_Up) << "22";
        QTest::newRow("down on 1") << "1" << int(Qt::Key_Down) << "1";
        QTest::newRow("up on 007") << "007" << int(Qt::Key_Up) << "8";
        QTest::newRow("down on $A") << "$A" << int(Qt::Key_Down) << "9";
    }
    void steps() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, after);
        spin()->setText(before);
        QTest::keyClick(spin(), Qt::Key(key));
        QCOMPARE(spin()->text(), after);
        // The text is set back so that the mouse click starts from the same value as the key did;
        // both ways must give the same result.
        spin()->setText(before);
        QTest::mouseClick(key == Qt::Key_Up ? spin()->upButton() : spin()->downButton(), Qt::LeftButton);
        QCOMPARE(spin()->text(), after);
        QCOMPARE(f->beeps, 0);
    }

    void theKeyFilterTakesDigitsSignsAndTheSeparator_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits and signs") << "." << "+-0123456789" << "+-0123456789" << 0;
        QTest::newRow("point as separator") << "." << "1.5" << "1.5" << 0;
        QTest::newRow("comma refused with point") << "." << "1,5" << "15" << 1;
        QTest::newRow("comma as separator") << "," << "1,5" << "1,5" << 0;
        QTest::newRow("point refused with comma") << "," << "1.5" << "15" << 1;
        // The letter a, the space and the b are each refused with a beep, which makes three, and
        // the 1 between them is kept.
        QTest::newRow("letters and space") << "." << "a1 b" << "1" << 3;
    }
    void theKeyFilterTakesDigitsSignsAndTheSeparator() {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(int, beeps);
        // Set after the window is built, so the filter has to use the separator in force when the
        // key arrives and not one remembered from construction.
        w()->setDecimalSeparator(separator.toStdString());
        spin()->clear();
        QTest::keyClicks(spin(), typed);
        QCOMPARE(spin()->text(), taken);
        QCOMPARE(f->beeps, beeps);
    }

    void enterIsRefusedWithABeepWhileEditingKeysWork() {
        spin()->setText(QStringLiteral("12"));
        // Puts the caret behind the 2 without selecting. Backspace then leaves "1", and a 3 typed
        // after Home goes in front of it, which gives "31".
        spin()->end(false);
        QTest::keyClick(spin(), Qt::Key_Return);
        QTest::keyClick(spin(), Qt::Key_Enter);
        QCOMPARE(f->beeps, 2);
        QTest::keyClick(spin(), Qt::Key_Backspace);
        QTest::keyClick(spin(), Qt::Key_Home);
        QTest::keyClick(spin(), Qt::Key_3);
        QCOMPARE(spin()->text(), QStringLiteral("31"));
        QCOMPARE(f->beeps, 2);
    }

    // The key filter does not look at pastes.
    void pastingIsNotFiltered() {
        spin()->clear();
        QApplication::clipboard()->setText(QStringLiteral("a b!"));
        // Sent as a real key press rather than a call to paste(), so the shortcut itself has to
        // get past the key filter.
        QTest::keyClick(spin(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spin()->text(), QStringLiteral("a b!"));
        QCOMPARE(f->beeps, 0);
    }

    // Held down, an arrow button steps 400 ms after the press, then every 100 ms, and once
    // more on release over it.
    void aHeldArrowButtonRepeatsAfterItsDelay() {
        QVERIFY(f->showActive());
        for (QToolButton* button : {spin()->upButton(), spin()->downButton()}) {
            QVERIFY(button->autoRepeat());
            QCOMPARE(button->autoRepeatDelay(), 400);
            QCOMPARE(button->autoRepeatInterval(), 100);
        }
        // Starting from 1 makes the text minus 1 the number of steps, and leaves room for 21 of
        // them before the upper limit would hide any.
        spin()->setText(QStringLiteral("1"));
        QToolButton* up = spin()->upButton();
        QElapsedTimer clock;
        QTest::mousePress(up, Qt::LeftButton);
        clock.start();
        QTest::qWait(300);
        // The clock and the text are read with no event handling in between, so no timer step can
        // slip in after the time was taken.
        const qint64 firstLook = clock.elapsed();
        const bool earlyStep = spin()->text() != QStringLiteral("1");
        QTest::qWait(420);  // about 720 ms after the press: steps at 400, 500, 600, 700
        const qint64 held = clock.elapsed();
        const int steps = spin()->text().toInt() - 1;
        QTest::mouseRelease(up, Qt::LeftButton);
        const int afterRelease = spin()->text().toInt() - 1;
        // On a slow machine the 300 ms wait may run past the 400 ms delay, and a step seen then
        // proves nothing. The check therefore applies only when the look was early enough.
        if (firstLook < 390) QVERIFY2(!earlyStep, "stepped before the delay");
        // A busy machine may fire the timer late, never early: at most one step per 100 ms.
        const auto mostSteps = static_cast<int>((held - 400) / 100 + 1);
        // With held at 720 the limit is 320 / 100 + 1 = 4 steps. The lower bound of one proves
        // that the repeat started at all.
        QVERIFY2(steps >= 1 && steps <= mostSteps,
                 qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps).arg(held)));
        QCOMPARE(afterRelease, steps + 1);
    }

    void theDecimalSeparatorIsReadAgainWhenTheSettingsChange() {
        // A comma locale compiled for this test, so no system locale has to be installed.
        QTemporaryDir locales;
        QVERIFY(locales.isValid());
        const int built = QProcess::execute(QStringLiteral("localedef"),
                                            {QStringLiteral("-i"), QStringLiteral("cs_CZ"), QStringLiteral("-f"),
                                             QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("cs_CZ.UTF-8"))});
        // A tool that is missing or crashes also gives a nonzero result, so the test is skipped
        // there instead of failing.
        if (built != 0) QSKIP("localedef cannot build cs_CZ here");
        const QByteArray oldPath = qgetenv("LOCPATH"), oldAll = qgetenv("LC_ALL");
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        qputenv("LC_ALL", "cs_CZ.UTF-8");
        QEvent localeChange(QEvent::LocaleChange);
        // sendEvent delivers before it returns, so the separator is read while the changed
        // environment is still in force.
        QCoreApplication::sendEvent(qApp, &localeChange);
        const std::string separator = w()->decimalSeparator();
        // Put back before the first comparison, because a failing QCOMPARE leaves the function at
        // once and would pass the Czech setting on to later tests.
        qputenv("LOCPATH", oldPath);
        qputenv("LC_ALL", oldAll);
        QCOMPARE(separator, std::string(","));
        spin()->clear();
        // The comma is now accepted and the final full stop refused, hence one beep.
        QTest::keyClicks(spin(), QStringLiteral("1,5."));
        QCOMPARE(spin()->text(), QStringLiteral("1,5"));
        QCOMPARE(f->beeps, 1);
        // The same event with the old environment back must bring the point again, so the setting
        // is not read just once.
        QCoreApplication::sendEvent(qApp, &localeChange);
        QCOMPARE(w()->decimalSeparator(), std::string("."));
    }
};

QTEST_MAIN(SpinFieldTest)
#include "spin_field_test.moc"
