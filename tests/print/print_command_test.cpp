// The print command on the offscreen platform: what the dialog sees, what is left afterwards,
// and the printed PDF read back with poppler-utils.
#include <gtest/gtest.h>

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "print_support.h"

using namespace print_test;

namespace {

// A line of spaces leaves no text in the PDF to look for, so it is dropped from the expected
// lines. The lines that stay keep their own spaces.
QStringList NonEmpty(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) out << line;
    return out;
}

// The tests also call this after the command has run, so the report must come out the same from
// the state the command leaves behind.
QStringList ReportLinesOf(const calc::ComputeState& state) {
    return ToQt(calc::ReportLines(state, Footer(), kSeparator));
}

// What is left after the command, printed or not: area empty, shown, its font back; Button2 and
// Label13 hidden.
void ExpectRestored(Window& window, const QFont& fontBefore) {
    EXPECT_TRUE(window.area->lines().isEmpty()) << window.area->lines().join('|').toStdString();
    EXPECT_TRUE(window.area->document()->isEmpty());
    EXPECT_TRUE(window.area->isVisible());
    EXPECT_EQ(window.area->font(), fontBefore);
    // A font set in pixels has a point size of -1, so this also holds for the start font of 11
    // pixels.
    EXPECT_EQ(window.area->fontPointSize(), fontBefore.pointSize());
    // The document has a default font of its own besides the widget's. Qt gives -1 for the unit a
    // font was not set in, so checking both sizes shows that the unit came back as well as the
    // number.
    EXPECT_EQ(window.area->document()->defaultFont().pixelSize(), fontBefore.pixelSize());
    EXPECT_EQ(window.area->document()->defaultFont().pointSize(), fontBefore.pointSize());
    EXPECT_FALSE(window.printButton->isVisible());
    EXPECT_FALSE(window.totalLabel->isVisible());
}

// Setting the pixel size makes pointSize() return -1, a case that a restore working in points
// alone would lose.
QFont FontInPixels(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

QFont FontInPoints(int points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The steps around the dialog

TEST(PrintCommand, DialogSeesTheHiddenReportAt14PointsAndCancelPrintsNothing) {
    // One font in pixels, one smaller than the report's 14 points and one larger, so that the
    // restore is tried from both units and both directions.
    const std::vector<QFont> startFonts = {FontInPixels(11), FontInPoints(8), FontInPoints(20)};
    for (const QFont& startFont : startFonts) {
        SCOPED_TRACE(startFont.toString().toStdString());
        calc::ComputeState state = ComputedState();
        Window window(state);
        window.area->setFont(startFont);
        // Copied now, because the command leaves the area empty.
        const QStringList table = window.area->lines();
        ASSERT_FALSE(table.isEmpty());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
        // What the dialog sees has to be recorded during the call, since the command has put
        // everything back by the time it returns. The checks on it follow after the command.
        struct Seen {
            bool areaVisible, buttonVisible, labelVisible;
            int points;
            QStringList lines;
        } seen{};
        ScriptedDialog dialog([&](QPrinter& printer) {
            seen = {window.area->isVisible(), window.printButton->isVisible(), window.totalLabel->isVisible(),
                    window.area->fontPointSize(), window.area->lines()};
            // The printer is pointed at the PDF file although the user cancels. If the command
            // printed all the same, the file would exist and the check below would fail.
            IntoPdfFile(pdf)(printer);
            return false;  // the user cancels
        });

        RunPrintCommand(window.Targets(), state, Footer(), kSeparator, dialog);

        EXPECT_EQ(dialog.calls, 1);
        EXPECT_EQ(dialog.parentSeen, &window.form);
        EXPECT_FALSE(seen.areaVisible);
        EXPECT_FALSE(seen.buttonVisible);
        EXPECT_FALSE(seen.labelVisible);
        EXPECT_EQ(seen.points, kReportPointSize);
        // While hidden, the area holds the table followed directly by the report lines.
        EXPECT_EQ(seen.lines, table + ReportLinesOf(state));
        EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled dialog printed";
        ExpectRestored(window, startFont);
    }
}

TEST(PrintCommand, PrintSystemFailureStillRestoresTheAreaAndIsRethrown) {
    QTemporaryDir dir;
    // The first case fails inside the dialog, before anything can be printed. The second names a
    // folder that was never created, so the PDF file cannot be opened.
    const std::map<std::string, std::function<bool(QPrinter&)>> failures = {
        {"dialog fails", [](QPrinter&) -> bool { throw PrintSystemError("There is no default printer"); }},
        {"PDF file cannot be written", IntoPdfFile(dir.filePath(QStringLiteral("missing/dir/report.pdf")))},
    };
    for (const auto& [name, act] : failures) {
        SCOPED_TRACE(name);
        calc::ComputeState state = ComputedState();
        Window window(state);
        const QFont startFont = window.area->font();
        ScriptedDialog dialog(act);

        // Stays empty when nothing is thrown, which the check after the catch turns into a
        // failure. An exception of another type is not caught here and fails the test by itself.
        std::string message;
        try {
            RunPrintCommand(window.Targets(), state, Footer(), kSeparator, dialog);
        } catch (const PrintSystemError& error) {
            message = error.what();
        }

        EXPECT_FALSE(message.empty()) << "no PrintSystemError";
        // Only this text is set by the test itself, so only here can it be compared, to show that
        // the error arrives unchanged.
        if (name == "dialog fails") {
            EXPECT_EQ(message, "There is no default printer");
        }
        ExpectRestored(window, startFont);
        // The state says what the window shows, so the window can show the state.
        EXPECT_TRUE(state.result.lines.empty());
        EXPECT_FALSE(state.total.shown);
        EXPECT_FALSE(state.printButtonShown);
    }
}

// ---------------------------------------------------------------------------------------------
// The job's document name

TEST(JobDocumentName, LineBreaksBecomeOneSpaceAndTheNameIsCutAtACharacter) {
    // The limit counts UTF-8 bytes, 255 of them. Paddings of 254 down to 251 leave room for 1 to 4
    // bytes, so that a character of 2, 3 or 4 bytes either just fits or misses by one.
    const QString x254 = QString(254, QLatin1Char('x'));
    const QString x253 = QString(253, QLatin1Char('x'));
    const QString x252 = QString(252, QLatin1Char('x'));
    const QString x251 = QString(251, QLatin1Char('x'));
    const QString e = QString::fromUtf8("é");    // 2 bytes
    const QString euro = QString::fromUtf8("€"); // 3 bytes
    const QString face = QString::fromUtf8("😀");  // 4 bytes, two UTF-16 units
    // Each break gives one space, \r\n counting as one break, so two in a row give two spaces.
    // Breaks are replaced before the cut: 254 x plus \r\n make 255 bytes, and yz is dropped. A
    // character that does not fit goes whole: 252 + 3 = 255 keeps the euro sign, 253 + 3 = 256
    // drops it. Of 200 é 127 remain, 254 bytes, as one more would make 256.
    const struct {
        QString text, name;
    } cases[] = {
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a b ")},
        {QStringLiteral("a\nb\rc\r\n\r\nd"), QStringLiteral("a b c  d")},
        {QStringLiteral("   2000,0mm\r\n"), QStringLiteral("   2000,0mm ")},
        {QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {x254 + QStringLiteral("\r\nyz"), x254 + QStringLiteral(" ")},
        {x253 + e + QStringLiteral("z"), x253 + e},
        {x254 + e, x254},
        {x253 + euro, x253},
        {x252 + euro, x252 + euro},
        {x252 + face, x252},
        {x251 + face, x251 + face},
        {QString(200, e.front()), QString(127, e.front())},
    };
    for (const auto& c : cases) {
        const QString name = JobDocumentName(c.text);
        EXPECT_EQ(name, c.name) << c.text.toStdString();
        EXPECT_LE(name.toUtf8().size(), kMaxJobNameBytes);
        // A name cut inside a character, or between the two UTF-16 units of the face, would come
        // back from UTF-8 with replacement characters and differ.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
    }
}

TEST(JobDocumentName, OfAComputedReportIsItsFirstWordsOnOneLine) {
    calc::ComputeState state = ComputedState();
    Window window(state);
    // The area already shows the table, so appending the report gives the same text the command
    // has there when it prints.
    for (const QString& line : ReportLinesOf(state)) window.area->appendLine(line);
    const QString name = JobDocumentName(window.area->wholeText());
    EXPECT_FALSE(name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')));
    EXPECT_LE(name.toUtf8().size(), kMaxJobNameBytes);
    // The text is longer than the limit, and a character has at most 4 bytes, so dropping the
    // first one that does not fit leaves at most 3 bytes unused.
    EXPECT_GE(name.toUtf8().size(), kMaxJobNameBytes - 3);
    // The break after the first line has become the single space.
    EXPECT_TRUE(name.startsWith(window.area->lines().front() + QLatin1Char(' ')));
}

// ---------------------------------------------------------------------------------------------
// Printed into a PDF file and read back

TEST(PrintIntoPdf, HoldsTheTableAndTheTenReportLinesInOrderOnePageOnce) {
    for (const calc::Shape shape : calc::kShapeTestOrder) {
        SCOPED_TRACE(calc::ShapeName(shape));
        calc::ComputeState state = ComputedState(shape);
        Window window(state);
        // Taken before the command empties the area, and used below for both the expected text and
        // the title.
        const QStringList table = window.area->lines();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ScriptedDialog dialog([&](QPrinter& printer) {
            printer.setCopyCount(3);  // copies are the printer's business, not the document's
            return IntoPdfFile(pdf)(printer);
        });

        RunPrintCommand(window.Targets(), state, Footer(), kSeparator, dialog);

        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = PdfText(pdf);
        const QStringList expected = NonEmpty(table + ReportLinesOf(state));
        // One position for each expected line, negative where the line was not found after the
        // ones before it.
        const std::vector<qsizetype> at = FindInOrder(text, expected);
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_GE(at[i], 0) << "missing or out of order: " << expected[qsizetype(i)].toStdString()
                                << "\nin: " << text.toStdString();
        // With three copies asked for, a document that repeated itself would hold this heading
        // three times.
        EXPECT_EQ(text.count(QStringLiteral("Provedení tvaru")), 1);
        EXPECT_EQ(PdfPageCount(pdf), 1);
        // The title is the job's document name, which begins with the first line of the table.
        EXPECT_TRUE(Simplified(PdfTitle(pdf)).startsWith(Simplified(table.front())))
            << PdfTitle(pdf).toStdString();
        // The test sets no font, so this is the one the window starts with.
        ExpectRestored(window, FontInPixels(11));
    }
}

TEST(PrintIntoPdf, FillsThePrintableAreaWithCentredLinesAt14PointsInTheAreasTypeface) {
    // The page set up in the dialog: its printable area is the whole room, no margins added.
    const struct {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QMarginsF margins;  // left, top, right, bottom in points
    } setups[] = {
        {"A4 portrait, Qt's margins", QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}},
        {"A5 landscape, wide left margin", QPageSize::A5, QPageLayout::Landscape, {90, 15, 10, 5}},
    };
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.name);
        calc::ComputeState state = ComputedState();
        Window window(state);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ScriptedDialog dialog([&](QPrinter& printer) {
            // The page layout is set after IntoPdfFile, so that it is the last word on the page
            // before the command prints.
            IntoPdfFile(pdf)(printer);
            printer.setPageLayout(QPageLayout(QPageSize(setup.size), setup.orientation, setup.margins,
                                              QPageLayout::Point));
            return true;
        });

        RunPrintCommand(window.Targets(), state, Footer(), kSeparator, dialog);

        ASSERT_EQ(PdfPageCount(pdf), 1);
        const std::vector<PdfWord> words = PdfWords(pdf);
        ASSERT_FALSE(words.empty());
        // QPageSize gives sizes in portrait, so a landscape page is as wide as the portrait one is
        // high: 595 points for A5.
        const QSizeF portrait = QPageSize(setup.size).size(QPageSize::Point);
        const double paperWidth =
            setup.orientation == QPageLayout::Landscape ? portrait.height() : portrait.width();
        // Half a point allows for page sizes rounded to whole points.
        EXPECT_NEAR(words.front().pageWidth, paperWidth, 0.5);

        // Words of one printed line share their top.
        struct Line {
            // The first word met on the line decides later whether it is a table row; left and
            // right grow to the outer edges of all its words.
            QString firstWord;
            double left, right;
        };
        // A whole number as the key lets tops that differ only in the last digits fall together:
        // 72.34 becomes 7234.
        std::map<long, Line> printedLines;  // by top, in 1/100 pt
        double firstTop = 1e9;
        for (const PdfWord& word : words) {
            const double height = word.yMax - word.yMin;
            // Ascent plus descent of a 14-point Arial-like face: about 1.1 times the size.
            EXPECT_GT(height, 14.0) << word.text.toStdString();
            EXPECT_LT(height, 17.5) << word.text.toStdString();
            firstTop = std::min(firstTop, word.yMin);
            const long top = std::lround(word.yMin * 100);
            // The first word with a given top opens the line. Later ones only widen it and leave
            // firstWord alone.
            auto [it, fresh] = printedLines.try_emplace(top, Line{word.text, word.xMin, word.xMax});
            if (!fresh)
                it->second = {it->second.firstWord, std::min(it->second.left, word.xMin),
                              std::max(it->second.right, word.xMax)};
        }
        // Makes 21 different tops. A line that wrapped would add one, and a lost line or two
        // printed on each other would take one away.
        EXPECT_EQ(printedLines.size(), std::size_t(1 + 11 + 9));  // header, 11 rows, report lines with text
        // Together with the next check this puts the first line right at the top margin, between
        // 14 and 19 points for the A5 page. A margin added by the command would push it lower.
        EXPECT_GE(firstTop, setup.margins.top() - 1);
        EXPECT_LE(firstTop, setup.margins.top() + 4);

        // Rows begin with spaces, which move their visible middle; every other line is centred
        // in the printable width.
        static const QRegularExpression rowStart(QStringLiteral("^[0-9]+\\.$"));
        // For A5 landscape this is (90 + 595 - 10) / 2 = 337.5, while the middle of the paper is
        // 297.5, so lines centred on the paper instead of the printable area fail.
        const double middle = (setup.margins.left() + paperWidth - setup.margins.right()) / 2;
        int centred = 0;
        for (const auto& [top, line] : printedLines) {
            if (rowStart.match(line.firstWord).hasMatch()) continue;
            ++centred;
            EXPECT_NEAR((line.left + line.right) / 2, middle, 1.0) << line.firstWord.toStdString();
        }
        // The header and nine report lines. Without this count, a pattern that matched too many
        // lines would skip their checks unnoticed.
        EXPECT_EQ(centred, 1 + 9);

        const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
        // Arial may be missing and replaced by the system, so the PDF is searched for the family
        // Qt really uses. Spaces are removed because font names in a PDF are written without them.
        const QString family = QFontInfo(QFont(QStringLiteral("Arial"))).family().remove(QLatin1Char(' '));
        EXPECT_TRUE(fonts.contains(family, Qt::CaseInsensitive))
            << family.toStdString() << "\n" << fonts.toStdString();
    }
}

TEST(PrintIntoPdf, AReportLongerThanAPageContinuesOnTheNextPageOfTheSameFile) {
    calc::ComputeState state = ComputedState();
    Window window(state);
    QStringList lines;
    for (int i = 1; i <= 90; ++i) lines << QStringLiteral("řádek %1 konec").arg(i);
    // Replaces the table, so the printed text is these 90 lines followed by the report.
    window.area->setLines(lines);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ScriptedDialog dialog(IntoPdfFile(pdf));

    RunPrintCommand(window.Targets(), state, Footer(), kSeparator, dialog);

    const int pages = PdfPageCount(pdf);
    // The pages after the first are read next, so there is no point in going on without a second
    // one.
    ASSERT_GE(pages, 2);
    // A hundred lines of about 16 points take some 1600 points, around two A4 heights of 842. More
    // than three pages would mean pages broken far too early.
    EXPECT_LE(pages, 3);
    EXPECT_TRUE(PdfText(pdf, 1).startsWith(QStringLiteral("řádek 1 konec")));
    // The next page has to go on with the text, not print the same beginning again.
    EXPECT_FALSE(PdfText(pdf, 2).contains(QStringLiteral("řádek 1 konec")));
    // The web address is the last text of the report, so nothing is lost at the end of the last
    // page.
    EXPECT_TRUE(PdfText(pdf, pages).endsWith(QString::fromStdString(Footer().webAddress)));

    // Every line once, in order, none cut by the page edge.
    const QString text = PdfText(pdf);
    const QStringList expected = lines + NonEmpty(ReportLinesOf(state));
    const std::vector<qsizetype> at = FindInOrder(text, expected);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_GE(at[i], 0) << expected[qsizetype(i)].toStdString();
    // A line repeated on both sides of a page break would still be found in order, so the number
    // of times it occurs is checked as well.
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(text.count(QStringLiteral("řádek %1 konec").arg(i)), 1) << i;
    // A page gets an entry only once a word is found on it, so a size equal to the page count
    // means that no page is blank.
    std::map<int, int> wordsPerPage;
    for (const PdfWord& word : PdfWords(pdf)) {
        ++wordsPerPage[word.page];
        // No word may begin above the upper edge of its page.
        EXPECT_GE(word.yMin, 0.0);
    }
    EXPECT_EQ(int(wordsPerPage.size()), pages);
}

// ---------------------------------------------------------------------------------------------
// The real dialog, answered by a timer

TEST(QtPrintDialogStep, IsModalOffersAllPagesOnlyAndPrintingIntoAPdfFile) {
    // Everything is checked for both answers, as what the dialog offers must not depend on how it
    // is closed.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        QWidget parent;
        parent.show();
        QPrinter printer(QPrinter::HighResolution);
        QAbstractPrintDialog::PrintDialogOptions options;
        bool modal = false, allPages = false, pdfEntry = false, found = false;
        QStringList pageChoices;
        // execute blocks until the dialog is closed, so the timer is set first and fires inside
        // the dialog's own event loop. The lambda only records what it sees and closes the dialog;
        // the checks follow once execute has returned, while the captured locals are still alive.
        QTimer::singleShot(0, [&] {
            // Null when no modal window is open or when it is not a QPrintDialog. found then stays
            // false and the test reports it.
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            found = true;
            options = dialog->options();
            // Being modal is not enough: the dialog must also belong to the window passed to
            // execute.
            modal = dialog->isModal() && dialog->parentWidget() == &parent;
            allPages = dialog->printRange() == QAbstractPrintDialog::AllPages;
            for (QComboBox* box : dialog->findChildren<QComboBox*>())
                for (int i = 0; i < box->count(); ++i)
                    if (box->itemText(i).contains(QStringLiteral("PDF"))) pdfEntry = true;
            // Open the options, as a user would, and look for anything that picks pages.
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->text().contains(QStringLiteral("Options"))) button->click();
            // The search comes after the click, so it also covers widgets that only appear with
            // the options open.
            for (QWidget* widget : dialog->findChildren<QWidget*>()) {
                // The dialog may own controls that it keeps hidden. They offer the user nothing
                // and do not count.
                if (!widget->isVisibleTo(dialog)) continue;
                QString text;
                if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
                else if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
                else if (auto* group = qobject_cast<QGroupBox*>(widget)) text = group->title();
                // Qt marks the shortcut letter with an ampersand, and a text like "Pa&ge" would
                // otherwise slip past the search.
                text.remove(QLatin1Char('&'));
                if (text.contains(QStringLiteral("page"), Qt::CaseInsensitive) ||
                    text.contains(QStringLiteral("range"), Qt::CaseInsensitive))
                    pageChoices.append(text);
            }
            // Either call ends the dialog's event loop and lets execute return.
            if (confirm) dialog->accept();
            else dialog->reject();
        });

        const bool result = MakeQtPrintDialogStep()->execute(printer, &parent);

        // Comes first and ends the test, because without the dialog the values below are only
        // their initial ones.
        ASSERT_TRUE(found) << "no modal print dialog";
        EXPECT_EQ(result, confirm);
        EXPECT_TRUE(modal);
        EXPECT_TRUE(allPages);
        EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintToFile));
        // The option flags are checked here and the visible texts through pageChoices, so a page
        // choice shown in spite of its flag is found too.
        EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintSelection));
        EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
        EXPECT_TRUE(pdfEntry) << "no entry that prints into a PDF file";
        EXPECT_TRUE(pageChoices.isEmpty()) << "offers: " << pageChoices.join(QStringLiteral(", ")).toStdString();
    }
}
