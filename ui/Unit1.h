// TForm1: the program's one window. It builds the controls, binds each event to its handler
// and mirrors the calc state into the controls; the numbers are all worked out in calc/.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "compute_command.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QUrl;
class LinkLabel;
class PrintDialogStep;
class ResultArea;
class SpinEdit;
class WrapLabel;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, named as the form was designed (numbered per kind in order of placing).
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton3;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Image1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    SpinEdit* SpinEdit1;
    QLabel* Label7;
    ResultArea* RichEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* Label8;
    QLabel* Label11;
    LinkLabel* Label12;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLabel* Label9;
    QLabel* Label10;
    WrapLabel* Label13;

    /// The program-wide state: gate parameters, shape name, the last table and total.
    const calc::ComputeState& state() const { return state_; }

    /// The decimal separator of all number output and of the spin field's key filter.
    const std::string& decimalSeparator() const { return separator_; }
    void setDecimalSeparator(const std::string& separator);
    /// Reads the separator from the user's settings again.
    void readDecimalSeparator();

    // What the window asks of the desktop, replaceable so the handlers run without one.
    using UrlOpener = std::function<bool(const QUrl&)>;
    using MessageBoxRunner = std::function<void(QMessageBox&)>;
    using Beeper = std::function<void()>;
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    void setMessageBoxRunner(MessageBoxRunner runner) { runMessageBox_ = std::move(runner); }
    void setBeeper(Beeper beeper) { beep_ = std::move(beeper); }
    void setPrintDialogStep(std::unique_ptr<PrintDialogStep> step);

    /// The application's error box: the failure's text followed by a full stop.
    void ShowErrorBox(const QString& failureText);

    /// The resource name of the picture Image1 shows.
    QString pictureName() const { return pictureName_; }

public slots:
    void Button1Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Button2Click();
    void Button3Click();
    void RadioButton2Click();
    void RadioButton1Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Label9Click();
    void Edit5Change();
    void Edit4Change();
    void Label12MouseMove();
    void FormMouseMove();

signals:
    /// A radio handler loaded a picture (once per change of the selection).
    void pictureShown(const QString& name);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void bindHandlers();
    void setFocusOrder();
    void showPicture(const QString& name);
    void guardField(QLineEdit* field, double calc::GateParameters::*parameter);
    void mirrorState();
    void showPlainMessage(const QString& text);
    void updateRadioTabStops();
    bool moveAmongRadioButtons(QRadioButton* from, int key);
    bool pressFocusedButton(QObject* watched);
    template <class Handler>
    void guarded(Handler&& handler);

    calc::ComputeState state_;
    std::string separator_;
    QString pictureName_;
    std::array<QRadioButton*, 4> radioOrder_{};
    UrlOpener openUrl_;
    MessageBoxRunner runMessageBox_;
    Beeper beep_;
    std::unique_ptr<PrintDialogStep> printDialog_;
};
