#include "platform/qt/qt_platform.h"

#include "core/shared_messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(QtPlatform, SettingsAreIniStringsPerApplicationAndSection)
{
    QTemporaryDir dir;
    platform::qt::QtPlatform p(dir.path());
    EXPECT_EQ(p.getSetting("Tolv TOOL 4", "Startup", "Kei", "13"), "13");
    p.saveSetting("Tolv TOOL 4", "Startup", "Kei", "9");
    p.saveSetting("Tolv TOOL 4", "Startup", "tmp", "/home/測量/作業");
    platform::qt::QtPlatform again(dir.path());
    EXPECT_EQ(again.getSetting("Tolv TOOL 4", "Startup", "Kei", "13"), "9");
    EXPECT_EQ(again.getSetting("Tolv TOOL 4", "Startup", "tmp", ""), "/home/測量/作業");
    EXPECT_TRUE(QFile::exists(dir.path() + "/Tolv TOOL 4.ini"));
}

TEST(QtPlatform, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(platform::qt::qtFilter("ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par|すべてのﾌｧｲﾙ (*.*)|*.*"),
              QString("ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par);;すべてのﾌｧｲﾙ (*.*)"));
    EXPECT_EQ(platform::qt::qtFilter("SIMA|*.sim;*.SIM"), QString("SIMA (*.sim *.SIM)"));
}

TEST(QtPlatform, ProgramInfoNamesTheExecutableAndVersion)
{
    platform::qt::QtPlatform p;
    const platform::ProgramInfo info = p.programInfo();
    EXPECT_EQ(info.exeName, "tolvtool");
    EXPECT_EQ(info.major, 4);
    EXPECT_EQ(info.minor, 7);
    EXPECT_EQ(info.revision, 0);
    EXPECT_FALSE(info.folder.empty());
}

}  // namespace

namespace {

TEST(QtPlatform, SecondCopyFindsTheLockTaken)
{
    platform::qt::QtPlatform first;
    platform::qt::QtPlatform second;
    ASSERT_TRUE(first.acquireSingleInstance());
    EXPECT_FALSE(second.acquireSingleInstance());
}

}  // namespace

namespace {

// The title and text of the next message box as Qt shows it; the box is answered with OK.
struct ShownBox {
    QString title;
    QString text;
    bool seen = false;
};

void readNextBox(ShownBox& shown)
{
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return readNextBox(shown);  // not up yet
        shown = {box->windowTitle(), box->text(), true};
        box->accept();
    });
}

// The missing datum-change parameter message is titled with the program's name, not with the
// executable's name that an untitled box falls back to.
TEST(QtPlatform, DatumParMissingMessageShowsTheProgramTitle)
{
    platform::qt::QtPlatform qtPlatform;
    platform::Platform* previous = platform::install(&qtPlatform);
    ShownBox shown;
    readNextBox(shown);
    core::showDatumParMissing();
    platform::install(previous);
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.title, "Tolv TOOL 4");
    EXPECT_TRUE(shown.text.startsWith("【測地系の変換】\n TKY2JGD用の")) << shown.text.toStdString();
}

}  // namespace

TEST(QtPlatform, ClipboardSetReadClearAndUrlsThatCannotOpen)
{
    platform::qt::QtPlatform p;
    p.setClipboardText("点P1\t-100.000");
    EXPECT_EQ(p.clipboardText(), "点P1\t-100.000");
    p.clearClipboard();
    EXPECT_EQ(p.clipboardText(), "");
    // no valid URL: nothing is asked of the desktop
    EXPECT_FALSE(p.openUrl(""));
    EXPECT_FALSE(p.openUrl("http://exa mple.com/%zz"));
    EXPECT_FALSE(p.openUrl("no scheme"));
}

namespace {

// Types `name` into the next file dialog and presses its accept button. A message box that comes up
// meanwhile is noted and answered No (or OK); a dialog that stays open is then cancelled and noted.
struct TypedName {
    QString name;
    bool stayedOpen = false;
    bool seen = false;
    bool focused = false;
    QStringList boxes;
};

void typeIntoNextFileDialog(TypedName& typed)
{
    QTimer::singleShot(0, [&typed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return typeIntoNextFileDialog(typed);  // not up yet
        typed.seen = true;
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (!edit || !buttons) return dialog->reject();
        // typed by the user: the name box has the focus, so that Qt's completion leaves the text alone
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        typed.focused = edit->hasFocus();
        edit->setText(typed.name);
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&typed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            typed.boxes << box->text();
            QAbstractButton* answer = box->button(QMessageBox::No);
            if (!answer) answer = box->button(QMessageBox::Ok);
            if (answer) answer->click();
        });
        boxes.start(0);
        const auto role = dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open;
        if (QPushButton* accept = buttons->button(role)) accept->click();
        boxes.stop();
        if (dialog->isVisible()) {
            typed.stayedOpen = true;
            dialog->reject();
        }
    });
}

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A typed name with double quotes is the file as typed, in the folder shown; Qt's own reading takes the
// quoted part for a list of names and would choose "q", here an existing file of the user's.
TEST(QtPlatform, FileDialogsTakeATypedNameWithQuotesAsTyped)
{
    QTemporaryDir dir;
    for (const char* name : {"q", "q.kml", "in \"q\".sim"}) touch(dir.path() + "/" + name);
    platform::qt::QtPlatform p;
    struct Case {
        bool save;
        const char* typed;
        const char* chosen;  // in the folder shown; none: nothing chosen
        int boxes;           // the questions and warnings of the dialog
    };
    const Case cases[] = {
        {true, R"(out "q" & 'x'.kml)", R"(out "q" & 'x'.kml)", 0},
        {true, R"("q")", R"("q".kml)", 0},  // no extension: the default one is added, as to any name
        {false, R"(in "q".sim)", R"(in "q".sim)", 0},
        {false, R"(none "q".sim)", nullptr, 1},  // no such file: Qt's own warning, and the dialog stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::CommonDialog d;
        d.initDir = dir.path().toStdString();
        d.filter = "KML (*.kml)|*.kml|すべて (*.*)|*.*";
        d.defaultExt = "kml";
        d.overwritePrompt = true;
        TypedName typed;
        typed.name = c.typed;
        typeIntoNextFileDialog(typed);
        const bool chosen = c.save ? p.runSaveDialog(d) : p.runOpenDialog(d);
        ASSERT_TRUE(typed.seen);
        EXPECT_TRUE(typed.focused);
        EXPECT_EQ(typed.boxes.size(), c.boxes) << typed.boxes.join(" / ").toStdString();
        EXPECT_EQ(chosen, c.chosen != nullptr);
        EXPECT_EQ(typed.stayedOpen, c.chosen == nullptr);
        if (c.chosen) {
            EXPECT_EQ(d.fileName, dir.path().toStdString() + "/" + c.chosen);
        }
    }
}

}  // namespace
