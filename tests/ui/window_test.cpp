// The window as the user meets it: start state, pictures, focus order, the link, the compute
// command end to end, and the error box.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "LinkLabel.h"
#include "PrintCommand.h"
#include "ResultArea.h"
#include "ShapePictures.h"
#include "SpinEdit.h"
#include "WrapLabel.h"
#include "app_info.h"
#include "bar_table.h"
#include "form_fixture.h"

// A print dialog that is cancelled, or that fails as a machine without a printer does.
class ScriptedPrintDialog : public PrintDialogStep {
public:
    // The counter belongs to the test and must stay alive as long as the window may run this step.
    explicit ScriptedPrintDialog(int* calls, bool fails) : calls_(calls), fails_(fails) {}
    // Counts before it throws, so a failed call is recorded as well. Returning false stands for a
    // cancelled dialog; the printer is left untouched in both cases.
    bool execute(QPrinter&, QWidget*) override {
        ++*calls_;
        if (fails_) throw PrintSystemError("There is no default printer currently selected");
        return false;
    }

private:
    // A pointer to the test's own variable, because the step is moved into the window and the test
    // keeps no handle to it.
    int* calls_;
    bool fails_;
};

// Tests the whole window through the controls a user touches, with boxes, beeps and opened links
// recorded by the fixture. Most tests activate the window first, since focus and mouse moves
// depend on it, then fill the fields, press a button and look at the table, the total label and
// the print button together.
class WindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<FormFixture> f;
    TForm1* w() { return f->form.get(); }

    // Types into the fields in the order width, end height, rise, bar thickness, allowance; note
    // that the thickness goes to Edit5 and the allowance to Edit4. Text is added at the caret and
    // nothing is cleared first, so a field should be empty before the call. An empty string leaves
    // its field as it was.
    void fillFields(const char* a, const char* b, const char* c, const char* t, const char* p) {
        f->typeInto(w()->Edit1, QString::fromUtf8(a));
        f->typeInto(w()->Edit2, QString::fromUtf8(b));
        f->typeInto(w()->Edit3, QString::fromUtf8(c));
        f->typeInto(w()->Edit5, QString::fromUtf8(t));
        f->typeInto(w()->Edit4, QString::fromUtf8(p));
    }
    // A real click, which moves the focus to the button before the command runs, unlike a direct
    // call to Button1Click().
    void pressCompute() { QTest::mouseClick(w()->Button1, Qt::LeftButton); }

private slots:
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }

    void startsWithTheArcSelectedAndEverythingEmpty() {
        QVERIFY(f->showActive());
        QVERIFY(w()->RadioButton1->isChecked());
        // The stored picture, not one loaded by a handler (those use lower-case names).
        QCOMPARE(w()->pictureName(), QStringLiteral("O"));
        QCOMPARE(w()->SpinEdit1->text(), QStringLiteral("10"));
        for (QLineEdit* edit : {w()->Edit1, w()->Edit2, w()->Edit3, w()->Edit4, w()->Edit5})
            QVERIFY(edit->text().isEmpty());
        // Before any compute the area holds 43 lines of filler, long runs of spaces followed by
        // empty lines. The lengths 95 and 86 are exact, so trimming the stored text would break
        // this test.
        const QStringList lines = w()->RichEdit1->lines();
        QCOMPARE(lines.size(), 43);
        QCOMPARE(lines[0], QString(95, QLatin1Char(' ')));
        QCOMPARE(lines[18], QString(86, QLatin1Char(' ')));
        QVERIFY(lines[19].isEmpty() && lines[42].isEmpty());
        // isHidden() reports the control's own hidden state, so it tells a control that was hidden
        // on purpose from one whose window is merely not on screen.
        QVERIFY(w()->Label13->isHidden());
        QVERIFY(w()->Button2->isHidden());
        QCOMPARE(QApplication::focusWidget(), w()->RadioButton1);
        QCOMPARE(w()->Label12->linkColour(), look::ActiveCaption());
        QCOMPARE(w()->state().parameters.gateWidth, 0.0);
        // An empty shape name means that no compute has succeeded yet; a selected shape button
        // alone does not set it.
        QVERIFY(w()->state().shapeName.empty());
        QCOMPARE(w()->windowTitle(), QString::fromUtf8("Výpočet rozměrů okrasných branek."));
        QCOMPARE(w()->size(), QSize(632, 454));
        // Equal minimum and maximum sizes keep the user from resizing the window, which suits
        // controls placed at fixed positions.
        QCOMPARE(w()->minimumSize(), w()->maximumSize());
        QVERIFY(!(w()->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    void controlsStandWhereTheFormPlacesThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // The rectangles are relative to the parent of the control, not to the window. Moving a
        // control to another parent changes its numbers even if it looks the same on screen.
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(8, 8, 617, 97);
        QTest::newRow("Edit1") << "Edit1" << QRect(184, 24, 57, 21);
        QTest::newRow("Edit3") << "Edit3" << QRect(184, 72, 57, 21);
        QTest::newRow("Image1") << "Image1" << QRect(280, 24, 87, 63);
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(536, 24, 57, 22);
        QTest::newRow("Edit5") << "Edit5" << QRect(536, 48, 57, 21);
        QTest::newRow("Edit4") << "Edit4" << QRect(536, 72, 57, 21);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 112, 105, 121);
        QTest::newRow("RadioButton4") << "RadioButton4" << QRect(16, 96, 81, 17);
        QTest::newRow("Button1") << "Button1" << QRect(8, 248, 105, 25);
        QTest::newRow("Button2") << "Button2" << QRect(8, 280, 105, 25);
        QTest::newRow("Button3") << "Button3" << QRect(8, 424, 105, 25);
        QTest::newRow("RichEdit1") << "RichEdit1" << QRect(120, 112, 361, 337);
        QTest::newRow("Label13") << "Label13" << QRect(488, 136, 38, 13);
    }
    void controlsStandWhereTheFormPlacesThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // Links the row names to the controls of this window, which do not exist yet when the
        // table of rows is written. A new row needs an entry here too, because at() throws for an
        // unknown name.
        const std::map<QString, QWidget*> controls = {
            {"GroupBox2", w()->GroupBox2}, {"Edit1", w()->Edit1},         {"Edit3", w()->Edit3},
            {"Image1", w()->Image1},       {"SpinEdit1", w()->SpinEdit1}, {"Edit5", w()->Edit5},
            {"Edit4", w()->Edit4},         {"GroupBox1", w()->GroupBox1}, {"RadioButton4", w()->RadioButton4},
            {"Button1", w()->Button1},     {"Button2", w()->Button2},     {"Button3", w()->Button3},
            {"RichEdit1", w()->RichEdit1}, {"Label13", w()->Label13}};
        QCOMPARE(controls.at(name)->geometry(), geometry);
    }

    // Every caption and hint exactly as the user reads it, spelling included.
    void controlsCarryTheirTextsAndHints() {
        // The four shape buttons share one hint.
        const QString same = QString::fromUtf8("Nastavení tvaru branky (plotu).");
        // An empty hint is an expectation as well: the control must then have no tooltip.
        struct Expected {
            QWidget* control;
            const char* text;  // nullptr: the control shows no text of its own here
            QString hint;
        };
        const Expected table[] = {
            {w()->GroupBox2, "Zadání parametrů.", {}},
            {w()->Label1, "Zde zadejte šířku pole branky (mm)", {}},
            {w()->Edit1, nullptr, QString::fromUtf8("Zde napiš šířku branky (plotu)")},
            {w()->Label3, "A", {}},
            {w()->Label2, "Zde výšku krajní tyčky (mm)", {}},
            {w()->Edit2, nullptr, QString::fromUtf8("Zde napiš výšku první tyčky branky (plotu)")},
            {w()->Label4, "B", {}},
            {w()->Label6, "Zde napiš velikost převýšení (mm)", {}},
            {w()->Edit3, nullptr, QString::fromUtf8("Zde napiš velikost převýšení branky (plotu)")},
            {w()->Label5, "C", {}},
            {w()->Label7, "Počet mezer mezi tyčkami:", {}},
            {w()->Label8, "počet mezer = počet tyček -1", {}},
            {w()->SpinEdit1, "10", QString::fromUtf8("Počet mezer mezi tyčkami")},
            {w()->Label9, "tlouška tyčky (mm)", {}},
            {w()->Edit5, nullptr, QString::fromUtf8("Tloušťka tyčky.")},
            {w()->Label10, "přídavky na obrábění (mm)", {}},
            {w()->Edit4, nullptr, QString::fromUtf8("Přídavky na obrábění.")},
            {w()->GroupBox1, "Nastavení tvaru . ", {}},
            {w()->RadioButton1, "Oblouk.", same},
            {w()->RadioButton2, "obr. Oblouk.", same},
            {w()->RadioButton3, "Strěcha.", same},
            {w()->RadioButton4, "obr.Strěcha.", same},
            {w()->Button1, "--Provést výpočet--", QString::fromUtf8("Spuštění výpočtu.")},
            {w()->Button2, "--- Vytisknout ---",
             QString::fromUtf8("Tímto tlačítkem provedete vytištění  výpočtu na vaší tiskárně.")},
            {w()->Button3, "--- EXIT---", QStringLiteral("KONEC PROGRAMU")},
            {w()->Label12, nullptr, QString::fromUtf8("Kelmarova stránka.")},
        };
        for (const Expected& row : table) {
            if (row.text) {
                QString shown;
                // The caption sits behind a different call in each kind of control, so the type is
                // tried in turn. For a control of another kind shown stays empty and the
                // comparison fails, which keeps an unhandled type from passing unnoticed.
                if (auto* box = qobject_cast<QGroupBox*>(row.control)) shown = box->title();
                else if (auto* label = qobject_cast<QLabel*>(row.control)) shown = label->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(row.control)) shown = button->text();
                else if (auto* edit = qobject_cast<QLineEdit*>(row.control)) shown = edit->text();
                QCOMPARE(shown, QString::fromUtf8(row.text));
            }
            QCOMPARE(row.control->toolTip(), row.hint);
            // Hints stay up for 2500 ms. Controls without a hint are left out, as their duration
            // has no effect.
            if (!row.hint.isEmpty()) QCOMPARE(row.control->toolTipDuration(), 2500);
        }
    }

    void eachChangeOfShapeRunsItsHandlerOnce_data() {
        QTest::addColumn<int>("button");  // 1 to 4
        QTest::addColumn<QString>("picture");
        // RadioButton1 has no row because it is selected at the start, so clicking it would change
        // nothing; the test returns to it at the end instead.
        QTest::newRow("inverted arc") << 2 << "obro";
        QTest::newRow("inverted roof") << 4 << "obrs";
        QTest::newRow("roof") << 3 << "s";
    }
    void eachChangeOfShapeRunsItsHandlerOnce() {
        QFETCH(int, button);
        QFETCH(QString, picture);
        // The null entry at index 0 lets the row's number match the number in the control's name.
        QRadioButton* radios[] = {nullptr, w()->RadioButton1, w()->RadioButton2, w()->RadioButton3, w()->RadioButton4};
        // Created after the window, so the count covers just the clicks below and nothing from
        // start-up.
        QSignalSpy shown(w(), &TForm1::pictureShown);
        QTest::mouseClick(radios[button], Qt::LeftButton);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(w()->pictureName(), picture);
        QTest::mouseClick(radios[button], Qt::LeftButton);  // already selected: nothing
        QCOMPARE(shown.count(), 1);
        QTest::mouseClick(w()->RadioButton1, Qt::LeftButton);
        QCOMPARE(shown.count(), 2);
        // Lower case here, against the "O" of a new window, shows that the handler loaded this
        // picture.
        QCOMPARE(w()->pictureName(), QStringLiteral("o"));
    }

    void picturesAreFoundWhateverTheCaseAndDrawnWithoutTheirWhite() {
        for (const char* name : {"O", "OBRO", "S", "OBRS"}) {
            const QPixmap upper = LoadPictureResource(QString::fromLatin1(name));
            const QPixmap lower = LoadPictureResource(QString::fromLatin1(name).toLower());
            QVERIFY2(!upper.isNull(), name);
            QCOMPARE(upper.size(), QSize(87, 63));
            // Compared as images because QPixmap has no equality operator. Equal pixels prove that
            // both spellings find the same picture and not just some picture.
            QCOMPARE(lower.toImage(), upper.toImage());
        }
        // An unknown name gives a null pixmap rather than an exception or a substitute picture.
        QVERIFY(LoadPictureResource(QStringLiteral("X")).isNull());

        QTest::mouseClick(w()->RadioButton2, Qt::LeftButton);
        const QImage shown = w()->Image1->pixmap().toImage();
        // The picture is 87 by 63, so (0, 62) is its bottom left corner. Alpha 0 there means that
        // the window shows through instead of a white box.
        QCOMPARE(qAlpha(shown.pixel(0, 62)), 0);   // the white corner is not drawn
        QCOMPARE(qAlpha(shown.pixel(12, 50)), 255);  // the left end bar is
        QCOMPARE(QColor(shown.pixel(12, 50)), QColor(Qt::black));
    }

    void tabMovesThroughTheFieldsInTheFormsOrder() {
        QVERIFY(f->showActive());
        w()->Edit3->setFocus();
        // Edit4 comes before Edit5 although it stands below it, so the order does not follow the
        // layout. Button2 is missing because it is hidden until a compute succeeds.
        const QWidget* expected[] = {w()->SpinEdit1, w()->Edit4, w()->Edit5, w()->Button1,
                                     w()->Button3,   w()->RadioButton1, w()->Edit1};
        for (const QWidget* next : expected) {
            // The key goes to whichever control has the focus now, since a Tab moves it on for the
            // next round.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Only the selected shape button is a tab stop.
        QTest::mouseClick(w()->RadioButton3, Qt::LeftButton);
        // Going backwards from the first field reaches the shape group, which must offer the newly
        // selected button and not the RadioButton1 met above.
        w()->Edit1->setFocus();
        QTest::keyClick(w()->Edit1, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w()->RadioButton3);
    }

    void arrowKeysGoRoundTheShapeButtonsInTheirOrder() {
        QVERIFY(f->showActive());
        w()->RadioButton1->setFocus();
        QSignalSpy shown(w(), &TForm1::pictureShown);
        // The order is 1, 2, 4, 3 and back to 1, which is not the order of the names. Sorting the
        // buttons by name would break it.
        const QRadioButton* forward[] = {w()->RadioButton2, w()->RadioButton4, w()->RadioButton3, w()->RadioButton1};
        for (const QRadioButton* next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), next);
            QVERIFY(next->isChecked());
        }
        // Four moves give four pictures, so an arrow key selects and runs the handler just as a
        // click does, including the move that wraps round.
        QCOMPARE(shown.count(), 4);
        // Up from the first button wraps to the last one in the order, RadioButton3. Left then
        // acts like Up and Right like Down.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w()->RadioButton3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), w()->RadioButton4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w()->RadioButton3);
    }

    void theLinkShowsTheAddressAndOpensIt() {
        QString address = QString::fromUtf8(app_info::kWebAddress);
        // The label shows what follows "://" in capitals; the 3 is the length of that separator.
        // The address constant must therefore contain a scheme.
        QCOMPARE(w()->Label12->text(), address.mid(address.indexOf(QStringLiteral("://")) + 3).toUpper());
        QCOMPARE(w()->Label11->text(), QString::fromUtf8(app_info::kAuthorLine));
        QCOMPARE(w()->Label12->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(w()->Label12, Qt::LeftButton);
        QCOMPARE(f->opened.size(), std::size_t{1});
        // The opener gets the full address, scheme and case included, not the shortened text of
        // the label.
        QCOMPARE(f->opened[0], QUrl(address));
        QVERIFY(f->boxes.empty());
    }

    void aLinkThatFailsToOpenSaysSoEachTime() {
        // The fixture's opener reads this flag when it is called, so setting it after the window
        // is built still takes effect.
        f->openerSucceeds = false;
        // Two rounds, because a single one would not notice a window that reports the failure once
        // and then stays silent.
        for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
            QTest::mouseClick(w()->Label12, Qt::LeftButton);
            QCOMPARE(f->opened.size(), attempt);
            QCOMPARE(f->boxes.size(), attempt);
            const ShownBox& box = f->boxes.back();
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text, QString::fromUtf8("Chyba ve spojení"));
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        }
    }

    void theLinkTurnsBlueUnderTheMouseUntilItCrossesBareSurface() {
        QVERIFY(f->showActive());
        QTest::mouseMove(w()->Label12, QPoint(5, 5));
        QCOMPARE(w()->Label12->linkColour(), look::Blue());
        // The colour is not reset by leaving the link: another label takes the mouse here and the
        // link stays blue. It changes back when the window itself gets the move.
        QTest::mouseMove(w()->Label11, QPoint(5, 5));  // straight onto the author line
        QCOMPARE(w()->Label12->linkColour(), look::Blue());
        // This point is right of the result area, which ends at x = 481, and below the total
        // label, so no control lies under it.
        QTest::mouseMove(w(), QPoint(560, 300));  // bare window surface
        QCOMPARE(w()->Label12->linkColour(), look::ActiveCaption());
    }

    void theFirstComputeWithEmptyFieldsNamesAllFive() {
        QVERIFY(f->showActive());
        pressCompute();
        QCOMPARE(f->beeps, 1);
        QCOMPARE(f->boxes.size(), std::size_t{1});
        // The names are listed in a fixed order with their spacing, and the comparison is exact,
        // down to the space at the end.
        QCOMPARE(f->boxes[0].text,
                 QString::fromUtf8("Byly španě zadány tyto ůdaje :  ŠÍŘKA  VÝŠKA  PŘVÝŠENÍ  TLOUŠŤKA  PŘÍDAVKY "));
        QCOMPARE(f->boxes[0].title, look::ApplicationTitle());
        // Missing input is a plain notice with a beep, whereas a failed calculation shows the
        // critical icon without one.
        QCOMPARE(f->boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(f->boxes[0].buttons.size(), 1);
        // The filler lines from the start are gone, so the area is cleared even when the input is
        // refused.
        QVERIFY(w()->RichEdit1->lines().isEmpty());
        QVERIFY(w()->Button2->isHidden());
        QVERIFY(w()->Label13->isHidden());
    }

    void aFieldTheUserEmptiedIsNamedByTheCompute() {
        QVERIFY(f->showActive());
        fillFields("1000", "800", "100", "20", "5");
        w()->Edit2->setFocus();
        // Puts the caret at the end with nothing selected, so three Backspaces remove exactly the
        // three digits of "800".
        w()->Edit2->end(false);
        for (int i = 0; i < 3; ++i) QTest::keyClick(w()->Edit2, Qt::Key_Backspace);
        QVERIFY(w()->Edit2->text().isEmpty());
        // The stored value follows the edit at once, before any compute. The message still depends
        // on more than a zero value, since a typed 0 for the rise or the allowance is accepted in
        // other tests here.
        QCOMPARE(w()->state().parameters.endHeight, 0.0);
        pressCompute();
        QCOMPARE(f->boxes.size(), std::size_t{1});
        QCOMPARE(f->boxes[0].text, QString::fromUtf8("Byly španě zadány tyto ůdaje :  VÝŠKA "));
    }

    // With no rise every bar is exactly as long as the end bars, and the first centre stands
    // half a bar from the edge, so the table can be checked by hand.
    void aFlatRoofComputedThroughTheWindow() {
        QVERIFY(f->showActive());
        fillFields("1000", "800", "0", "20", "5");
        QTest::mouseClick(w()->RadioButton3, Qt::LeftButton);
        // Selecting the old text makes the 4 replace the 10. Without it the digit would be added
        // to the 10 and give another gap count.
        w()->SpinEdit1->selectAll();
        f->typeInto(w()->SpinEdit1, QStringLiteral("4"));
        pressCompute();
        QVERIFY(f->boxes.empty());
        const QStringList lines = w()->RichEdit1->lines();
        // Four gaps need five bars, and the header makes six lines.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QString::fromStdString(calc::HeaderLine()));
        // The first centre is half the thickness, 20 / 2 = 10. The row shows the bare length of
        // 800, without the allowance of 5.
        QCOMPARE(lines[1], QString::fromStdString(calc::RowLine(1, 800, 10, ".")));
        QVERIFY(lines[1].endsWith(QStringLiteral("10.0000")));
        for (int bar = 1; bar <= 5; ++bar) {
            QVERIFY(lines[bar].startsWith(QStringLiteral("   %1.").arg(bar)));
            QVERIFY(lines[bar].contains(QStringLiteral(" 800.000 ")));
        }
        QVERIFY(!w()->Label13->isHidden());
        // Five bars of 800 are 4000, and five allowances of 5 add 25, which gives 4025. The
        // allowance is thus counted per bar, and in the total alone.
        QCOMPARE(w()->Label13->caption(), QString::fromUtf8("Délka materiálu je: 4025"));
        QCOMPARE(w()->Label13->pos(), QPoint(488, 136));
        QVERIFY(!w()->Button2->isHidden());
        // Set by the finished compute from the selected shape button, in capitals.
        QCOMPARE(w()->state().shapeName, std::string("STŘECHA"));
    }

    void aSecondComputeReplacesTheTableAndUsesTheCurrentSeparator() {
        QVERIFY(f->showActive());
        fillFields("1000", "800", "150", "20", "0");
        pressCompute();
        const QStringList first = w()->RichEdit1->lines();
        QCOMPARE(first.size(), 12);  // the header and 11 bars
        // The bar number ends in a full stop of its own, which would spoil the search for the
        // decimal separator, so the first five characters are cut off.
        const QString firstFields = first[1].mid(5);  // after the bar number "   1."
        QVERIFY(firstFields.contains(QLatin1Char('.')) && !firstFields.contains(QLatin1Char(',')));
        // Changed between two runs on one window: the rows must be written with the separator in
        // force at the time of the compute.
        w()->setDecimalSeparator(",");
        QTest::mouseClick(w()->RadioButton2, Qt::LeftButton);
        pressCompute();
        const QStringList second = w()->RichEdit1->lines();
        QCOMPARE(second.size(), 12);
        const QString secondFields = second[1].mid(5);
        QVERIFY(secondFields.contains(QLatin1Char(',')) && !secondFields.contains(QLatin1Char('.')));
        QCOMPARE(w()->state().shapeName, std::string("OBRÁCENÝ OBLOUK"));
    }

    void aFloatingPointFailureShowsTheErrorBoxAndTheWindowGoesOn() {
        QVERIFY(f->showActive());
        // The end height is left out here and pasted on the next line.
        fillFields("1000", "", "0", "1", "0");
        // A double holds 9e307, as its limit is about 1.8e308, but not twice that amount. The
        // value can be read from the field, and the failure arises in the calculation.
        f->paste(w()->Edit2, QStringLiteral("9e307"));  // typed, the e would be cut at once
        pressCompute();
        QCOMPARE(f->boxes.size(), std::size_t{1});
        QCOMPARE(f->boxes[0].title, look::ApplicationTitle());
        QCOMPARE(f->boxes[0].text, QStringLiteral("Floating point overflow."));
        QCOMPARE(f->boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(f->boxes[0].buttons.size(), 1);
        // No beep, unlike the message for missing fields.
        QCOMPARE(f->beeps, 0);
        // The rows written before the failure stay; the run set no shape and no print button.
        QVERIFY(!w()->RichEdit1->lines().isEmpty());
        QVERIFY(w()->state().shapeName.empty());
        QVERIFY(w()->Button2->isHidden());

        // The same window has to work again after the failure. The count of boxes stays at one and
        // the table is complete: a header and 11 bars for the default 10 gaps.
        w()->Edit2->clear();
        f->typeInto(w()->Edit2, QStringLiteral("800"));
        pressCompute();
        QCOMPARE(f->boxes.size(), std::size_t{1});
        QCOMPARE(w()->RichEdit1->lines().size(), 12);
        QVERIFY(!w()->Button2->isHidden());
    }

    // The real box, closed by a timer as soon as it is up.
    void theErrorBoxIsModalWithTheApplicationsTitleAndOneButton() {
        // A separate window without the fixture's box recorder, so that a real message box
        // appears.
        TForm1 form;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QTimer closer;
        closer.setInterval(20);
        // ShowErrorBox() blocks until the box is closed, so the box can be inspected only from a
        // timer that fires inside its event loop. Until the box is up there is no modal widget,
        // and the handler just waits for the next 20 ms tick.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Copied to local variables because the box is not available to the test once
            // ShowErrorBox() has returned.
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            // Closes the box and so lets ShowErrorBox() return; without this click the test would
            // hang.
            box->buttons().front()->click();
        });
        // Started before the blocking call, since nothing after that call runs while the box is
        // open.
        closer.start();
        form.ShowErrorBox(QStringLiteral("Floating point division by zero"));
        closer.stop();
        QCOMPARE(title, look::ApplicationTitle());
        // The full stop is added by the window: the text passed in had none.
        QCOMPARE(text, QStringLiteral("Floating point division by zero."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
    }

    void theApplicationTitleIsTheProgramsNameCutAtItsFirstFullStop_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // In these rows the first letter keeps its case and capitals after it become small, so
        // BRANKY.EXE gives Branky while branky stays as it is. With two full stops the cut is at
        // the first, which drops "old" too.
        QTest::newRow("plain") << "branky" << "branky";
        QTest::newRow("capitals") << "BRANKY.EXE" << "Branky";
        QTest::newRow("two stops") << "Branky.old.bin" << "Branky";
        QTest::newRow("one letter") << "b" << "b";
    }
    void theApplicationTitleIsTheProgramsNameCutAtItsFirstFullStop() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(look::TitleFromFileName(file), title);
    }

    void aLongTotalWrapsAtSpacesBelowItsCorner() {
        WrapLabel* label = w()->Label13;
        const QFontMetrics metrics(label->font());
        // The number is the longest word and far wider than the label's first width of 38, so the
        // text must break into lines and the label must grow.
        label->setCaption(QString::fromUtf8("Délka materiálu je: 123456.789012345"));
        QCOMPARE(label->pos(), QPoint(488, 136));
        const QStringList shown = label->text().split(QLatin1Char('\n'));
        QVERIFY(shown.size() >= 3);
        // caption() keeps the text as given and text() holds it with line breaks. Joining the
        // lines with spaces gives the caption back, so breaks replace spaces and no word is split.
        QCOMPARE(shown.join(QLatin1Char(' ')), label->caption());
        for (const QString& line : shown) QVERIFY(metrics.horizontalAdvance(line) <= label->width());
        // The label ends up exactly as wide as its widest word, not as wide as the whole caption.
        QCOMPARE(label->width(), metrics.horizontalAdvance(QStringLiteral("123456.789012345")));
        // Nothing of the text is cut off, and the block is no taller than its lines.
        QVERIFY(label->height() >= label->sizeHint().height());
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->height() < metrics.lineSpacing() * int(shown.size() + 1));
        // The next caption wraps to the width the last one left.
        const int width = label->width();
        // Short enough for one line at the remembered width. The label then shrinks to fit it, so
        // the width used for wrapping depends on the caption before.
        label->setCaption(QStringLiteral("a b"));
        QCOMPARE(label->text(), QStringLiteral("a b"));
        QVERIFY(label->width() < width);
    }

    // The total wraps to the width the label had before; a failed compute must not change it.
    void aFailedComputeLeavesTheTotalLabelAsItWas() {
        // A second window that computes without a failure first gives the result to compare with,
        // so the test needs no fixed sizes that would vary with the font.
        FormFixture fresh;
        fresh.typeInto(fresh.form->Edit1, QStringLiteral("1000"));
        fresh.typeInto(fresh.form->Edit2, QStringLiteral("800"));
        fresh.typeInto(fresh.form->Edit3, QStringLiteral("150"));
        fresh.typeInto(fresh.form->Edit5, QStringLiteral("20"));
        fresh.typeInto(fresh.form->Edit4, QStringLiteral("0"));
        fresh.form->Button1Click();

        // The handler is called directly because neither the focus nor a visible window matters
        // here.
        w()->Button1Click();  // all fields empty: fails
        // The start caption and size must both survive. A changed width would alter the wrapping
        // of the next total, and the comparison with the other window would fail.
        QCOMPARE(w()->Label13->caption(), QStringLiteral("Label13"));
        QCOMPARE(w()->Label13->geometry(), QRect(488, 136, 38, 13));
        fillFields("1000", "800", "150", "20", "0");
        w()->Button1Click();
        QCOMPARE(w()->Label13->caption(), fresh.form->Label13->caption());
        QCOMPARE(w()->Label13->geometry(), fresh.form->Label13->geometry());
    }

    void wrappingBreaksGreedilyAndWidensForALongWord() {
        const QFontMetrics metrics(w()->Label13->font());
        int needed = 0;
        // Exactly the width of "aa bb", so that pair just fits. A test for "less than" instead of
        // "at most" would break the line too early.
        const int width = metrics.horizontalAdvance(QStringLiteral("aa bb"));
        QCOMPARE(WrapLabel::WrapLines(QStringLiteral("aa bb cc"), metrics, width, &needed),
                 (QStringList{QStringLiteral("aa bb"), QStringLiteral("cc")}));
        // The last argument returns the width the lines need: the given width when everything
        // fits.
        QCOMPARE(needed, width);
        // The long word is not split. It takes a line of its own, the "b" after it does not join
        // it, and the needed width grows to that of the word.
        QCOMPARE(WrapLabel::WrapLines(QStringLiteral("a wordwiderthanall b"), metrics, width, &needed),
                 (QStringList{QStringLiteral("a"), QStringLiteral("wordwiderthanall"), QStringLiteral("b")}));
        QCOMPARE(needed, metrics.horizontalAdvance(QStringLiteral("wordwiderthanall")));
    }

    void aCancelledPrintLeavesTheAreaEmptyUntilTheNextGoodCompute() {
        QVERIFY(f->showActive());
        int dialogs = 0;
        // The window takes over the step, while the counter stays here and can be read after the
        // click.
        w()->setPrintDialogStep(std::make_unique<ScriptedPrintDialog>(&dialogs, false));
        fillFields("1000", "800", "150", "20", "0");
        pressCompute();
        QVERIFY(!w()->Button2->isHidden());
        QTest::mouseClick(w()->Button2, Qt::LeftButton);
        // Confirms that the click really reached the dialog, so the empty area below comes from
        // the cancelled print.
        QCOMPARE(dialogs, 1);
        QVERIFY(w()->RichEdit1->lines().isEmpty());
        // Empty but still on screen: cancelling clears the text and does not leave the area
        // hidden.
        QVERIFY(!w()->RichEdit1->isHidden());
        QVERIFY(w()->Button2->isHidden());
        QVERIFY(w()->Label13->isHidden());
        // A failing compute does not bring the print button or the total back.
        w()->Edit1->clear();
        // Fails because the width is now empty. The print button and the total stay away, as there
        // is no table to go with them.
        pressCompute();
        QCOMPARE(f->boxes.size(), std::size_t{1});
        QVERIFY(w()->Button2->isHidden());
        QVERIFY(w()->Label13->isHidden());
        // The other fields kept their values, so this one entry is enough for a good compute,
        // which brings both controls back.
        f->typeInto(w()->Edit1, QStringLiteral("1000"));
        pressCompute();
        QVERIFY(!w()->Button2->isHidden());
        QVERIFY(!w()->Label13->isHidden());
        QCOMPARE(w()->RichEdit1->lines().size(), 12);
    }

    void aPrintSystemErrorIsShownInTheErrorBox() {
        QVERIFY(f->showActive());
        int dialogs = 0;
        w()->setPrintDialogStep(std::make_unique<ScriptedPrintDialog>(&dialogs, true));
        fillFields("1000", "800", "150", "20", "0");
        pressCompute();
        QTest::mouseClick(w()->Button2, Qt::LeftButton);
        // The dialog is asked once and not retried after it throws.
        QCOMPARE(dialogs, 1);
        QCOMPARE(f->boxes.size(), std::size_t{1});
        QCOMPARE(f->boxes[0].title, look::ApplicationTitle());
        // The message of the exception with a full stop added, as for calculation errors.
        QCOMPARE(f->boxes[0].text, QStringLiteral("There is no default printer currently selected."));
        QCOMPARE(f->boxes[0].icon, QMessageBox::Critical);
        // The exception leaves the window in the same state as a cancelled dialog: the area is
        // visible and the print button is gone.
        QVERIFY(!w()->RichEdit1->isHidden());
        QVERIFY(w()->Button2->isHidden());
    }

    // Return and keypad Enter press the focused push button, as Space does; no button is the
    // window's default, so neither key does anything elsewhere.
    void returnAndEnterPressTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Three buttons with two keys each give six rows. Keypad Enter carries the keypad
        // modifier, as it does on a real keyboard; keys and modifiers are stored as int and
        // converted back when the key is sent.
        for (const char* button : {"Button1", "Button2", "Button3"}) {
            QTest::addRow("%s Return", button) << QString::fromLatin1(button) << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s keypad Enter", button) << QString::fromLatin1(button) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void returnAndEnterPressTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(f->showActive());
        int dialogs = 0;
        w()->setPrintDialogStep(std::make_unique<ScriptedPrintDialog>(&dialogs, false));
        // Button2 is hidden until a compute succeeds and could not take the focus before that. The
        // fields are valid, so this step adds no box to the count checked at the end.
        if (button == QLatin1String("Button2")) {
            fillFields("1000", "800", "150", "20", "0");
            pressCompute();
        }
        QPushButton* const pressed = button == QLatin1String("Button1")   ? w()->Button1
                                     : button == QLatin1String("Button2") ? w()->Button2
                                                                          : w()->Button3;
        // With autoDefault on, a focused button would become the dialog default and Return could
        // reach it from elsewhere, so both properties must be off.
        for (QPushButton* any : {w()->Button1, w()->Button2, w()->Button3}) {
            QVERIFY(!any->isDefault());
            QVERIFY(!any->autoDefault());
        }
        pressed->setFocus(Qt::TabFocusReason);
        // Makes sure the key goes to the intended button; if the focus had not moved, the checks
        // below would say nothing about it.
        QCOMPARE(QApplication::focusWidget(), pressed);
        QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (pressed == w()->Button1) {
            QCOMPARE(f->boxes.size(), std::size_t{1});  // empty fields: the compute command's message
        } else if (pressed == w()->Button2) {
            QCOMPARE(dialogs, 1);
        } else {
            // Button3 closes the window, so being no longer visible is the proof that it was
            // pressed.
            QVERIFY(!w()->isVisible());
        }
        // The key pressed the button once: nothing else took it as well.
        QCOMPARE(f->boxes.size(), std::size_t{pressed == w()->Button1 ? 1u : 0u});
    }

    void returnOnAnEditFieldPressesNoButton() {
        QVERIFY(f->showActive());
        w()->Edit1->setFocus(Qt::TabFocusReason);
        // The fields are empty, so a press of the compute button would show a box and a press of
        // the exit button would close the window. The checks below rule out both.
        QTest::keyClick(w()->Edit1, Qt::Key_Return);
        QTest::keyClick(w()->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(f->boxes.empty());
        QVERIFY(w()->isVisible());
    }

    void theExitButtonClosesTheWindow() {
        // The window has to be on screen first, or the check that it is not visible would pass
        // without any click.
        QVERIFY(f->showActive());
        QTest::mouseClick(w()->Button3, Qt::LeftButton);
        QVERIFY(!w()->isVisible());
    }
};

// Creates the application object and runs the slots above. The generated .moc file is included
// after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
