#include "platform/qt/qt_platform.h"

#include <QTemporaryDir>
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
