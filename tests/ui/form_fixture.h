// A window under test: its boxes, beeps and web requests recorded instead of shown.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "Unit1.h"
#include "WindowLook.h"

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

class FormFixture {
public:
    FormFixture() {
        look::RegisterFontSubstitutes();
        form = std::make_unique<TForm1>();
        form->setDecimalSeparator(".");
        form->setMessageBoxRunner([this](QMessageBox& box) {
            QStringList buttons;
            for (QAbstractButton* button : box.buttons()) buttons.append(button->text());
            boxes.push_back({box.windowTitle(), box.text(), box.icon(), buttons});
        });
        form->setBeeper([this] { ++beeps; });
        form->setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return openerSucceeds;
        });
    }

    /// Shows the window and makes it active, so focus moves as it does on a desktop.
    bool showActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    /// Pastes text at the caret through the clipboard, as Ctrl+V does.
    static void paste(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->paste();
    }

    static void typeInto(QLineEdit* field, const QString& text) { QTest::keyClicks(field, text); }

    std::unique_ptr<TForm1> form;
    std::vector<ShownBox> boxes;
    std::vector<QUrl> opened;
    int beeps = 0;
    bool openerSucceeds = true;
};
