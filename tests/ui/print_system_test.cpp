// Prints through a real print system: a scheduler of the test's own (cupsd on a private configuration in a
// temporary folder, reached through its own socket) with two queues that throw their jobs away, one the
// system's default. A print the system does not take, or does not answer for, gives the failed-print
// message within seconds and leaves the next print working, the first print of a session from every
// window that prints included; a print into a PDF file needs no print system; a chosen printer that has
// gone is never replaced by the default when printing, but the next print dialog offers the default.
// Skipped where the scheduler cannot be started (not root, CUPS not installed). A print system that takes
// no connection is a socket of the test's own on the loopback address, which runs anywhere.
#include "accuracy_fixture.h"

#include "core/shared_messages.h"
#include "output/page_plan.h"
#include "output/page_print.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_printing.h"
#include "support/scripted_platform.h"
#include "tools/tool_print.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ui_test {
namespace {

constexpr int commandMs = 5000;

// The print system this process asks (CUPS_SERVER, read by Qt's print support and libcups alike), put
// back as it was when the object goes.
class PrintServerChoice {
public:
    void pointAt(const QByteArray& server)
    {
        if (!set_) {
            set_ = true;
            had_ = qEnvironmentVariableIsSet("CUPS_SERVER");
            previous_ = qgetenv("CUPS_SERVER");
        }
        qputenv("CUPS_SERVER", server);
        cupsSetServer(server.constData());
    }
    ~PrintServerChoice()
    {
        if (!set_) return;
        if (had_)
            qputenv("CUPS_SERVER", previous_);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

private:
    bool set_ = false;
    bool had_ = false;
    QByteArray previous_;
};

// A cupsd of the test's own, stopped with the object. Every command and wait is bounded.
class PrivatePrintSystem {
public:
    // Empty when the scheduler runs; else why it cannot.
    QString start()
    {
        if (::geteuid() != 0) return "the private scheduler needs root";
        cupsd_ = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"});
        if (cupsd_.isEmpty()) return "cupsd is not installed";
        for (const char* tool : {"lpadmin", "lpstat", "cupsreject", "cupsaccept"})
            if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"}).isEmpty())
                return QString(tool) + " is not installed";
        // a short path: a socket's name has room for about a hundred bytes
        dir_ = std::make_unique<QTemporaryDir>("/tmp/tolv-cups-XXXXXX");
        if (!dir_->isValid()) return "no temporary folder";
        const QString d = dir_->path();
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
            if (!QDir(d).mkpath(sub)) return "no scheduler folders";
        socket_ = d + "/sock";
        write(d + "/cupsd.conf", "Listen " + socket_ +
                                     "\nBrowsing No\nWebInterface No\nLogLevel warn\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        write(d + "/cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                          "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nErrorLog " + d +
                                          "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                                          "/log/page_log\nPrintcap " + d + "/printcap\nFileDevice Yes\n");
        return resume();
    }

    // Starts (again) the scheduler on the configuration start() wrote.
    QString resume()
    {
        const QString d = dir_->path();
        process_ = std::make_unique<QProcess>();
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_->start(cupsd_, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!process_->waitForStarted(commandMs)) return "cupsd did not start";
        QElapsedTimer waited;
        waited.start();
        // lpstat -r succeeds either way; only its answer tells
        QString answer;
        while (!run("lpstat", {"-r"}, &answer) || !answer.startsWith("scheduler is running")) {
            if (waited.elapsed() > commandMs || process_->state() != QProcess::Running) {
                stop();
                return "cupsd did not answer";
            }
            QThread::msleep(50);
        }
        // this process's print support, Qt's included, asks the private scheduler
        server_.pointAt(socket_.toLocal8Bit());
        return {};
    }

    // The scheduler's process, 0 when it does not run.
    qint64 pid() const { return process_ && process_->state() == QProcess::Running ? process_->processId() : 0; }

    // Stops the scheduler (the queues stay in its configuration).
    void stop()
    {
        if (process_ && process_->state() != QProcess::NotRunning) {
            process_->terminate();
            if (!process_->waitForFinished(commandMs)) {
                process_->kill();
                process_->waitForFinished(commandMs);
            }
        }
        process_.reset();
    }

    ~PrivatePrintSystem() { stop(); }

    // Runs a CUPS command on this scheduler; true when it succeeded.
    bool run(const QString& tool, const QStringList& args, QString* out = nullptr) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", socket_);
        p.setProcessEnvironment(env);
        p.start(QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"}), args);
        if (!p.waitForFinished(commandMs)) {
            p.kill();
            p.waitForFinished(commandMs);
            return false;
        }
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // A queue that takes jobs and throws them away.
    bool addQueue(const QString& name) const { return run("lpadmin", {"-p", name, "-E", "-v", "file:/dev/null"}); }

    // The jobs of every queue, finished or not, one line each ("queue-id user size date").
    QStringList jobs() const
    {
        QString out;
        run("lpstat", {"-W", "all", "-o"}, &out);
        return out.split('\n', Qt::SkipEmptyParts);
    }

    // The jobs that are not in `before` (the jobs of a removed queue are gone from both).
    QStringList jobsSince(const QStringList& before) const
    {
        QStringList fresh = jobs();
        for (const QString& job : before) fresh.removeOne(job);
        return fresh;
    }

private:
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }

    QString cupsd_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;
    std::unique_ptr<QProcess> process_;
    PrintServerChoice server_;
};

// The scheduler frozen (SIGSTOP) for the object's life: it keeps its socket and takes connections, but
// answers nothing. It is woken (SIGCONT) when the object goes, and at the latest after `wakeAfterMs`, so
// that a print that waits for it cannot hold the test longer than that.
class FrozenScheduler {
public:
    FrozenScheduler(qint64 pid, int wakeAfterMs) : pid_(static_cast<pid_t>(pid))
    {
        if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) return;
        frozen_ = true;
        watchdog_ = std::thread([this, wakeAfterMs] {
            std::unique_lock<std::mutex> lock(mutex_);
            woken_.wait_for(lock, std::chrono::milliseconds(wakeAfterMs), [this] { return done_; });
            ::kill(pid_, SIGCONT);
        });
    }
    ~FrozenScheduler()
    {
        if (!frozen_) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        watchdog_.join();
    }
    FrozenScheduler(const FrozenScheduler&) = delete;
    FrozenScheduler& operator=(const FrozenScheduler&) = delete;

    bool frozen() const { return frozen_; }

private:
    pid_t pid_;
    bool frozen_ = false;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread watchdog_;
};

// Every print-setup dialog that shows: counted, with how long after `took` started it showed and how many
// printers its list offered, and cancelled, or confirmed on the printer "tolv_chosen".
class PrintDialogWatcher {
public:
    PrintDialogWatcher()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            ++shown;
            shownAfterMs = took.elapsed();
            auto* printers = box->findChild<QComboBox*>("printers");
            offered = printers ? printers->count() : 0;
            if (!confirm) {
                box->reject();
                return;
            }
            const int chosen = printers ? printers->findText("tolv_chosen") : -1;
            EXPECT_GE(chosen, 0) << "the chosen printer in the dialog's list";
            if (chosen >= 0) printers->setCurrentIndex(chosen);
            box->accept();
        });
        timer_.start();
    }

    // The next print: nothing shown yet, the clock started.
    void next(bool confirmIt)
    {
        shown = 0;
        shownAfterMs = -1;
        confirm = confirmIt;
        took.start();
    }

    int shown = 0;
    bool confirm = false;
    QElapsedTimer took;
    qint64 shownAfterMs = -1;
    int offered = 0;  // the entries of the dialog's printer list

private:
    QTimer timer_;
};

// The private print system with its default queue "tolv_default", and its scheduler frozen on demand.
class WithPrintSystem {
protected:
    // Skips the test where the scheduler cannot run.
    void startPrintSystem()
    {
        const QString why = cups.start();
        if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(cups.addQueue("tolv_default"));
        ASSERT_TRUE(cups.run("lpadmin", {"-d", "tolv_default"}));
    }

    // The scheduler frozen, woken at the latest after wakeAfterMs or by thaw(), or when the test ends.
    bool freeze(int wakeAfterMs)
    {
        frozen.emplace(cups.pid(), wakeAfterMs);
        return frozen->frozen();
    }
    bool thaw()
    {
        frozen.reset();
        return true;
    }

    PrivatePrintSystem cups;
    std::optional<FrozenScheduler> frozen;  // goes before the scheduler
};

class PrintSystemTest : public ::testing::Test, protected WithPrintSystem {
protected:
    void SetUp() override
    {
        startPrintSystem();
        if (IsSkipped() || HasFatalFailure()) return;
        sp.allowUnscriptedBoxes(true);  // the failures are read from sp.boxes
    }

    // One page of one line through the print service, as every list of the program prints: false when the
    // failed-print message came.
    // `whileDrawing` runs between the start of the document and its end.
    bool printOneLine(platform::Printer& printer, const std::function<void()>& whileDrawing = {})
    {
        const size_t boxes = sp.boxes.size();
        bool printed = false;
        if (!printer.begin()) {
            core::failPrint();
        } else {
            if (whileDrawing) whileDrawing();
            printer.setFont("IPAGothic", 10, false);
            output::PagePlanInput in;
            in.rows = 1;
            in.rowsPerPage = 10;
            in.fontHeight = printer.fontHeight();
            in.fontSize = printer.fontSize();
            in.firstLine = 10;
            in.pageHeight = printer.printableSize().height;
            printed = output::printPlannedPages(printer, output::planPages(in), {}, {"点1 100.000 200.000"}, 10);
        }
        EXPECT_EQ(sp.boxes.size(), boxes + (printed ? 0 : 1));
        if (!printed && sp.boxes.size() == boxes + 1) {
            EXPECT_EQ(sp.boxes.back().text, core::printFailedMessage);
            EXPECT_EQ(sp.boxes.back().title, "印刷");
        }
        return printed;
    }

    bool stopScheduler()
    {
        cups.stop();
        return true;
    }
    bool restartScheduler() { return cups.resume().isEmpty(); }

    testing_support::ScriptedPlatform sp;
};

// The chosen printer stops taking jobs, goes away, or the whole print system stops after the choice or
// while the list is drawn, or stops answering (its scheduler frozen: it takes the connection and says
// nothing): the print fails with the message within seconds, not after the minutes libcups's own waits
// add up to, no job reaches any queue (the default least of all), and once the printer is back the next
// print is one job on it.
TEST_F(PrintSystemTest, APrintTheSystemDoesNotTakeFailsAndTheNextOneIsAJob)
{
    constexpr int boundMs = 20000;  // generous for a loaded machine
    struct Case {
        const char* what;
        std::function<bool()> spoil;
        std::function<bool()> mend;
        bool whileDrawing = false;  // spoiled after the document began
    };
    const Case cases[] = {
        {"a queue that refuses jobs", [&] { return cups.run("cupsreject", {"tolv_chosen"}); },
         [&] { return cups.run("cupsaccept", {"tolv_chosen"}); }},
        {"a queue that refuses jobs from the middle of the print", [&] { return cups.run("cupsreject", {"tolv_chosen"}); },
         [&] { return cups.run("cupsaccept", {"tolv_chosen"}); }, true},
        {"a printer removed in the middle of the print", [&] { return cups.run("lpadmin", {"-x", "tolv_chosen"}); },
         [&] { return cups.addQueue("tolv_chosen"); }, true},
        {"a printer removed after it was chosen", [&] { return cups.run("lpadmin", {"-x", "tolv_chosen"}); },
         [&] { return cups.addQueue("tolv_chosen"); }},
        {"a print system that stopped after the choice", [&] { return stopScheduler(); },
         [&] { return restartScheduler(); }},
        {"a print system that stopped answering after the choice", [&] { return freeze(boundMs); },
         [&] { return thaw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cups.addQueue("tolv_chosen"));
        platform::qt::QtPlatform qt;
        sp.printingPlatform = &qt;
        auto& printer = static_cast<platform::qt::QtPrinter&>(qt.printer());
        printer.device().setPrinterName("tolv_chosen");
        ASSERT_EQ(printer.device().printerName(), "tolv_chosen");
        QStringList before = cups.jobs();

        QElapsedTimer took;
        if (c.whileDrawing) {
            const auto spoilNow = [&] { EXPECT_TRUE(c.spoil()); };
            took.start();
            EXPECT_FALSE(printOneLine(printer, spoilNow));
        } else {
            ASSERT_TRUE(c.spoil());
            took.start();
            EXPECT_FALSE(printOneLine(printer));
        }
        EXPECT_LT(took.elapsed(), boundMs);
        ASSERT_TRUE(c.mend());
        EXPECT_EQ(cups.jobsSince(before).join(", ").toStdString(), "") << "no job anywhere";

        before = cups.jobs();
        EXPECT_TRUE(printOneLine(printer)) << "the next print";
        const QStringList fresh = cups.jobsSince(before);
        ASSERT_EQ(fresh.size(), 1) << fresh.join(", ").toStdString();
        EXPECT_TRUE(fresh[0].startsWith("tolv_chosen-")) << fresh[0].toStdString();
        sp.printingPlatform = nullptr;
    }
}

// Every print of the program starts with the print-setup dialog, which Qt fills by asking the print system
// on libcups's shared connection, without bound. A print system that stopped answering before the dialog
// (its scheduler frozen) fails the print with the message within seconds of the program's own question,
// and no dialog opens; where there is no print system at all (nothing listens) the dialog opens at once,
// as it always did. Once the print system answers again, the next print is one job on the chosen printer.
TEST_F(PrintSystemTest, APrintSystemThatDoesNotAnswerOpensNoDialog)
{
    constexpr qint64 boundMs = 10000;   // the program's question gives up after 5 s; slack for a loaded machine
    constexpr qint64 openedMs = 3000;   // "at once", on a loaded machine
    constexpr int wakeMs = 20000;       // an old print that waited for the frozen scheduler ends after this
    struct Case {
        const char* what;
        std::function<bool()> spoil;
        std::function<bool()> mend;
        bool dialogOpens;
    };
    const Case cases[] = {
        {"a print system that stopped answering before the dialog", [&] { return freeze(wakeMs); },
         [&] { return thaw(); }, false},
        {"no print system at all", [&] { return stopScheduler(); }, [&] { return restartScheduler(); }, true},
    };
    ASSERT_TRUE(cups.addQueue("tolv_chosen"));
    tools::ToolPrintJob job;
    job.pagesLead.reset();
    job.rows = {"点1 100.000 200.000"};

    PrintDialogWatcher dialog;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::qt::QtPlatform qt;
        sp.printingPlatform = &qt;
        static_cast<platform::qt::QtPrinter&>(qt.printer()).device().setPrinterName("tolv_chosen");
        QStringList before = cups.jobs();
        const size_t boxes = sp.boxes.size();
        const size_t dialogs = sp.printerDialogs.size();

        ASSERT_TRUE(c.spoil());
        dialog.next(false);
        EXPECT_FALSE(tools::printToolList(job));
        if (c.dialogOpens) {
            EXPECT_EQ(dialog.shown, 1);
            EXPECT_GE(dialog.shownAfterMs, 0);
            EXPECT_LT(dialog.shownAfterMs, openedMs);
            EXPECT_EQ(dialog.offered, 1) << "the PDF file alone";
            EXPECT_EQ(sp.boxes.size(), boxes) << "a cancelled dialog ends the print silently";
        } else {
            EXPECT_LT(dialog.took.elapsed(), boundMs);
            EXPECT_EQ(dialog.shown, 0) << "no print-setup dialog";
            EXPECT_EQ(sp.printerDialogs.size(), dialogs);
            ASSERT_EQ(sp.boxes.size(), boxes + 1);
            EXPECT_EQ(sp.boxes.back().text, core::printFailedMessage);
            EXPECT_EQ(sp.boxes.back().title, "印刷");
        }
        ASSERT_TRUE(c.mend());
        EXPECT_EQ(cups.jobsSince(before).join(", ").toStdString(), "") << "no job anywhere";

        before = cups.jobs();
        dialog.next(true);
        EXPECT_TRUE(tools::printToolList(job)) << "the next print";
        EXPECT_EQ(dialog.shown, 1);
        const QStringList fresh = cups.jobsSince(before);
        ASSERT_EQ(fresh.size(), 1) << fresh.join(", ").toStdString();
        EXPECT_TRUE(fresh[0].startsWith("tolv_chosen-")) << fresh[0].toStdString();
        sp.printingPlatform = nullptr;
    }
}

// The printer the print-setup dialog starts at: the chosen one while the system has it; the system's
// default once the chosen one has gone (not the first entry of the dialog's list).
TEST_F(PrintSystemTest, TheDialogStartsAtTheDefaultPrinterWhenTheChosenOneHasGone)
{
    ASSERT_TRUE(cups.addQueue("tolv_chosen"));
    ASSERT_TRUE(cups.addQueue("tolv_another"));
    struct Case {
        const char* what;
        bool removeChosen;
        const char* offered;
    };
    const Case cases[] = {
        {"the chosen printer is there", false, "tolv_chosen"},
        {"the chosen printer has gone", true, "tolv_default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.removeChosen) {
            ASSERT_TRUE(cups.addQueue("tolv_chosen"));
        }
        platform::qt::QtPlatform qt;
        auto& printer = static_cast<platform::qt::QtPrinter&>(qt.printer());
        printer.device().setPrinterName("tolv_chosen");
        ASSERT_EQ(printer.device().printerName(), "tolv_chosen");
        if (c.removeChosen) {
            ASSERT_TRUE(cups.run("lpadmin", {"-x", "tolv_chosen"}));
        }

        // the dialog is read and cancelled as soon as it shows
        QString offered = "(no dialog)";
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            if (auto* printers = box->findChild<QComboBox*>("printers")) offered = printers->currentText();
            box->reject();
        });
        platform::CommonDialog setup;
        EXPECT_FALSE(platform::qt::runPrintSetup(printer, setup, QString()));
        EXPECT_EQ(offered.toStdString(), c.offered);
        EXPECT_EQ(printer.device().printerName().toStdString(), c.offered) << "the choice itself";
    }

    // a print system that does not answer cannot tell that the printer has gone: the choice stays, and
    // the question does not wait long
    platform::qt::QtPlatform qt;
    auto& printer = static_cast<platform::qt::QtPrinter&>(qt.printer());
    printer.device().setPrinterName("tolv_another");
    ASSERT_TRUE(cups.run("lpadmin", {"-x", "tolv_another"}));
    constexpr int boundMs = 20000;  // generous for a loaded machine
    ASSERT_TRUE(freeze(boundMs));
    QElapsedTimer took;
    took.start();
    platform::qt::offerPresentPrinter(printer.device());
    EXPECT_LT(took.elapsed(), boundMs);
    EXPECT_EQ(printer.device().printerName().toStdString(), "tolv_another");
}

// A print into a PDF file needs no print system: with the scheduler frozen before the session's first
// print, the print into the file is whole within seconds, without a message.
TEST_F(PrintSystemTest, APrintIntoAPdfFileNeedsNoPrintSystem)
{
    constexpr qint64 boundMs = 10000;  // slack for a loaded machine
    constexpr int wakeMs = 20000;      // a print that waits for the frozen scheduler ends after this
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.path() + "/list.pdf";
    platform::qt::QtPlatform qt;
    qt.printToPdf(pdf);
    sp.printingPlatform = &qt;
    tools::ToolPrintJob job;
    job.pagesLead.reset();
    job.rows = {"点1 100.000 200.000"};

    ASSERT_TRUE(freeze(wakeMs));
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(tools::printToolList(job));
    EXPECT_LT(took.elapsed(), boundMs);
    EXPECT_TRUE(sp.boxes.empty());
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    sp.printingPlatform = nullptr;
}

// The main window and the tools, with the private print system; the point list's page question is
// confirmed, the failures are read from sp.boxes.
class FirstPrintTest : public accuracy_test::AccuracyTest, protected WithPrintSystem {
protected:
    void SetUp() override
    {
        startPrintSystem();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(cups.addQueue("tolv_chosen"));
        sp.allowUnscriptedBoxes(true);
    }
};

// The first print of a session (nothing has asked the print system yet) on a print system that has
// stopped answering (its scheduler frozen before), from every window that prints: it ends with the
// failed-print message within seconds of the program's own question, no dialog opens and no job is made;
// once the print system answers again, the same print is one job on the chosen printer, and a later
// print on a print system that stopped answering again fails as soon.
TEST_F(FirstPrintTest, TheFirstPrintOnAPrintSystemThatDoesNotAnswerFailsWithinSeconds)
{
    constexpr qint64 boundMs = 15000;  // the program's question gives up after 5 s; slack for a loaded machine
    constexpr int wakeMs = 20000;      // a print that waits for the frozen scheduler ends after this
    frmMain& w = startArea();
    addMainRow(w);
    tools::ToolPrintJob job;
    job.pagesLead.reset();
    job.a4Paper = true;
    job.rows = {"点1 100.000 200.000"};
    frmMenkei* area = nullptr;
    frmK* accuracy = nullptr;
    struct Case {
        const char* what;
        std::function<void()> print;
    };
    const Case cases[] = {
        {"the point list", [&] { w.printPointList(); }},
        {"a tool's list", [&] { tools::printToolList(job); }},
        {"the area table",
         [&] {
             if (!area) {
                 area = &openArea(w);
                 area->List2->addItem("境界点 1");
             }
             area->printTable(3);
         }},
        {"the accuracy sheet",
         [&] {
             if (!accuracy) {
                 closeArea(w);
                 accuracy = &openAccuracy(w);
             }
             accuracy->printSheet();
         }},
    };
    PrintDialogWatcher dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::qt::QtPlatform qt;  // a fresh session
        sp.printingPlatform = &qt;
        const auto failsInTime = [&](const char* when) {
            SCOPED_TRACE(when);
            const QStringList before = cups.jobs();
            const size_t boxes = sp.boxes.size();
            ASSERT_TRUE(freeze(wakeMs));
            dialog.next(false);
            c.print();
            EXPECT_LT(dialog.took.elapsed(), boundMs);
            EXPECT_EQ(dialog.shown, 0) << "no print-setup dialog";
            EXPECT_GT(sp.boxes.size(), boxes);
            if (sp.boxes.size() > boxes) {
                EXPECT_EQ(sp.boxes.back().text, core::printFailedMessage);
                EXPECT_EQ(sp.boxes.back().title, "印刷");
            }
            ASSERT_TRUE(thaw());
            EXPECT_EQ(cups.jobsSince(before).join(", ").toStdString(), "") << "no job anywhere";
        };
        failsInTime("the session's first print");

        const QStringList before = cups.jobs();
        const size_t boxes = sp.boxes.size();
        dialog.next(true);
        c.print();
        EXPECT_EQ(dialog.shown, 1);
        for (size_t i = boxes; i < sp.boxes.size(); ++i) EXPECT_NE(sp.boxes[i].text, core::printFailedMessage);
        const QStringList fresh = cups.jobsSince(before);
        ASSERT_EQ(fresh.size(), 1) << fresh.join(", ").toStdString();
        EXPECT_TRUE(fresh[0].startsWith("tolv_chosen-")) << fresh[0].toStdString();

        failsInTime("a later print, the print setup chosen");
        sp.printingPlatform = nullptr;
    }
}

// A listening socket on the loopback address whose queue of waiting connections the test fills with
// connections of its own: a server that takes no further connection. Closed with the object.
class FullServer {
public:
    FullServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
            ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            return;
        port_ = ntohs(at.sin_port);
        // the kernel keeps a connection or two waiting even with no queue asked for
        constexpr int mostConnections = 16;
        constexpr int takenWithinMs = 300;
        for (int i = 0; i < mostConnections; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (client < 0) return;
            pollfd connected{client, POLLOUT, 0};
            if (::connect(client, reinterpret_cast<sockaddr*>(&at), size) != 0 &&
                (errno != EINPROGRESS || ::poll(&connected, 1, takenWithinMs) != 1)) {
                ::close(client);
                full_ = true;
                return;
            }
            clients_.push_back(client);
        }
    }
    ~FullServer()
    {
        for (const int client : clients_) ::close(client);
        if (listener_ >= 0) ::close(listener_);
    }
    FullServer(const FullServer&) = delete;
    FullServer& operator=(const FullServer&) = delete;

    bool full() const { return full_; }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
    bool full_ = false;
};

// A print system that takes no connection (a server whose queue of connections is full) does not answer
// either: the first print of the session ends with the failed-print message within seconds, and no
// dialog opens (Qt's would wait half a minute and more for each connection it tries).
TEST(PrintSystemConnectionTest, APrintSystemThatTakesNoConnectionOpensNoDialog)
{
    constexpr qint64 boundMs = 15000;  // the program's connection gives up after 5 s; slack for a loaded machine
    const FullServer server;
    ASSERT_TRUE(server.full());
    PrintServerChoice choice;
    choice.pointAt(server.address());
    testing_support::ScriptedPlatform sp;
    sp.allowUnscriptedBoxes(true);
    platform::qt::QtPlatform qt;
    sp.printingPlatform = &qt;
    tools::ToolPrintJob job;
    job.pagesLead.reset();
    job.rows = {"点1 100.000 200.000"};

    PrintDialogWatcher dialog;
    dialog.next(false);
    EXPECT_FALSE(tools::printToolList(job));
    EXPECT_LT(dialog.took.elapsed(), boundMs);
    EXPECT_EQ(dialog.shown, 0) << "no print-setup dialog";
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes.back().text, core::printFailedMessage);
    sp.printingPlatform = nullptr;
}

}  // namespace
}  // namespace ui_test
