// Button2Click: prints the last computed bar table with its parameters and total.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "compute_command.h"
#include "report_lines.h"

class ResultArea;
class QWidget;
class QPrinter;
class QString;

/// A failure of the print system (no usable printer, a job that cannot be opened or sent).
class PrintSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The print dialog as a step of the command, so the command can run without a screen.
class PrintDialogStep {
public:
    virtual ~PrintDialogStep() = default;
    /// true: confirmed, printer set up as chosen; false: cancelled; throws PrintSystemError.
    virtual bool execute(QPrinter& printer, QWidget* parent) = 0;
};

/// The system's print dialog: modal, all pages only (no page range, selection or current
/// page), keeping the entry that prints into a PDF file.
std::unique_ptr<PrintDialogStep> MakeQtPrintDialogStep();

/// The controls the command works on.
struct PrintCommandTargets {
    QWidget* printButton;     ///< Button2
    QWidget* totalLabel;      ///< Label13
    ResultArea* resultArea;   ///< RichEdit1
    QWidget* dialogParent;    ///< owner of the print dialog
};

/// The report's font size in points.
inline constexpr int kReportPointSize = 14;

/// Most bytes of a job name that the print system accepts.
inline constexpr int kMaxJobNameBytes = 255;

/// The job's document name for a whole text: every line break ("\r\n", "\r" or "\n") made one
/// space, then cut to at most kMaxJobNameBytes bytes of UTF-8 without splitting a character.
/// "a\r\nb\r\n" -> "a b "
QString JobDocumentName(const QString& wholeText);

/// Prints the area's document as the area formats it (typeface, centred lines, current font
/// size) in one job on pages as large as the printer's printable area, no margins added.
/// The job's document name is JobDocumentName(title). Throws PrintSystemError.
void PrintResultArea(ResultArea& area, QPrinter& printer, const QString& title);

/// Button2Click's steps: remember the font, hide Button2, Label13 and the area, append report
/// lines 1 to 10, 14 points, the dialog, print the whole text; then font back, empty and show,
/// which run whatever happens, and the state is left as printing leaves it
/// (calc::LeaveAfterPrinting) for the window to show. A failure is rethrown after them.
void RunPrintCommand(const PrintCommandTargets& targets, calc::ComputeState& state,
                     const calc::ReportFooter& footer, const std::string& separator, PrintDialogStep& dialog);
