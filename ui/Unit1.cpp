/*
 * Builds the one fixed-size window, takes the measurements and the shape of the gate, and shows
 * the computed rows with their total. Each text change in a measurement field goes through
 * guardField, which stores the value in state_.parameters and cuts what does not parse.
 * Button1Click hands texts, shape and gap count to the calculation, which updates state_;
 * Button2Click prints with that same state_. Both then call mirrorState, which copies state_ to
 * the controls. The constructor must register the resources before it builds the controls, and it
 * connects the handlers after that.
 */
#include "Unit1.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "AccessibleControls.h"
#include "EtchedGroupBox.h"
#include "LinkLabel.h"
#include "PrintCommand.h"
#include "ResultArea.h"
#include "ShapePictures.h"
#include "SpinEdit.h"
#include "WindowLook.h"
#include "WrapLabel.h"
#include "app_info.h"
#include "decimal_separator.h"
#include "float_env.h"
#include "report_lines.h"
#include "shapes.h"
#include "spin_rule.h"

// The pictures live in this static library; its resources must be registered by hand.
static void RegisterResources() { Q_INIT_RESOURCE(branky); }

namespace {

// Lines 1 to 19 of the result area at start hold only spaces; lines 20 to 43 are empty.
constexpr std::array<int, 19> kInitialSpaceRuns = {95, 79, 91, 88, 86, 91, 83, 81, 92, 74,
                                                   67, 75, 74, 63, 77, 77, 81, 90, 86};
constexpr int kInitialLineCount = 43;

constexpr int kHintDurationMs = 2500;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* MakeLabel(QWidget* parent, int x, int y, const char* text) {
    auto* label = new QLabel(U(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, int x, int y, int maxLength, const char* hint) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, 57, 21);
    edit->setMaxLength(maxLength);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, look::White());
    edit->setPalette(p);
    edit->setToolTip(U(hint));
    edit->setToolTipDuration(kHintDurationMs);
    return edit;
}

QLabel* MakeLetter(QWidget* parent, int x, int y, int width, const char* letter) {
    auto* label = new QLabel(U(letter), parent);
    label->setFont(look::LetterFont());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, look::Red());
    label->setPalette(p);
    label->setGeometry(x, y, width, 20);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, int y, int width, const char* text) {
    // Radio buttons under one parent exclude each other by themselves, so all four must be given
    // the same group box.
    auto* radio = new QRadioButton(U(text), parent);
    radio->setGeometry(16, y, width, 17);
    radio->setToolTip(U("Nastavení tvaru branky (plotu)."));
    radio->setToolTipDuration(kHintDurationMs);
    return radio;
}

QPushButton* MakeButton(QWidget* parent, int y, const char* text, const char* hint) {
    auto* button = new QPushButton(U(text), parent);
    button->setGeometry(8, y, 105, 25);
    button->setAutoDefault(false);
    button->setToolTip(U(hint));
    button->setToolTipDuration(kHintDurationMs);
    return button;
}

QStringList InitialResultLines() {
    QStringList lines;
    for (int spaces : kInitialSpaceRuns) lines.append(QString(spaces, QLatin1Char(' ')));
    while (lines.size() < kInitialLineCount) lines.append(QString());
    return lines;
}

/// The address without its scheme, in capitals: "https://www.example.org/x" -> "WWW.EXAMPLE.ORG/X".
QString LinkText(const QString& address) {
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    return (schemeEnd < 0 ? address : address.mid(schemeEnd + 3)).toUpper();
}

/// The text without its last character (a surrogate pair counts as one).
QString WithoutLastCharacter(const QString& text) {
    QString shorter = text;
    // Cutting one unit of a surrogate pair would leave a lone high surrogate, which has no valid
    // UTF-8 form for the parser to read. An empty text goes to chop(1), which leaves it empty.
    if (shorter.size() >= 2 && shorter.back().isLowSurrogate() && shorter.at(shorter.size() - 2).isHighSurrogate())
        shorter.chop(2);
    else
        shorter.chop(1);
    return shorter;
}

// The shape's picture, by the name calc's shape table gives it ("O").
QString PictureName(calc::Shape shape) { return QString::fromLatin1(calc::InfoOf(shape).picture); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      runMessageBox_([](QMessageBox& box) { box.exec(); }),
      beep_([] { QApplication::beep(); }),
      printDialog_(MakeQtPrintDialogStep()) {
    // Must come before buildControls, which already loads the arc's picture from these resources.
    RegisterResources();
    InstallAccessibleControls();
    separator_ = calc::ReadDecimalSeparator();
    buildControls();
    setFocusOrder();
    bindHandlers();
    // A filter on the application object sees the events of objects all over the program, so
    // eventFilter must check what is watched before it acts.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    setWindowTitle(U("Výpočet rozměrů okrasných branek."));
    setFont(look::WindowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, look::BtnFace());
    setPalette(face);
    setFixedSize(632, 454);
    // Without tracking, moves arrive only while a mouse button is held, and mouseMoveEvent could
    // not set the link back to its resting colour.
    setMouseTracking(true);

    GroupBox1 = new EtchedGroupBox(U("Nastavení tvaru . "), this);
    GroupBox1->setGeometry(8, 112, 105, 121);
    RadioButton1 = MakeRadio(GroupBox1, 24, 57, "Oblouk.");
    RadioButton2 = MakeRadio(GroupBox1, 48, 81, "obr. Oblouk.");
    RadioButton4 = MakeRadio(GroupBox1, 96, 81, "obr.Strěcha.");
    RadioButton3 = MakeRadio(GroupBox1, 72, 65, "Strěcha.");
    RadioButton1->setChecked(true);
    // Arrow keys walk this order, which is not the order from top to bottom: the buttons stand at
    // y 24, 48, 96 and 72, so after RadioButton2 comes the inverted roof at the bottom. The tab
    // order uses the same sequence.
    radioOrder_ = {RadioButton1, RadioButton2, RadioButton4, RadioButton3};

    GroupBox2 = new EtchedGroupBox(U("Zadání parametrů."), this);
    GroupBox2->setGeometry(8, 8, 617, 97);
    Edit1 = MakeEdit(GroupBox2, 184, 24, 6, "Zde napiš šířku branky (plotu)");
    Edit2 = MakeEdit(GroupBox2, 184, 48, 6, "Zde napiš výšku první tyčky branky (plotu)");
    Edit3 = MakeEdit(GroupBox2, 184, 72, 5, "Zde napiš velikost převýšení branky (plotu)");
    Label1 = MakeLabel(GroupBox2, 8, 24, "Zde zadejte šířku pole branky (mm)");
    Label2 = MakeLabel(GroupBox2, 8, 48, "Zde výšku krajní tyčky (mm)");

    Image1 = new QLabel(GroupBox2);
    Image1->setGeometry(280, 24, 87, 63);
    // The handler of RadioButton1 is not connected yet, so the picture that goes with the checked
    // button has to be shown by a direct call. Image1 must exist by now, since showPicture writes
    // into it and may resize it from 87 by 63 to the picture's own size.
    showPicture(PictureName(calc::Shape::Arc));

    Label3 = MakeLetter(GroupBox2, 248, 24, 11, "A");
    Label4 = MakeLetter(GroupBox2, 248, 48, 12, "B");
    Label5 = MakeLetter(GroupBox2, 248, 72, 12, "C");
    Label6 = MakeLabel(GroupBox2, 8, 72, "Zde napiš velikost převýšení (mm)");

    SpinEdit1 = new SpinEdit(GroupBox2);
    SpinEdit1->setGeometry(536, 24, 57, 22);
    {
        QPalette p = SpinEdit1->palette();
        p.setColor(QPalette::Base, look::White());
        SpinEdit1->setPalette(p);
    }
    SpinEdit1->setToolTip(U("Počet mezer mezi tyčkami"));
    SpinEdit1->setToolTipDuration(kHintDurationMs);
    // Hands over a way to look separator_ up, not its present value, so a later locale change
    // reaches the key filter too.
    SpinEdit1->setSeparatorSource([this] { return QString::fromStdString(separator_); });
    SpinEdit1->setBeep([this] { beep_(); });
    Label7 = MakeLabel(GroupBox2, 392, 20, "Počet mezer mezi tyčkami:");

    RichEdit1 = new ResultArea(this);
    RichEdit1->setGeometry(120, 112, 361, 337);
    RichEdit1->setFont(look::ArialFont());
    RichEdit1->document()->setDefaultFont(look::ArialFont());
    {
        QPalette p = RichEdit1->palette();
        p.setColor(QPalette::Base, look::MenuFace());
        p.setColor(QPalette::Text, look::WindowText());
        RichEdit1->setPalette(p);
        RichEdit1->viewport()->setPalette(p);
    }
    RichEdit1->setLines(InitialResultLines());
    RichEdit1->setAccessibleName(U("Výsledek výpočtu"));

    Button1 = MakeButton(this, 248, "--Provést výpočet--", "Spuštění výpočtu.");
    Button2 = MakeButton(this, 280, "--- Vytisknout ---",
                         "Tímto tlačítkem provedete vytištění  výpočtu na vaší tiskárně.");
    Button2->hide();
    Button3 = MakeButton(this, 424, "--- EXIT---", "KONEC PROGRAMU");

    Label8 = MakeLabel(GroupBox2, 392, 32, "počet mezer = počet tyček -1");

    QFont bold = look::ArialFont();
    bold.setBold(true);
    Label11 = new QLabel(U(app_info::kAuthorLine), this);
    Label11->setTextFormat(Qt::PlainText);
    Label11->setFont(bold);
    Label11->move(488, 408);
    Label11->adjustSize();

    QFont underlined = bold;
    underlined.setUnderline(true);
    Label12 = new LinkLabel(this);
    Label12->setText(LinkText(U(app_info::kWebAddress)));
    Label12->setFont(underlined);
    Label12->setLinkColour(look::ActiveCaption());
    Label12->setToolTip(U("Kelmarova stránka."));
    Label12->setToolTipDuration(kHintDurationMs);
    Label12->move(488, 424);
    Label12->adjustSize();

    Edit4 = MakeEdit(GroupBox2, 536, 72, 4, "Přídavky na obrábění.");
    Edit5 = MakeEdit(GroupBox2, 536, 48, 4, "Tloušťka tyčky.");
    Label9 = MakeLabel(GroupBox2, 392, 48, "tlouška tyčky (mm)");
    Label10 = MakeLabel(GroupBox2, 392, 72, "přídavky na obrábění (mm)");

    Label13 = new WrapLabel(this);
    Label13->setGeometry(488, 136, 38, 13);
    Label13->setStoredCaption(QStringLiteral("Label13"));
    Label13->hide();

    // Each field is announced by the prompt beside it, not by its group's caption.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label6->setBuddy(Edit3);
    Label7->setBuddy(SpinEdit1);
    Label9->setBuddy(Edit5);
    Label10->setBuddy(Edit4);

    updateRadioTabStops();
    // The window is not shown yet; Qt remembers this as its focus widget and gives it the focus
    // once the window becomes active.
    RadioButton1->setFocus(Qt::OtherFocusReason);
}

// Bound after every control stands in its start state, so building runs no handler.
void TForm1::bindHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
    connect(Edit5, &QLineEdit::textChanged, this, &TForm1::Edit5Change);
    const std::array<std::pair<QRadioButton*, void (TForm1::*)()>, 4> radios = {{
        {RadioButton1, &TForm1::RadioButton1Click},
        {RadioButton2, &TForm1::RadioButton2Click},
        {RadioButton3, &TForm1::RadioButton3Click},
        {RadioButton4, &TForm1::RadioButton4Click},
    }};
    // Changing the shape emits toggled from two buttons, the one released and the one picked. Both
    // refresh the tab stops, but only the picked one runs its handler, so the picture is loaded
    // once. The signal is toggled, not clicked, because moveAmongRadioButtons selects with
    // setChecked, which emits no clicked.
    for (const auto& [radio, handler] : radios) {
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool checked) {
            updateRadioTabStops();
            if (checked) (this->*handler)();
        });
        radio->installEventFilter(this);
    }
    connect(Label12, &LinkLabel::clicked, this, &TForm1::Label9Click);
    connect(Label12, &LinkLabel::mouseMoved, this, &TForm1::Label12MouseMove);
}

// The shape group first (the inverted roof before the roof), then the parameter fields with
// the allowance before the thickness, then the buttons.
void TForm1::setFocusOrder() {
    QWidget* const order[] = {RadioButton1, RadioButton2, RadioButton4, RadioButton3, Edit1, Edit2, Edit3,
                              SpinEdit1,    Edit4,        Edit5,        Button1,      Button2, Button3};
    // Each call puts one widget right after the one before it, so the calls must run from front to
    // back; 13 widgets take 12 calls.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

// Only the selected shape button is a tab stop; the others take the focus by click or arrow.
void TForm1::updateRadioTabStops() {
    for (QRadioButton* radio : radioOrder_)
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TForm1::moveAmongRadioButtons(QRadioButton* from, int key) {
    // A watched object that is no radio button comes in as null, is not found, and the false lets
    // the key travel on.
    const auto at = std::find(radioOrder_.begin(), radioOrder_.end(), from);
    if (at == radioOrder_.end()) return false;
    const int forward = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    const auto count = static_cast<int>(radioOrder_.size());
    // Adding count keeps the dividend from going negative, since % in C++ keeps the sign. Up from
    // the first of four gives (0 - 1 + 4) % 4 = 3, RadioButton3; down from there gives (3 + 1 + 4)
    // % 4 = 0, RadioButton1 again.
    const int index = (static_cast<int>(at - radioOrder_.begin()) + forward + count) % count;
    QRadioButton* next = radioOrder_[static_cast<std::size_t>(index)];
    // Moving onto a shape button by arrow selects it, as a keyboard focus on a radio does.
    next->setFocus(Qt::TabFocusReason);
    next->setChecked(true);
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
            // Keypad arrows carry KeypadModifier, and on macOS so do the ordinary ones, so it
            // counts as no modifier. With Shift, Ctrl or Alt held the key keeps its usual meaning.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                return moveAmongRadioButtons(qobject_cast<QRadioButton*>(watched), key->key());
            break;
        case Qt::Key_Return: case Qt::Key_Enter:
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                return pressFocusedButton(watched);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Return and Enter press a focused push button, as on the desktop the window was designed
// for; no button becomes the window's default, so elsewhere the keys press nothing.
bool TForm1::pressFocusedButton(QObject* watched) {
    for (QPushButton* button : {Button1, Button2, Button3}) {
        // Key presses are delivered to the widget with the focus, so a match means the button is
        // focused. A hidden or disabled button is passed over and the key goes on.
        if (watched != button || !button->isVisible() || !button->isEnabled()) continue;
        button->click();
        return true;
    }
    return false;
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
    QWidget::changeEvent(event);
}

// Holds until the next locale change, when readDecimalSeparator overwrites it. Compute, print and
// the gap field's key filter all use this one value.
void TForm1::setDecimalSeparator(const std::string& separator) { separator_ = separator; }

void TForm1::readDecimalSeparator() { separator_ = calc::ReadDecimalSeparator(); }

// Takes ownership and destroys the earlier step. Button2Click dereferences the pointer, so null is
// not allowed.
void TForm1::setPrintDialogStep(std::unique_ptr<PrintDialogStep> step) { printDialog_ = std::move(step); }

// ---- Boxes -----------------------------------------------------------------------------------

void TForm1::ShowErrorBox(const QString& failureText) {
    QMessageBox box(QMessageBox::Critical, look::ApplicationTitle(), failureText + QLatin1Char('.'),
                    QMessageBox::Ok, this);
    runMessageBox_(box);
}

void TForm1::showPlainMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, look::ApplicationTitle(), text, QMessageBox::Ok, this);
    runMessageBox_(box);
}

// Every handler runs through here: a floating-point failure ends the handling of the event
// where it happened and is shown; the program goes on.
template <class Handler>
void TForm1::guarded(Handler&& handler) {
    // Other exceptions pass through, so a handler that expects them, like Button2Click with
    // PrintSystemError, has its own catch. Guards may nest, as in guardField, and a failure then
    // ends only the innermost one.
    try {
        handler();
    } catch (const calc::FloatingPointError& failure) {
        ShowErrorBox(QString::fromUtf8(failure.what()));
    }
}

// ---- Compute and print -----------------------------------------------------------------------

void TForm1::mirrorState() {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(state_.result.lines.size()));
    for (const std::string& line : state_.result.lines) lines.append(QString::fromStdString(line));
    RichEdit1->setLines(lines);
    // Only the bar routines write a total; until then the label keeps its stored caption and
    // the width the next total wraps to.
    if (!state_.total.text.empty()) Label13->setCaption(QString::fromStdString(state_.total.text));
    Label13->setVisible(state_.total.shown);
    Button2->setVisible(state_.printButtonShown);
}

void TForm1::Button1Click() {
    guarded([this] {
        // Passed by position: the thickness from Edit5 goes before the allowance from Edit4. All
        // five are strings, so the compiler would not notice a swap.
        const calc::FieldTexts fields{Edit1->text().toStdString(), Edit2->text().toStdString(),
                                      Edit3->text().toStdString(), Edit5->text().toStdString(),
                                      Edit4->text().toStdString()};
        calc::ShapeFlags shapes;
        shapes.arc = RadioButton1->isChecked();
        shapes.invertedArc = RadioButton2->isChecked();
        shapes.roof = RadioButton3->isChecked();
        shapes.invertedRoof = RadioButton4->isChecked();
        const std::int32_t gapCount = calc::GapCountOf(SpinEdit1->text().toStdString());
        calc::ComputeOutcome outcome;
        try {
            outcome = calc::RunComputeCommand(fields, shapes, gapCount, separator_, state_);
        } catch (const calc::FloatingPointError&) {
            mirrorState();  // the rows written before the failure stay
            throw;
        }
        // Runs before the message box: the box holds the handler until it is closed, and the
        // window behind it should already show the new state.
        mirrorState();
        if (!outcome.Passed()) {
            beep_();
            showPlainMessage(QString::fromStdString(outcome.message));
        }
    });
}

void TForm1::Button2Click() {
    guarded([this] {
        const PrintCommandTargets targets{Button2, Label13, RichEdit1, this};
        const calc::ReportFooter footer{app_info::kAuthorLine, app_info::kWebAddress};
        try {
            // Each way out, the two catches and the normal end, copies state_ to the controls, so
            // the window matches it whether or not the printing got through. A PrintSystemError is
            // reported here and goes no further; the rest is rethrown, and guarded shows it if it
            // is a floating-point failure.
            RunPrintCommand(targets, state_, footer, separator_, *printDialog_);
        } catch (const PrintSystemError& failure) {
            mirrorState();
            ShowErrorBox(QString::fromUtf8(failure.what()));
            return;
        } catch (...) {
            mirrorState();
            throw;
        }
        mirrorState();
    });
}

// Closing the only main window also ends app.exec() in main, as Qt quits by default when the last
// window closes.
void TForm1::Button3Click() { close(); }

// ---- Guards ----------------------------------------------------------------------------------

// One run: store the value; a failing text loses its last character, which runs the guard
// again (nested, inside setText) until what is left parses or is empty; the caret then goes
// to the end.
void TForm1::guardField(QLineEdit* field, double calc::GateParameters::*parameter) {
    guarded([&] {
        const QString text = field->text();
        const calc::FieldValue value = calc::EvaluateFieldText(text.toStdString());
        // Done before the verdict on parsing is looked at; when EvaluateFieldText gives nothing to
        // store, the parameter keeps its earlier value.
        if (value.store) state_.parameters.*parameter = *value.store;
        // Leaves the caret alone, so typing in the middle of a good text is not disturbed.
        if (value.parses) return;
        const QString shorter = WithoutLastCharacter(text);
        // setText emits textChanged at once, so the nested run is over before the next line. If
        // "12xy" and "12x" fail but "12" parses, the outer run sets "12x", the nested one sets
        // "12", and the innermost returns. An empty text has nothing to cut, and this check ends
        // the chain there.
        if (shorter != field->text()) field->setText(shorter);
        // Reads the field again, because nested runs may have cut more than shorter shows; in that
        // example the outer shorter is "12x" but the caret goes to 2.
        field->setCursorPosition(static_cast<int>(field->text().size()));
    });
}

void TForm1::Edit1Change() { guardField(Edit1, &calc::GateParameters::gateWidth); }
void TForm1::Edit2Change() { guardField(Edit2, &calc::GateParameters::endHeight); }
void TForm1::Edit3Change() { guardField(Edit3, &calc::GateParameters::rise); }
void TForm1::Edit5Change() { guardField(Edit5, &calc::GateParameters::barThickness); }
void TForm1::Edit4Change() { guardField(Edit4, &calc::GateParameters::allowance); }

// ---- Pictures --------------------------------------------------------------------------------

void TForm1::showPicture(const QString& name) {
    // A name without a picture gives a null pixmap, which empties Image1 but leaves its size; the
    // name is still recorded and pictureShown still emitted.
    const QPixmap picture = WithTransparentBackground(LoadPictureResource(name));
    Image1->setPixmap(picture);
    if (!picture.isNull()) Image1->resize(picture.size());
    pictureName_ = name;
    emit pictureShown(name);
}

// The buttons have always named the pictures in small letters; the resources are found
// whatever the case.
void TForm1::RadioButton1Click() { guarded([this] { showPicture(PictureName(calc::Shape::Arc).toLower()); }); }
void TForm1::RadioButton2Click() { guarded([this] { showPicture(PictureName(calc::Shape::InvertedArc).toLower()); }); }
void TForm1::RadioButton3Click() { guarded([this] { showPicture(PictureName(calc::Shape::Roof).toLower()); }); }
void TForm1::RadioButton4Click() { guarded([this] { showPicture(PictureName(calc::Shape::InvertedRoof).toLower()); }); }

// ---- The link --------------------------------------------------------------------------------

void TForm1::Label9Click() {
    // Runs for Label12, the link, despite the name: bindHandlers makes that connection, and Label9
    // is only the thickness prompt.
    guarded([this] {
        if (openUrl_(QUrl(U(app_info::kWebAddress)))) return;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), U("Chyba ve spojení"),
                        QMessageBox::NoButton, this);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        runMessageBox_(box);
    });
}

// The link colour follows mouse moves, with no enter or leave handling here: a move over the link
// makes it blue, a move over the bare window sets it back.
void TForm1::Label12MouseMove() { Label12->setLinkColour(look::Blue()); }

void TForm1::FormMouseMove() { Label12->setLinkColour(look::ActiveCaption()); }

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    // Moves over a control reach the window only when that control passes them on.
    if (childAt(event->position().toPoint()) == nullptr) FormMouseMove();
    QWidget::mouseMoveEvent(event);
}
