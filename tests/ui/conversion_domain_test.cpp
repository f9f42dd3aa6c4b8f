// Points far from the zone's central meridian, where the projection series give no position, are
// refused by the main window with its one input message, in both directions.
#include "conversion_fixture.h"

using namespace ui_test;
using core::CoordinateRoute;
using widgets::s;

namespace {

using ConversionDomainTest = PointConversionTest;

// Each case starts from an empty list and must give either exactly one row and no box, or only the
// input message with the typed texts kept and labels 0..3 blank.
TEST_F(ConversionDomainTest, FarFromTheCentralMeridianIsRefusedWithOneInputMessage)
{
    sp.info.exeName = "TolvTool";
    open();
    core::parHeader[1] = datumLine1;  // the datum change needs a grid, though no point reaches it
    fillGrid([](int, int) { return 10.0; }, [](int, int) { return -12.0; });
    frmMain& w = *window;
    struct Case {
        const char* what;
        int kind;  // 0 datum change, 2 plane/geographic (JGD2000)
        CoordinateRoute route;
        int inBl;  // 0 packed, 2 decimal degrees
        const char* x;
        const char* y;
        // Whether the point must convert into one row with no message box.
        bool listed;
    };
    // Bounds are tried in pairs. 1445001 is a second past 144°50′ (5° east of 139°50′) and is
    // refused, while 1444959 is listed. Y 459790 is refused and 459788 is listed.
    const Case cases[] = {
        {"BL -> XY, longitude 0", 2, CoordinateRoute::BlToBlAndXy, 0, "353000", "0", false},
        {"BL -> XY, south-west of the earth", 2, CoordinateRoute::BlToBlAndXy, 0, "-353000", "-1393000", false},
        {"BL -> XY, decimal degrees 35.6 / 35.6", 2, CoordinateRoute::BlToBlAndXy, 2, "35.6", "35.6", false},
        {"BL -> XY, a second beyond 5 degrees east", 2, CoordinateRoute::BlToBlAndXy, 0, "353000", "1445001", false},
        {"BL -> XY, a second within 5 degrees east", 2, CoordinateRoute::BlToBlAndXy, 0, "353000", "1444959", true},
        {"XY -> BL, X far beyond the pole", 2, CoordinateRoute::XyToXyAndBl, 0, "9999999999999999", "0", false},
        {"XY -> BL, Y beyond 5.1 degrees to first order", 2, CoordinateRoute::XyToXyAndBl, 0, "0", "459790", false},
        {"XY -> BL, Y within 5.1 degrees to first order", 2, CoordinateRoute::XyToXyAndBl, 0, "0", "459788", true},
        {"XY -> BL, X, Y of 20N 5 degrees east", 2, CoordinateRoute::XyToXyAndBl, 0, "-1765169.819", "523695.812",
         true},
        {"XY -> BL, Y beyond 565 km", 2, CoordinateRoute::XyToXyAndBl, 0, "-3985144.116", "565001", false},
        {"datum change XY, X far beyond the pole", 0, CoordinateRoute::XyToXy, 0, "9999999999999999", "0", false},
        {"datum change BL, longitude 0", 0, CoordinateRoute::BlToBlAndXy, 0, "353000", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.ToOption();
        // Cleared so each case's row count starts from zero.
        w.List1->clear();
        chooseKind(c.kind);
        chooseRoute(c.route);
        chooseFormats(1, 1, c.inBl, 0);
        type("1", c.x, c.y);
        // Ok is scripted only for refusals. TearDown fails on any scripted answer left unused, and
        // a listed point opens no box.
        if (!c.listed) sp.answerNext(platform::MsgResult::Ok);
        w.convertNewPoint();
        EXPECT_EQ(w.List1->count(), c.listed ? 1 : 0);
        if (c.listed) {
            EXPECT_TRUE(sp.boxes.empty());
        } else {
            ASSERT_EQ(sp.boxes.size(), 1u) << "one message, the input message alone";
            EXPECT_EQ(sp.boxes[0].text, "入力データの形式や大きさをチェックして下さい。");
            EXPECT_EQ(sp.boxes[0].title, "TolvTool");
            EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(s(w.txtX->text()), c.x);
            EXPECT_EQ(s(w.txtY->text()), c.y);
            // Labels 0..3, the plane/geographic result labels, stay blank after a refusal.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(label(i), "") << "Label10(" << i << ")";
        }
        sp.boxes.clear();
    }
}

}  // namespace
