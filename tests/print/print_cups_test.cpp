// A computed report through a real CUPS queue named "PDF" (cups-pdf), end to end: one job
// completed, one PDF arrived, its title the report's first words. Skipped where CUPS cannot run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <iostream>
#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include "print_support.h"

using namespace print_test;

namespace {

const QString kQueue = QStringLiteral("PDF");

bool Succeeds(const QString& program, const QStringList& arguments, int timeoutMs = 30000) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool QueueReady() {
    return Succeeds(QStringLiteral("lpstat"), {QStringLiteral("-r")}) &&
           Succeeds(QStringLiteral("lpstat"), {QStringLiteral("-p"), kQueue});
}

// Uses a running CUPS with the queue, or sets one up when allowed to (as root, no password).
QString PrepareQueue() {
    if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) return QStringLiteral("lpstat not found");
    if (QueueReady()) return {};
    if (geteuid() != 0) return QStringLiteral("the PDF queue is missing and setting it up needs root");
    QProcess setup;
    setup.start(QStringLiteral("bash"), {QStringLiteral(BRANKY_CUPS_SETUP_SCRIPT)});
    setup.waitForFinished(60000);
    if (QueueReady()) return {};
    return QStringLiteral("CUPS could not be started: ") + QString::fromUtf8(setup.readAllStandardError()).trimmed();
}

QSet<QString> CompletedJobs() {
    QSet<QString> jobs;
    const QString listing = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                            QStringLiteral("-o"), kQueue});
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        jobs.insert(line.section(QLatin1Char(' '), 0, 0));
    return jobs;
}

// Where cups-pdf writes this user's files: its "Out" setting with ${HOME} and ${USER} filled
// in, and its directory for anonymous jobs, which it uses for users it does not know.
QStringList PdfDirectories() {
    const passwd* user = getpwuid(geteuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QString anonymous = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly)) {
        static const QRegularExpression setting(QStringLiteral("^(Out|AnonDirName)\\s+(\\S.*)$"));
        for (const QString& line : QString::fromUtf8(config.readAll()).split(QLatin1Char('\n'))) {
            const auto match = setting.match(line.trimmed());
            if (!match.hasMatch()) continue;
            (match.captured(1) == QStringLiteral("Out") ? out : anonymous) = match.captured(2).trimmed();
        }
    }
    out.replace(QStringLiteral("${HOME}"), home).replace(QStringLiteral("${USER}"), name);
    return {out, anonymous};
}

QSet<QString> PdfFiles(const QStringList& directories) {
    QSet<QString> files;
    for (const QString& directory : directories) {
        QDirIterator it(directory, {QStringLiteral("*.pdf")}, QDir::Files);
        while (it.hasNext()) files.insert(it.next());
    }
    return files;
}

// The job's name as the scheduler holds it, asked over IPP as the job's owner (others are
// shown it blanked); empty when ipptool is missing.
QString JobName(const QString& job) {
    if (QStandardPaths::findExecutable(QStringLiteral("ipptool")).isEmpty()) return {};
    QTemporaryDir dir;
    QFile request(dir.filePath(QStringLiteral("job-name.test")));
    if (!request.open(QIODevice::WriteOnly)) return {};
    request.write(R"({
  NAME "job name"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR language attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job
  ATTR name requesting-user-name $user
  ATTR keyword requested-attributes job-name
  STATUS successful-ok
  DISPLAY job-name
}
)");
    request.close();
    const passwd* user = getpwuid(geteuid());
    const QString reply = RunTool(
        QStringLiteral("ipptool"),
        {QStringLiteral("-t"), QStringLiteral("-d"), QStringLiteral("job=") + job.section(QLatin1Char('-'), -1),
         QStringLiteral("-d"), QStringLiteral("user=") + QString::fromLocal8Bit(user ? user->pw_name : "root"),
         QStringLiteral("ipp://localhost/printers/") + kQueue, request.fileName()});
    static const QRegularExpression nameLine(QStringLiteral("^\\s*job-name \\([^)]*\\) = (.*)$"),
                                             QRegularExpression::MultilineOption);
    return nameLine.match(reply).captured(1);
}

QString AsciiOnly(const QString& text) {
    QString ascii;
    for (const QChar c : text)
        if (c.unicode() < 0x80) ascii += c;
    return ascii;
}

}  // namespace

TEST(PrintThroughCups, AComputedReportArrivesAsOneCompletedJobTitledWithItsFirstWords) {
    const QString unavailable = PrepareQueue();
    if (!unavailable.isEmpty()) GTEST_SKIP() << "CUPS unavailable, not tested: " << unavailable.toStdString();

    for (const bool throughQtDialog : {false, true}) {
        SCOPED_TRACE(throughQtDialog ? "the print dialog, queue picked by a timer" : "a dialog step naming the queue");
        calc::ComputeState state = ComputedState();
        Window window(state);
        const QString firstLine = window.area->lines().front();
        const QString wholeText = (window.area->lines() + ToQt(calc::ReportLines(state, Footer(), kSeparator)))
                                      .join(QStringLiteral("\r\n")) +
                                  QStringLiteral("\r\n");
        const QStringList directories = PdfDirectories();
        const QSet<QString> jobsBefore = CompletedJobs();
        const QSet<QString> filesBefore = PdfFiles(directories);

        std::unique_ptr<PrintDialogStep> dialog;
        bool picked = false;
        if (throughQtDialog) {
            dialog = MakeQtPrintDialogStep();
            // What a user does: choose the queue in the printer list and confirm.
            QTimer::singleShot(0, [&picked] {
                auto* printDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!printDialog) return;
                for (QComboBox* box : printDialog->findChildren<QComboBox*>()) {
                    const int index = box->findText(kQueue);
                    if (index < 0) continue;
                    box->setCurrentIndex(index);
                    picked = true;
                    break;
                }
                if (picked) printDialog->accept();
                else printDialog->reject();
            });
        } else {
            dialog = std::make_unique<ScriptedDialog>([&picked](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::NativeFormat);
                printer.setPrinterName(kQueue);
                picked = true;
                return true;
            });
        }
        RunPrintCommand(window.Targets(), state, Footer(), kSeparator, *dialog);
        ASSERT_TRUE(picked) << "the queue could not be chosen";

        QSet<QString> newJobs, newFiles;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            newJobs = CompletedJobs() - jobsBefore;
            newFiles = PdfFiles(directories) - filesBefore;
            if (!newJobs.isEmpty() && !newFiles.isEmpty()) break;
            QThread::msleep(250);
        }
        ASSERT_EQ(newJobs.size(), 1) << "completed jobs: " << QStringList(newJobs.values()).join(' ').toStdString();
        ASSERT_EQ(newFiles.size(), 1) << "looked in " << directories.join(' ').toStdString();
        const QString pdf = *newFiles.begin();

        if (QStandardPaths::findExecutable(QStringLiteral("ipptool")).isEmpty())
            std::cout << "ipptool (cups-ipp-utils) missing: the job's name in the queue is not checked\n";
        else
            EXPECT_EQ(JobName(*newJobs.begin()), JobDocumentName(wholeText));

        const QString title = PdfTitle(pdf);
        EXPECT_FALSE(title.contains(QStringLiteral("Untitled"), Qt::CaseInsensitive)) << title.toStdString();
        EXPECT_FALSE(QFileInfo(pdf).fileName().contains(QStringLiteral("untitled"), Qt::CaseInsensitive));
        // cups-pdf stores the UTF-8 job name as if it were PDFDocEncoding, so Czech letters come
        // back garbled, each as other non-ASCII characters: compare what is left of the ASCII.
        const QString expected = Simplified(AsciiOnly(firstLine)).left(20);
        EXPECT_GE(expected.size(), 15);
        EXPECT_TRUE(Simplified(AsciiOnly(title)).remove(QLatin1Char('(')).startsWith(expected))
            << "title: " << title.toStdString() << "\nexpected to start with: " << expected.toStdString();
        // Its fonts come back without their character maps, so the text is not compared here.
        EXPECT_EQ(PdfPageCount(pdf), 1);

        QFile::remove(pdf);
    }
}

namespace {

// Sets the queue to refuse jobs for the life of the object; accepting them again afterwards.
class RefusingQueue {
public:
    RefusingQueue() {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        refusing_ = !tool.isEmpty() && Succeeds(tool, {kQueue});
    }
    ~RefusingQueue() {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("cupsaccept"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (!tool.isEmpty()) Succeeds(tool, {kQueue});
    }
    bool refusing() const { return refusing_; }

private:
    bool refusing_ = false;
};

// Points this thread's CUPS requests at a port where no scheduler answers, once the printer
// has been chosen; the default server again afterwards.
class UnreachableScheduler {
public:
    ~UnreachableScheduler() { cupsSetServer(nullptr); }
    static void cutOff() { cupsSetServer("127.0.0.1:9"); }
};

std::unique_ptr<PrintDialogStep> ChooseQueue(const std::function<void()>& afterChoosing = [] {}) {
    return std::make_unique<ScriptedDialog>([afterChoosing](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(kQueue);
        afterChoosing();
        return true;
    });
}

// The command's failure as the window would show it; empty when it did not fail.
QString PrintFailure(Window& window, calc::ComputeState state, PrintDialogStep& dialog) {
    try {
        RunPrintCommand(window.Targets(), state, Footer(), kSeparator, dialog);
    } catch (const PrintSystemError& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

}  // namespace

// A job the print system does not take is a failure with the print system's own reason, and
// the area still comes back empty and shown. A queue that is only paused holds the job: no failure.
TEST(PrintThroughCups, AJobThePrintSystemDoesNotTakeFailsWithItsOwnReason) {
    const QString unavailable = PrepareQueue();
    if (!unavailable.isEmpty()) GTEST_SKIP() << "CUPS unavailable, not tested: " << unavailable.toStdString();
    calc::ComputeState state = ComputedState();

    {
        SCOPED_TRACE("the queue refuses jobs (cupsreject)");
        RefusingQueue refusing;
        ASSERT_TRUE(refusing.refusing()) << "cupsreject " << kQueue.toStdString() << " failed";
        Window window(state);
        const QSet<QString> jobsBefore = CompletedJobs();
        auto dialog = ChooseQueue();
        const QString failure = PrintFailure(window, state, *dialog);
        EXPECT_TRUE(failure.contains(QStringLiteral("not accepting jobs"), Qt::CaseInsensitive)) << failure.toStdString();
        EXPECT_FALSE(failure.endsWith(QLatin1Char('.'))) << "the error box adds the full stop: " << failure.toStdString();
        EXPECT_TRUE(window.area->isVisibleTo(&window.form));
        EXPECT_TRUE(window.area->lines().isEmpty());
        EXPECT_EQ(CompletedJobs(), jobsBefore);
    }
    {
        SCOPED_TRACE("the scheduler cannot be reached once the printer is chosen");
        UnreachableScheduler unreachable;
        Window window(state);
        auto dialog = ChooseQueue(&UnreachableScheduler::cutOff);
        const QString failure = PrintFailure(window, state, *dialog);
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_TRUE(window.area->lines().isEmpty());
    }
    {
        SCOPED_TRACE("a paused queue holds the job, which is no failure");
        const QString disable = QStandardPaths::findExecutable(QStringLiteral("cupsdisable"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        const QString enable = QStandardPaths::findExecutable(QStringLiteral("cupsenable"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        ASSERT_FALSE(disable.isEmpty() || enable.isEmpty());
        ASSERT_TRUE(Succeeds(disable, {kQueue}));
        Window window(state);
        auto dialog = ChooseQueue();
        const QString failure = PrintFailure(window, state, *dialog);
        // Drop the held job so it does not print into a later test's count.
        Succeeds(QStringLiteral("cancel"), {QStringLiteral("-a"), kQueue});
        Succeeds(enable, {kQueue});
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}
