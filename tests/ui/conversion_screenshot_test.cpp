// Pictures of the point list with rows of each layout under its column titles, for a person to look at:
// written only when TOLV_SCREENSHOT_DIR names a folder.
#include "conversion_fixture.h"

#include <cstdlib>

using namespace ui_test;
using core::CoordinateRoute;

namespace {

class ConversionScreenshotTest : public PointConversionTest {};

TEST_F(ConversionScreenshotTest, RowsOfEachLayout)
{
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmMain& w = open();
    w.show();
    chooseFormats(1, 1, 0, 0);
    core::parHeader[1] = datumLine1;
    fillGrid([](int i, int j) { return 10 + 0.0625 * i - 0.03125 * j; },
             [](int i, int j) { return -12 + 0.03125 * i + 0.0625 * j; });
    auto shot = [&](const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString("%1/%2.png").arg(dir, name)));
    };
    auto add = [&](const QString& name, const QString& x, const QString& y) {
        type(name, x, y);
        w.convertNewPoint();
    };

    chooseKind(0);
    add("1", "-12345.678", "23456.789");
    add("東京都千代田区一", "-9876.543", "-1234.5");
    add("No.3", "1234.5", "-65432.1");
    add("南3", "-180000", "-40000");  // south of the grid: the 3-parameter shift and its mark
    shot("list_full_pair");

    w.ToOption();
    chooseKind(0);
    chooseRoute(CoordinateRoute::BlToBl);
    add("BL1", "354512.34567", "1393456.78901");
    add("境界点２", "360000", "1395000");
    shot("list_short_pair");

    w.ToOption();
    chooseKind(2);
    chooseRoute(CoordinateRoute::BlToBlAndXy);
    chooseFormats(1, 1, 3, 3);
    add("P1", "35-30-15.12345", "139-45-12.54321");
    add("基準点ＡＢＣＤ", "36-00-00", "139-50-00");
    shot("list_full_single_bl");
    w.ToOption();
    chooseKind(2);
    chooseRoute(CoordinateRoute::XyToXyAndBl);
    chooseFormats(1, 1, 0, 2);
    add("P1", "-12345.678", "23456.789");
    add("基準点ＡＢＣＤ", "0", "0");
    shot("list_full_single_xy");
    w.hide();
}

}  // namespace
