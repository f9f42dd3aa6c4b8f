#include "platform/qt/qt_platform.h"

#include "core/shared_messages.h"

#include <QApplication>
#include <QMessageBox>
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
