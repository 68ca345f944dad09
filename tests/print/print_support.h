// Shared pieces of the print tests: a computed state, the window's three controls, a dialog
// step driven by the test, and poppler-utils to read printed PDFs back.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PrintCommand.h"
#include "ResultArea.h"
#include "compute_command.h"
#include "report_lines.h"

namespace print_test {

inline const std::string kSeparator = ",";

/// A state after a passing run (arc unless told): A=2000, B=1000, C=300, t=20, p=5, N=10.
calc::ComputeState ComputedState(calc::Shape shape = calc::Shape::Arc);
calc::ReportFooter Footer();

/// The window's controls as the command sees them: Button2 and Label13 shown, the area
/// shown in the window's font (Arial, 11 pixels) holding the state's table.
struct Window {
    QWidget form;
    QWidget* printButton;
    QWidget* totalLabel;
    ResultArea* area;
    explicit Window(const calc::ComputeState& state);
    PrintCommandTargets Targets();
};

/// A dialog step that runs the test's function instead of a dialog.
class ScriptedDialog : public PrintDialogStep {
public:
    explicit ScriptedDialog(std::function<bool(QPrinter&)> act) : act_(std::move(act)) {}
    bool execute(QPrinter& printer, QWidget* parent) override;
    int calls = 0;
    QWidget* parentSeen = nullptr;

private:
    std::function<bool(QPrinter&)> act_;
};

/// Sends every page into a PDF file and confirms.
std::function<bool(QPrinter&)> IntoPdfFile(const QString& path);

QStringList ToQt(const std::vector<std::string>& lines);

/// Runs a program, returns its standard output; fails the test on a non-zero exit.
QString RunTool(const QString& program, const QStringList& arguments);

/// The text of a PDF (all pages, or one page) with every run of white space made one space.
QString PdfText(const QString& path, int page = 0);
int PdfPageCount(const QString& path);
QString PdfTitle(const QString& path);

/// One word of `pdftotext -bbox`, in points from the page's top-left corner.
struct PdfWord {
    int page;
    double pageWidth;
    double xMin, yMin, xMax, yMax;
    QString text;
};
std::vector<PdfWord> PdfWords(const QString& path);

/// Every run of white space made one space, ends trimmed.
QString Simplified(const QString& text);

/// Position of each needle in haystack, searched one after the other; -1 from the first missing.
std::vector<qsizetype> FindInOrder(const QString& haystack, const QStringList& needles);

}  // namespace print_test
