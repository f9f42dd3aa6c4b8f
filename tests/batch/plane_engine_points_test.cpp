// The tools' way of running a plane engine: a bare APA work file, the 17-line listing of datumXy2xyFile
// read back by the fixed places of its last 68 characters, and the error when the rows do not match the
// points sent.
#include "batch/crust_xy2xy.h"
#include "batch/datum_xy2xy.h"
#include "batch/plane_engine_points.h"
#include "core/work_files.h"
#include "plane_grid_fixture.h"
#include "runtime/sjis.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PlaneToolRunTest : public batch_test::GridEngineTest {
protected:
    void SetUp() override
    {
        batch_test::GridEngineTest::SetUp();
        saved_ = {core::zoneOriginLat, core::zoneOriginLon, static_cast<double>(core::outXyDecimals)};
        savedFolder_ = core::workFolder;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1395000;
        core::workFolder = path("");
        core::outXyDecimals = core::Places8;
    }
    void TearDown() override
    {
        core::zoneOriginLat = saved_[0];
        core::zoneOriginLon = saved_[1];
        core::outXyDecimals = static_cast<int16_t>(saved_[2]);
        core::workFolder = savedFolder_;
        batch_test::GridEngineTest::TearDown();
    }
    std::array<double, 3> saved_{};
    std::string savedFolder_;
};

TEST_F(PlaneToolRunTest, ReadsEveryRowByItsFixedPlaces)
{
    options.datumMethod = core::DatumMethod::All3Par;
    const std::vector<std::string> lines = {"G,点名の長い名前です,-12345.678,23456.789,,", "G,a3par,0,0,,",
                                            "G,FAR,1e20,1e20,,", "G,-200000.5,-200000.5,80000.25,,"};
    const auto listing = batch::runPlaneEngineOnPoints("kanri.apa", lines, batch::datumXy2xyFile, options, view, clock);
    ASSERT_TRUE(listing.ok);
    EXPECT_EQ(rt::readFileBytes(core::workFilePath("kanri.apa")),
              rt::utf8ToCp932("G,点名の長い名前です,-12345.678,23456.789,,\r\n") + "G,a3par,0,0,,\r\nG,FAR,1e20,1e20,,\r\n"
                                                                      "G,-200000.5,-200000.5,80000.25,,\r\n");
    EXPECT_TRUE(std::filesystem::exists(core::workFilePath("temp")));
    ASSERT_EQ(listing.lines.size(), 21u);
    ASSERT_EQ(listing.rows.size(), 4u);
    const auto& r = listing.rows;
    EXPECT_EQ(r[0].name, "点名の長い名前で");
    EXPECT_NEAR(r[0].outX, -11990.033945, 1e-3);
    EXPECT_NEAR(r[0].outY, 23163.428253, 1e-3);
    EXPECT_TRUE(r[0].threePar);
    EXPECT_FALSE(r[0].failed);
    EXPECT_EQ(r[1].name, "a3par           ");
    EXPECT_NEAR(r[1].outX, 355.567834, 1e-3);
    EXPECT_TRUE(r[2].failed);
    EXPECT_FALSE(r[2].threePar);
    EXPECT_EQ(r[2].outX, -9999.);
    EXPECT_NEAR(r[3].inX, -200000.5, 1e-9);
    EXPECT_NEAR(r[3].outX, -199643.875447, 1e-3);  // 8 decimals: "-199643.87544700" fills the field
    for (const std::string& line : listing.lines) EXPECT_EQ(line.find("3par"), std::string::npos) << line;
}

// The work file the tool wrote is read as the CP932 it is: a name whose CP932 bytes would pass for UTF-8
// in a file of its own comes back as typed, in the listing and in its row.
TEST_F(PlaneToolRunTest, NamesComeBackAsSentWhateverTheirBytesWouldPassFor)
{
    options.datumMethod = core::DatumMethod::All3Par;
    for (const char* name : {"ﾎｰﾙ基準", "ﾄ基準1", "ﾃｽﾄ基準", "莉子", "基準点", "測点1"}) {
        const auto listing = batch::runPlaneEngineOnPoints("kanri.apa", {std::string("G,") + name + ",-12345.678,23456.789,,"},
                                                           batch::datumXy2xyFile, options, view, clock);
        ASSERT_TRUE(listing.ok) << name;
        ASSERT_EQ(listing.rows.size(), 1u) << name;
        EXPECT_EQ(listing.rows[0].name.substr(0, std::string(name).size()), name);
        EXPECT_EQ(listing.lines.back().substr(0, std::string(name).size()), name);
    }
}

TEST_F(PlaneToolRunTest, ARowMissingOrUnreadableIsAnError)
{
    const batch::FileEngine short17 = [](const batch::RunContext& c) {
        for (int i = 0; i < 17; ++i) c.output->writeLine("h");
        c.output->writeLine("P               " + std::string(68, ' ').replace(0, 16, "             1.0"));
        c.output->close();
        return batch::RunResult{};
    };
    const auto listing =
        batch::runPlaneEngineOnPoints("menkei.apa", {"G,P,1,2,", "G,Q,3,4,"}, short17, options, view, clock);
    EXPECT_FALSE(listing.ok);
    EXPECT_TRUE(listing.rows.empty());
    batch::PlaneToolRow row;
    EXPECT_FALSE(batch::readPlaneToolRow("P  1.0  2.0", row));
}

// The area calculation's way: crustXy2xyFile with the main window's naming on (serial numbers after a
// prefix): the rows read back by their ends whatever the names, the outputs those of the independent
// linear-field table, and a point off the grid failed in its place.
class CrustalToolRunTest : public batch_test::PlaneGridTest {
protected:
    void SetUp() override
    {
        PlaneGridTest::SetUp();
        savedFolder_ = core::workFolder;
        savedDecimals_ = core::outXyDecimals;
        core::workFolder = path("");
        core::outXyDecimals = core::Places8;
    }
    void TearDown() override
    {
        core::workFolder = savedFolder_;
        core::outXyDecimals = savedDecimals_;
        PlaneGridTest::TearDown();
    }
    std::string savedFolder_;
    int16_t savedDecimals_ = 0;
};

TEST_F(CrustalToolRunTest, CrustalEngineWithSerialNamesReadsBackByPosition)
{
    const auto table = batch_test::crustLinearOracle();
    ASSERT_EQ(table.size(), 6u);
    std::vector<std::string> lines;
    for (const auto& r : table)
        lines.push_back("G,境界点," + rt::formatNumber(r[0], "0.000") + "," + rt::formatNumber(r[1], "0.000") + ",");
    lines.insert(lines.begin() + 2, "G,OFF,0,0,");
    options.serialNumbering = true;
    options.startNumber = 7;
    options.namePrefix = "境";
    const auto listing = batch::runPlaneEngineOnPoints("menkei.apa", lines, batch::crustXy2xyFile, options, view, clock);
    ASSERT_TRUE(listing.ok);
    EXPECT_TRUE(std::filesystem::exists(core::workFilePath("menkei.apa")));
    ASSERT_EQ(listing.lines.size(), 17u + lines.size());
    ASSERT_EQ(listing.rows.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const batch::PlaneToolRow& row = listing.rows[i];
        SCOPED_TRACE(listing.lines[17 + i]);
        EXPECT_EQ(row.name, "境" + std::to_string(7 + i) + std::string(i + 7 < 10 ? 13 : 12, ' '));
        EXPECT_FALSE(row.threePar);
        if (i == 2) {
            EXPECT_TRUE(row.failed);
            continue;
        }
        const auto& r = table[i < 2 ? i : i - 1];
        EXPECT_FALSE(row.failed);
        EXPECT_NEAR(row.inX, r[0], 1e-9);
        EXPECT_NEAR(row.outX, r[2], 1e-3);
        EXPECT_NEAR(row.outY, r[3], 1e-3);
    }
}

}  // namespace
