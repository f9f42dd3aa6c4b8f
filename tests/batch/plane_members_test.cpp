// The five plane-coordinate engines on the frame's SIMA and APA paths, one table of members: a SIMA file
// copied through (records in place, numbers kept, an A01 with an empty name and one with a height taken
// by position), the converted side's own G00 and data title, and APA input written as renamed SIMA with
// the data title of every side and direction.
#include "batch/crust_xy2xy.h"
#include "batch/datum_xy2xy.h"
#include "batch/xy2bl_file.h"
#include "plane_grid_fixture.h"

#include <gtest/gtest.h>

namespace {

using batch_test::cp932;
using core::SaveFormat;
using core::SaveSide;

struct Member {
    const char* name;
    batch::FileEngine engine;
    const char* g00;
    const char* titles[2];  // the data title of the Tokyo (before) side and of the JGD2000 (after) side
    bool twoSided;          // false: SIMA and APA hold the input X, Y whatever SaveSide says
};

const Member members[] = {
    {"datumXy2xyAndBlFile", batch::datumXy2xyAndBlFile, "G00,03,平面直角座標系：6系",
     {"Z00,/日本測地系 座標データ/,", "Z00,/世界測地系 座標データ/,"}, true},
    {"datumXy2xyFile", batch::datumXy2xyFile, "G00,03,平面直角座標系：6系",
     {"Z00,/日本測地系 座標データ/,", "Z00,/世界測地系 座標データ/,"}, true},
    {"crustXy2xyAndBlFile", batch::crustXy2xyAndBlFile, "G00,03,世界測地系(6系)",
     {"Z00,/変動前 座標データ/,", "Z00,/変動後 座標データ/,"}, true},
    {"crustXy2xyFile", batch::crustXy2xyFile, "G00,03,世界測地系(6系)",
     {"Z00,/変動前 座標データ/,", "Z00,/変動後 座標データ/,"}, true},
    {"xy2blFile", batch::xy2blFile, "G00,03,世界測地系(6系)", {"Z00,/座標データ/,", "Z00,/座標データ/,"}, false},
};

class PlaneMembersTest : public batch_test::PlaneGridTest {
protected:
    void SetUp() override
    {
        PlaneGridTest::SetUp();
        options.datumMethod = core::DatumMethod::All3Par;
        options.planeDatum = core::PlaneDatum::Jgd2000;
        settings.inXyDecimals = core::Places3;
        settings.outXyDecimals = core::Places3;
        for (int i = 0; i < 2; ++i) {
            batch::PlanePoint p;
            ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(inside + i * 0.01, insideL - i * 0.01, p));
            x[i] = rt::formatNumber(p.X, "0.000");
            y[i] = rt::formatNumber(p.Y, "0.000");
        }
    }
    // The 16-character right-aligned text of a SIMA record.
    static std::string field(const std::string& text) { return std::string(16 - text.size(), ' ') + text; }
    std::string x[2], y[2];
};

TEST_F(PlaneMembersTest, SimaCopiedThroughWithPointsByPosition)
{
    const std::string input = "Z00,/IN DATA/,\r\nG00,03,x,\r\nZ00,/in title/,\r\nA00,\r\nA01,7,," + x[0] + "," + y[0] +
                              ",\r\nA01,8,H," + x[1] + "," + y[1] + ",12.345,\r\nD00,1,LOT,1,\r\nB01,7,,\r\nD99,\r\nA99,\r\n";
    options.saveFormat = SaveFormat::Sima;
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        options.saveSide = SaveSide::InputSide;
        const std::vector<std::string> kept = {"Z00,/IN DATA/,", "G00,03,x,", "Z00,/in title/,", "A00,",
                                               "A01,7,," + field(x[0]) + "," + field(y[0]) + ",,",
                                               "A01,8,H," + field(x[1]) + "," + field(y[1]) + ",,",
                                               "D00,1,LOT,1,", "B01,7,,", "D99,", "A99,"};
        EXPECT_EQ(run(m.engine, input, "in.sim"), kept);
        EXPECT_EQ(result.points, 2);

        // the output side: the member's own G00 and data title in place of the input's, the rest in place
        options.saveSide = SaveSide::OutputSide;
        const auto converted = run(m.engine, input, "in.sim");
        ASSERT_EQ(converted.size(), kept.size());
        for (size_t i : {0u, 3u, 6u, 7u, 8u, 9u}) EXPECT_EQ(converted[i], kept[i]);
        if (!m.twoSided) {
            EXPECT_EQ(converted, kept);
            continue;
        }
        EXPECT_EQ(converted[1], cp932(m.g00));
        EXPECT_EQ(converted[2], cp932(m.titles[1]));
        for (size_t i : {4u, 5u}) {
            EXPECT_TRUE(converted[i].starts_with(kept[i].substr(0, 8))) << converted[i];
            EXPECT_NE(converted[i], kept[i]);
            EXPECT_EQ(converted[i].size(), kept[i].size());
            EXPECT_EQ(converted[i].find("-9999."), std::string::npos);
        }
    }
}

TEST_F(PlaneMembersTest, ApaInputToRenamedSimaNamesTheSideWritten)
{
    // check characters of every kind; the second point has an empty name
    const std::string input = "A,02,x,\r\nG,P1," + x[0] + "," + y[0] + ",,,,\r\nG,," + x[1] + "," + y[1] +
                              ",, ,\r\nG,P3,abc," + y[1] + ",,7,\r\nZ,&,\r\n";
    options.saveFormat = SaveFormat::Sima;
    options.namePrefix = "K";
    for (const Member& m : members) {
        for (bool inverse : {false, true}) {
            for (SaveSide side : {SaveSide::InputSide, SaveSide::OutputSide}) {
                SCOPED_TRACE(::testing::Message() << m.name << " " << inverse << " " << int(side));
                options.inverse = inverse;
                options.saveSide = side;
                const auto lines = run(m.engine, input, "in.apa");
                ASSERT_EQ(lines.size(), 7u);
                const bool writesInput = side == SaveSide::InputSide || !m.twoSided;
                EXPECT_EQ(lines[0], "Z00,/Tolv TOOL 4 DATA/,");
                EXPECT_EQ(lines[1], cp932(m.g00));
                EXPECT_EQ(lines[2], cp932(m.titles[writesInput == !inverse ? 0 : 1]));
                EXPECT_EQ(lines[3], "A00,");
                EXPECT_TRUE(lines[4].starts_with("A01,1,KP1,")) << lines[4];
                EXPECT_TRUE(lines[5].starts_with("A01,2,K,")) << lines[5];
                if (writesInput) {
                    EXPECT_EQ(lines[5], "A01,2,K," + field(x[1]) + "," + field(y[1]) + ",,");
                }
                EXPECT_EQ(lines[6], "A99,");
            }
        }
    }
}

}  // namespace
