// The once-per-run warning switch: under it the first point outside Japan draws its warnings and no later
// point does, every point is still converted, and outside a run each point warns again.
#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/parfile.h"
#include "core/point_transform.h"
#include "core/run_warnings.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

namespace {

using core::curPoint;
using core::RunWarning;

class RunWarningsTest : public ::testing::Test {
protected:
    RunWarningsTest()
    {
        core::fillEllipsoids();
        core::parHeader[1].clear();
        core::parCount = 0;
    }
    // The test fails here if the scripted platform reports its script unfinished, for example an
    // Ok answer queued for a box that never appeared.
    ~RunWarningsTest() override { EXPECT_TRUE(sp.scriptDone()); }

    // One point through the tools' datum change; returns the boxes it drew.
    size_t convert(double lat, double lon)
    {
        // Boxes are counted before and after, so the return holds only the boxes this one point
        // drew.
        const size_t before = sp.boxes.size();
        curPoint.side[1].latText = core::latLonText(lat);
        curPoint.side[1].lonText = core::latLonText(lon);
        curPoint.side[1].latDeg = lat;
        curPoint.side[1].lonDeg = lon;
        // Side 2 is cleared first, so the non-zero check below proves this call wrote the
        // converted latitude.
        curPoint.side[2] = {};
        bool ok = false;
        core::transformTokyoToJgd(ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(curPoint.convNote, "[3par]");
        EXPECT_NE(curPoint.side[2].latDeg, 0) << "converted all the same";
        return sp.boxes.size() - before;
    }

    testing_support::ScriptedPlatform sp;
};

TEST_F(RunWarningsTest, OnlyTheFirstPointOutsideWarnsInARun)
{
    {
        core::WarnOncePerRun once({RunWarning::OutsideJapan});
        EXPECT_EQ(convert(35.5, 139.5), 0u);
        sp.answerNext(platform::MsgResult::Ok);
        // Two Ok answers are queued because the first outside point draws two boxes.
        sp.answerNext(platform::MsgResult::Ok);
        EXPECT_EQ(convert(10.5, 100.5), 2u) << "the first point outside: both its boxes";
        EXPECT_EQ(sp.boxes[0].title, "TKY2JGD");
        // ASSERT stops the loop at the first failure instead of reporting up to a thousand.
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(convert(10.5 + i * 1e-3, 100.5), 0u);
        // A point at another place outside Japan is still silent, since the switch holds the kind,
        // not the place.
        EXPECT_EQ(convert(15.5, 139.5), 0u);
    }
    // the run over: a single point warns again
    sp.answerNext(platform::MsgResult::Ok);
    EXPECT_EQ(convert(15.5, 139.5), 1u);
    sp.answerNext(platform::MsgResult::Ok);
    EXPECT_EQ(convert(15.5, 139.5), 1u);
}

TEST_F(RunWarningsTest, TheSwitchHoldsOnlyTheKindsNamed)
{
    struct Step {
        RunWarning kind;
        bool shown;
    };
    {
        core::WarnOncePerRun once({RunWarning::NoConvergence});
        // NoConvergence shows once and is then held back. OutsideJapan, not named in this switch,
        // shows every time.
        const Step steps[] = {{RunWarning::NoConvergence, true},
                              {RunWarning::NoConvergence, false},
                              {RunWarning::OutsideJapan, true},
                              {RunWarning::OutsideJapan, true},
                              {RunWarning::NoConvergence, false}};
        for (const Step& s : steps) EXPECT_EQ(core::showRunWarning(s.kind), s.shown);
    }
    {
        core::WarnOncePerRun next({RunWarning::NoConvergence, RunWarning::OutsideJapan});
        // runWarningOpen reports the kind unshown in this run without showing it. After
        // showRunWarning it turns false.
        EXPECT_TRUE(core::runWarningOpen(RunWarning::NoConvergence)) << "a new run starts afresh";
        EXPECT_TRUE(core::showRunWarning(RunWarning::NoConvergence));
        EXPECT_FALSE(core::runWarningOpen(RunWarning::NoConvergence));
    }
    // Once every switch is destroyed, each call shows the warning again.
    EXPECT_TRUE(core::showRunWarning(RunWarning::NoConvergence));
    EXPECT_TRUE(core::showRunWarning(RunWarning::NoConvergence));
}

}  // namespace
