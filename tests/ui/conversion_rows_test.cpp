// Typed points through every conversion kind, direction, route and notation, with the row each must
// give, and the rows read back by the selection (and corrected unchanged).
//
// The expectations are worked out by hand: the zone origin (36°00′N 139°50′E) projects to X = Y = 0,
// bearing 0 and scale 0.9999; the grids shift every point by the same seconds, so the moved latitude and
// longitude are plain sums; where a point off the origin must be projected, the projection series of the
// core give the X, Y, bearing and scale (checked against an exact projection elsewhere).
#include "conversion_fixture.h"

using namespace ui_test;
using core::CoordinateRoute;
using widgets::s;

namespace {

// The constant shifts written into every grid node. Moved latitudes and longitudes are plain sums:
// 353015.12345 + 10″ = 353025.12345.
constexpr double datumShiftB = 10.0, datumShiftL = -12.0;     // seconds, Tokyo -> JGD2000
constexpr double crustalShiftB = 0.5, crustalShiftL = -0.25;  // seconds, before -> after

// One typed point, the settings it is converted under, and the exact row it must give.
struct Case {
    const char* what;
    int kind;                    // optWork index; for 2 the plane datum follows
    int planeDatum;              // 3 JGD2000, 4 Tokyo
    CoordinateRoute route;
    bool inverse;
    // Indexes for chooseFormats: Option2..Option5 for input X/Y, output X/Y, input B/L and output
    // B/L.
    int inXy, outXy, inBl, outBl;
    const char* x;
    const char* y;
    std::vector<std::string> values;  // the row's values; the boxes show the first two afterwards
    std::string note;
};

// Drops leading blanks only, and turns an all-blank text into an empty one. Labels and
// right-aligned row values can then be compared.
std::string trimmed(const std::string& t)
{
    const size_t first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first);
}

// Short names that keep the case tables to one route word per row.
const CoordinateRoute XyBl = CoordinateRoute::XyToXyAndBl, Xy = CoordinateRoute::XyToXy,
                      BlXy = CoordinateRoute::BlToBlAndXy, Bl = CoordinateRoute::BlToBl;

class ConversionRowsTest : public PointConversionTest {
protected:
    // Converts one case into an empty list and checks the row, the boxes, the count label and the
    // labels. It then selects the row back and corrects it with the same texts, which must rewrite
    // an identical row.
    void run(const Case& c)
    {
        SCOPED_TRACE(c.what);
        frmMain& w = *window;
        w.ToOption();
        chooseKind(c.kind, c.planeDatum);
        chooseRoute(c.route);
        w.chkInv->setChecked(c.inverse);
        chooseFormats(c.inXy, c.outXy, c.inBl, c.outBl);
        type("P", c.x, c.y);
        w.convertNewPoint();
        // On failure this returns from run, so the remaining checks never read a missing row.
        ASSERT_EQ(w.List1->count(), 1);
        const std::string expected = expectedRow("P", c.values, c.note);
        EXPECT_EQ(lastRow(), expected);
        // After conversion the boxes hold the typed input reformatted in its own notation, as the
        // row's first two values.
        EXPECT_EQ(s(w.txtX->text()), c.values[0]);
        EXPECT_EQ(s(w.txtY->text()), c.values[1]);
        EXPECT_EQ(s(w.Label10[25]->text()), "全 1 点");

        // the labels as the row took them
        std::vector<int> shown;
        // Labels follow the row size. Twelve values put values 2..11 in labels 0..9. Six values
        // put values 2..5 in labels 0..3. Four values put values 2 and 3 in labels 4 and 5, and
        // labels 0..3 and 6..9 must be empty.
        if (c.values.size() == 12) shown = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        if (c.values.size() == 6) shown = {0, 1, 2, 3};
        if (c.values.size() == 4) shown = {4, 5};
        for (size_t k = 0; k < shown.size(); ++k)
            EXPECT_EQ(trimmed(label(shown[k])), trimmed(c.values[k + 2])) << "Label10(" << shown[k] << ")";
        if (c.values.size() == 4) {
            for (int k : {0, 1, 2, 3, 6, 7, 8, 9}) EXPECT_EQ(label(k), "") << "Label10(" << k << ")";
        }

        // read back by the selection: the same inputs and results, and a correction that changes nothing
        w.txtX->clear();
        w.txtY->clear();
        w.txtP->clear();
        select(0);
        EXPECT_EQ(s(w.txtP->text()), "P");
        EXPECT_EQ(s(w.txtX->text()), c.values[0]);
        EXPECT_EQ(s(w.txtY->text()), c.values[1]);
        // A Yes to the correction with the read-back texts unchanged must leave the row exactly as
        // converted.
        correctSelected();
        EXPECT_EQ(w.List1->count(), 1);
        EXPECT_EQ(lastRow(), expected);
    }

    void SetUp() override
    {
        open();
        // Every test starts with the datum grid of constant shifts. Crustal cases swap in their
        // own grid before they run.
        core::parHeader[1] = datumLine1;
        fillGrid([](int, int) { return datumShiftB; }, [](int, int) { return datumShiftL; });
    }
};

TEST_F(ConversionRowsTest, PlaneGeographicAtTheZoneOriginInEveryNotation)
{
    // The origin, 36°N 139°50′E, projects to X = Y = 0, bearing 0 and scale 0.9999. Fields are
    // kind, plane datum, route, inverse, inXy, outXy, inBl and outBl, then the typed texts. Dotted
    // 139.5 is 139°50′ written as dd.mmss.
    const Case cases[] = {
        {"XY->BL packed", 2, 3, XyBl, false, 1, 0, 0, 0, "0", "0",
         {"0.000", "0.000", "360000.00000", "1395000.00000", "+00000.000", "0.99990000"}, ""},
        {"XY->BL dotted", 2, 3, XyBl, false, 0, 0, 0, 1, "0", "-0",
         {"0.00", "0.00", "36.000000000", "139.500000000", "+0.0000000", "0.99990000"}, ""},
        {"XY->BL decimal, Tokyo", 2, 4, XyBl, false, 2, 0, 0, 2, "0", "0",
         {"0.0000", "0.0000", "36.000000000000", "139.833333333334", "+0.000000000", "0.99990000"}, ""},
        {"XY->BL dashed", 2, 3, XyBl, false, 3, 0, 0, 3, "0", "0",
         {"0.00000000", "0.00000000", "36-00-00.00000", "139-50-00.00000", "+0-00-00.000", "0.99990000"}, ""},
        {"BL->XY packed, JGD2000 takes the output decimals", 2, 3, BlXy, false, 1, 0, 0, 0, "360000", "1395000",
         {"360000.00000", "1395000.00000", "0.00", "0.00", "+00000.000", "0.99990000"}, ""},
        {"BL->XY dotted", 2, 3, BlXy, false, 0, 2, 1, 2, "36", "139.5",
         {"36.000000000", "139.500000000", "0.0000", "0.0000", "+0.000000000", "0.99990000"}, ""},
        {"BL->XY decimal, Tokyo takes the input decimals", 2, 4, BlXy, false, 3, 0, 2, 3, "36", "139.833333333333",
         {"36.000000000000", "139.833333333333", "0.00000000", "0.00000000", "+0-00-00.000", "0.99990000"}, ""},
        {"BL->XY dashed", 2, 3, BlXy, false, 0, 1, 3, 1, "36-00-00", "139-50-00",
         {"36-00-00.00000", "139-50-00.00000", "0.000", "0.000", "+0.0000000", "0.99990000"}, ""},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(ConversionRowsTest, LatitudeLongitudeRowsOfBothMovesInEveryNotation)
{
    // Worked examples: 35.5 + 10/3600 = 35.502777777778, and 139.75 − 12/3600 = 139.746666666667.
    // The inverse packed-to-decimal case goes 35°30′25.12345″ − 10″ = 35.5 + 15.12345/3600 =
    // 35.504200958334.
    const Case cases[] = {
        {"datum forward packed", 0, 3, Bl, false, 1, 1, 0, 0, "353015.12345", "1394512.54321",
         {"353015.12345", "1394512.54321", "353025.12345", "1394500.54321"}, ""},
        {"datum forward dotted", 0, 3, Bl, false, 1, 1, 1, 1, "35.301512345", "139.451254321",
         {"35.301512345", "139.451254321", "35.302512345", "139.450054321"}, ""},
        {"datum forward decimal", 0, 3, Bl, false, 1, 1, 2, 2, "35.5", "139.75",
         {"35.500000000000", "139.750000000000", "35.502777777778", "139.746666666667"}, ""},
        {"datum inverse dashed", 0, 3, Bl, true, 1, 1, 3, 3, "35-30-25.12345", "139-45-00.54321",
         {"35-30-25.12345", "139-45-00.54321", "35-30-15.12345", "139-45-12.54321"}, ""},
        {"datum inverse packed to decimal", 0, 3, Bl, true, 1, 1, 0, 2, "353025.12345", "1394500.54321",
         {"353025.12345", "1394500.54321", "35.504200958334", "139.753484225000"}, ""},
        {"crustal forward packed", 1, 3, Bl, false, 1, 1, 0, 0, "360000", "1395000",
         {"360000.00000", "1395000.00000", "360000.50000", "1394959.75000"}, ""},
        {"crustal forward dashed to decimal", 1, 3, Bl, false, 1, 1, 3, 2, "36-00-00", "139-50-00",
         {"36-00-00.00000", "139-50-00.00000", "36.000138888889", "139.833263888889"}, ""},
        {"crustal inverse packed", 1, 3, Bl, true, 1, 1, 0, 0, "360000.5", "1394959.75",
         {"360000.50000", "1394959.75000", "360000.00000", "1395000.00000"}, ""},
    };
    for (const Case& c : cases) {
        // The crustal cases come last in the table. The datum cases therefore all run on SetUp's
        // grid, and the crustal grid, once loaded, stays for the rest.
        if (c.kind == 1) {
            core::parHeader[1] = crustalLine1;
            fillGrid([](int, int) { return crustalShiftB; }, [](int, int) { return crustalShiftL; });
        }
        run(c);
    }
}

TEST_F(ConversionRowsTest, FullPairRowsOfEveryRouteAndDirection)
{
    // the JGD2000 origin and the Tokyo point the datum grid takes there: 10" south and 12" east of it
    const double tokyoLat = core::unpackDdmmss(355950), tokyoLon = core::unpackDdmmss(1395012);
    const double jgdLat = tokyoLat + datumShiftB / 3600, jgdLon = tokyoLon + datumShiftL / 3600;
    // Ellipsoid index 1 is used for the Tokyo side and index 2 for the JGD2000 side. The mask
    // "0.000" matches X/Y decimals code 1 of these cases.
    const ProjectedTexts tokyo3 = projected(tokyoLat, tokyoLon, 1, "0.000");
    const ProjectedTexts jgd3 = projected(jgdLat, jgdLon, 2, "0.000");
    const ProjectedTexts origin = projected(core::unpackDdmmss(360000), core::unpackDdmmss(1395000), 2, "0.000");

    const Case cases[] = {
        {"datum XY inverse from the JGD2000 origin", 0, 3, XyBl, true, 1, 1, 0, 0, "0", "0",
         {"0.000", "0.000", "360000.00000", "1395000.00000", "+00000.000", "0.99990000", tokyo3.x, tokyo3.y,
          "355950.00000", "1395012.00000", tokyo3.bearing, tokyo3.scale},
         ""},
        {"datum BL forward to the JGD2000 origin", 0, 3, BlXy, false, 1, 1, 0, 0, "355950", "1395012",
         {"355950.00000", "1395012.00000", tokyo3.x, tokyo3.y, tokyo3.bearing, tokyo3.scale, "360000.00000",
          "1395000.00000", jgd3.x, jgd3.y, jgd3.bearing, jgd3.scale},
         ""},
        {"datum XY inverse, output pair only", 0, 3, Xy, true, 1, 1, 0, 0, "0", "0",
         {"0.000", "0.000", tokyo3.x, tokyo3.y}, ""},
        {"datum BL inverse packed", 0, 3, BlXy, true, 1, 1, 0, 0, "360000", "1395000",
         {"360000.00000", "1395000.00000", origin.x, origin.y, origin.bearing, origin.scale, "355950.00000",
          "1395012.00000", tokyo3.x, tokyo3.y, tokyo3.bearing, tokyo3.scale},
         ""},
    };
    for (const Case& c : cases) run(c);

    // the crustal-deformation correction: both sides on GRS-80, the input in the input decimals
    core::parHeader[1] = crustalLine1;
    fillGrid([](int, int) { return crustalShiftB; }, [](int, int) { return crustalShiftL; });
    const double afterLat = core::unpackDdmmss(360000) + crustalShiftB / 3600;
    const double afterLon = core::unpackDdmmss(1395000) + crustalShiftL / 3600;
    // "0.0000" and "0.00" follow the cases' decimals. Codes 2 and 0 give four and two places, and
    // each side of a crustal row takes its own side's code.
    const ProjectedTexts after4 = projected(afterLat, afterLon, 2, "0.0000");
    const ProjectedTexts origin2 = projected(core::unpackDdmmss(360000), core::unpackDdmmss(1395000), 2, "0.00");
    // The typed after-point, 0.5″ north and 0.25″ west of the origin, unpacked to degrees for the
    // projection.
    const double typedAfterLat = core::unpackDdmmss(360000.5), typedAfterLon = core::unpackDdmmss(1394959.75);
    const ProjectedTexts typedAfter4 = projected(typedAfterLat, typedAfterLon, 2, "0.0000");
    // Subtracting the shifts from the typed after-point gives the before-point.
    const ProjectedTexts back2 =
        projected(typedAfterLat - crustalShiftB / 3600, typedAfterLon - crustalShiftL / 3600, 2, "0.00");
    const Case crustal[] = {
        {"crustal XY forward from the origin", 1, 3, XyBl, false, 0, 2, 0, 0, "0", "0",
         {"0.00", "0.00", "360000.00000", "1395000.00000", "+00000.000", "0.99990000", after4.x, after4.y,
          "360000.50000", "1394959.75000", after4.bearing, after4.scale},
         ""},
        {"crustal BL forward from the origin", 1, 3, BlXy, false, 0, 2, 0, 0, "360000", "1395000",
         {"360000.00000", "1395000.00000", origin2.x, origin2.y, origin2.bearing, origin2.scale, "360000.50000",
          "1394959.75000", after4.x, after4.y, after4.bearing, after4.scale},
         ""},
        // back from the typed after-point: B - dB / 3600, a hair off the origin (Y of -0.00)
        {"crustal BL inverse to the origin", 1, 3, BlXy, true, 2, 0, 0, 0, "360000.5", "1394959.75",
         {"360000.50000", "1394959.75000", typedAfter4.x, typedAfter4.y, typedAfter4.bearing, typedAfter4.scale,
          "360000.00000", "1395000.00000", back2.x, back2.y, back2.bearing, back2.scale},
         ""},
    };
    for (const Case& c : crustal) run(c);
}

}  // namespace
