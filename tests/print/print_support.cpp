/*
 * Sets up what a print test needs and reads the printed PDF back. A computed state fills a real
 * window of widgets, whose pointers go to the print command together with a dialog step that runs
 * a test's function in place of a dialog. The resulting file is then examined through pdftotext
 * and pdfinfo, run as child processes by RunTool. A tool that fails marks the test failed and
 * yields an empty string, so the readers return no text, no words or zero pages instead of
 * throwing. The program's main is here too and creates the QApplication before the tests run.
 */
#include "print_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <clocale>

#include "app_info.h"

namespace print_test {

calc::ComputeState ComputedState(calc::Shape shape) {
    calc::ComputeState state;
    const calc::FieldTexts fields{"2000", "1000", "300", "20", "5"};
    const calc::ComputeOutcome outcome =
        calc::RunComputeCommand(fields, calc::ShapeFlags::Only(shape), 10, kSeparator, state);
    // An EXPECT, since a fatal ASSERT works only in a function returning void. A failed run is
    // recorded and the state still goes back to the caller.
    EXPECT_TRUE(outcome.Passed()) << outcome.message;
    return state;
}

calc::ReportFooter Footer() { return {app_info::kAuthorLine, app_info::kWebAddress}; }

// The form is declared before the pointers, so it exists when the controls take it as parent. It
// owns them and deletes them in its destructor.
Window::Window(const calc::ComputeState& state)
    : printButton(new QPushButton(QStringLiteral("--- Vytisknout ---"), &form)),
      totalLabel(new QLabel(QString::fromStdString(state.total.text), &form)),
      area(new ResultArea(&form)) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    area->setFont(font);
    area->resize(361, 337);
    for (const std::string& line : state.result.lines) area->appendLine(QString::fromStdString(line));
    form.show();
}

// The targets point into this Window, so it has to outlive the print command that uses them.
PrintCommandTargets Window::Targets() { return {printButton, totalLabel, area, &form}; }

bool ScriptedDialog::execute(QPrinter& printer, QWidget* parent) {
    // Recorded before the function runs, so both values are set even when it throws.
    ++calls;
    parentSeen = parent;
    return act_(printer);
}

std::function<bool(QPrinter&)> IntoPdfFile(const QString& path) {
    // The path is captured by copy because the function outlives this call.
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << QString::fromStdString(line);
    return out;
}

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is false both when the program did not start and when it ran past 60
    // seconds. The exit status is tested before the exit code, which means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << process.errorString().toStdString() << " "
                      << QString::fromUtf8(process.readAllStandardError()).toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Simplified(const QString& text) { return text.simplified(); }

QString PdfText(const QString& path, int page) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Page 0 leaves the range out and reads the whole document; page 3 becomes -f 3 -l 3.
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << path << QStringLiteral("-");
    return Simplified(RunTool(QStringLiteral("pdftotext"), arguments));
}

namespace {
QString InfoField(const QString& path, const QString& field) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    // The field name enters the pattern unescaped, so it must hold no regex characters.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

QString Unescaped(QString text) {
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return text;
}
}  // namespace

int PdfPageCount(const QString& path) { return InfoField(path, QStringLiteral("Pages")).toInt(); }

QString PdfTitle(const QString& path) { return InfoField(path, QStringLiteral("Title")); }

std::vector<PdfWord> PdfWords(const QString& path) {
    const QString html = RunTool(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                              QStringLiteral("-")});
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\""));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    double pageWidth = 0;
    qsizetype from = 0;
    while (true) {
        const auto nextPage = pageTag.match(html, from);
        const auto nextWord = wordTag.match(html, from);
        // Whichever tag comes first in the text is taken, so a word belongs to the page opened
        // before it: page, word, word, page, word gives pages 1, 1, 2.
        if (nextPage.hasMatch() && (!nextWord.hasMatch() || nextPage.capturedStart() < nextWord.capturedStart())) {
            ++page;
            pageWidth = nextPage.captured(1).toDouble();
            from = nextPage.capturedEnd();
        } else if (nextWord.hasMatch()) {
            words.push_back({page, pageWidth, nextWord.captured(1).toDouble(), nextWord.captured(2).toDouble(),
                             nextWord.captured(3).toDouble(), nextWord.captured(4).toDouble(),
                             Unescaped(nextWord.captured(5))});
            from = nextWord.capturedEnd();
        } else {
            break;
        }
    }
    return words;
}

// Needles are simplified but the haystack is not, so pass text that already is, such as PdfText's.
// In "a b a" the needles a, a, c, b give 0, 4, -1, -1: b is there, but the search ended at c.
std::vector<qsizetype> FindInOrder(const QString& haystack, const QStringList& needles) {
    std::vector<qsizetype> found;
    qsizetype from = 0;
    for (const QString& needle : needles) {
        // The guard is needed because indexOf reads a negative start as counted from the end.
        const qsizetype at = from < 0 ? -1 : haystack.indexOf(Simplified(needle), from);
        found.push_back(at);
        from = at < 0 ? -1 : at + Simplified(needle).size();
    }
    return found;
}

}  // namespace print_test

int main(int argc, char** argv) {
    // Widgets and printing without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // On Unix, creating the application switches the C library to the user's locale, so this has
    // to come after it.
    std::setlocale(LC_ALL, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
