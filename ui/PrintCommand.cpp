#include "PrintCommand.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <exception>

#include "PrintSystemStatus.h"
#include "ResultArea.h"
#include "utf8.h"

namespace {

// Qt's dialog shows its "Print range" group (pages from/to, a page list, odd or even pages)
// as it opens, even without the page-range option; only "Print all" would be left in it, so
// the whole group goes, before the dialog reaches the screen.
class AllPagesPrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QPrintDialog::showEvent(event);
        if (auto* range = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) range->hide();
    }
};

class QtPrintDialogStep final : public PrintDialogStep {
public:
    bool execute(QPrinter& printer, QWidget* parent) override {
        AllPagesPrintDialog dialog(&printer, parent);
        // The whole report or nothing; printing into a PDF file stays, as people save reports that way.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCollateCopies);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        dialog.setWindowModality(Qt::ApplicationModal);
        return dialog.exec() == QDialog::Accepted;
    }
};

QString PrinterLabel(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName().isEmpty() ? QStringLiteral("PDF") : printer.outputFileName();
    return printer.printerName();
}

[[noreturn]] void Fail(const QString& what, const QPrinter& printer) {
    throw PrintSystemError(what.arg(PrinterLabel(printer)).toStdString());
}

// Ends a started job without sending it, then reports the failure.
[[noreturn]] void AbortAndFail(QPainter& painter, QPrinter& printer, const QString& what) {
    printer.abort();
    painter.end();
    Fail(what, printer);
}

}  // namespace

std::unique_ptr<PrintDialogStep> MakeQtPrintDialogStep() { return std::make_unique<QtPrintDialogStep>(); }

QString JobDocumentName(const QString& wholeText) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString name = wholeText;
    name.replace(lineBreak, QStringLiteral(" "));
    QByteArray utf8 = name.toUtf8();
    if (utf8.size() <= kMaxJobNameBytes) return name;
    const std::size_t cut = calc::utf8::PrefixWithin(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                                      static_cast<std::size_t>(kMaxJobNameBytes));
    return QString::fromUtf8(utf8.left(static_cast<qsizetype>(cut)));
}

void PrintResultArea(ResultArea& area, QPrinter& printer, const QString& title) {
    if (!printer.isValid()) Fail(QStringLiteral("Tiskárna „%1“ není k dispozici"), printer);
    printer.setDocName(JobDocumentName(title));

    // A copy laid out for the printer: its resolution, and pages the size of the printable area.
    std::unique_ptr<QTextDocument> document(area.document()->clone());
    document->documentLayout()->setPaintDevice(&printer);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    document->setPageSize(page);

    QPainter painter;
    if (!painter.begin(&printer)) Fail(QStringLiteral("Tisk na „%1“ nelze zahájit"), printer);

    QAbstractTextDocumentLayout::PaintContext context;
    // Paper takes dark text whatever colours the screen uses.
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage())
            AbortAndFail(painter, printer, QStringLiteral("Tisk na „%1“ selhal při nové stránce"));
        const QRectF onDocument(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -onDocument.top());
        context.clip = onDocument;
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        Fail(QStringLiteral("Tisk na „%1“ se nepodařilo dokončit"), printer);
    // A printer's job goes to CUPS as the painter ends; a refused or unsent job is only told
    // by CUPS itself.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QString refusal = LastPrintSystemFailure();
        if (!refusal.isEmpty()) throw PrintSystemError(refusal.toStdString());
    }
}

void RunPrintCommand(const PrintCommandTargets& targets, calc::ComputeState& state,
                     const calc::ReportFooter& footer, const std::string& separator, PrintDialogStep& dialog) {
    ResultArea& area = *targets.resultArea;
    // The whole font, not only its point size: the area's font may be given in pixels.
    const QFont remembered = area.font();

    targets.printButton->hide();
    targets.totalLabel->hide();
    area.hide();

    std::exception_ptr failure;
    try {
        for (const std::string& line : calc::ReportLines(state, footer, separator))
            area.appendLine(QString::fromStdString(line));
        area.setFontPointSize(kReportPointSize);

        QPrinter printer(QPrinter::HighResolution);
        if (dialog.execute(printer, targets.dialogParent)) PrintResultArea(area, printer, area.wholeText());
    } catch (...) {
        failure = std::current_exception();
    }

    // Whatever happened above, the area comes back as it was, only empty.
    area.setFont(remembered);
    area.document()->setDefaultFont(remembered);
    area.clearLines();
    area.show();
    calc::LeaveAfterPrinting(state);

    if (failure) std::rethrow_exception(failure);
}
