/*
 * Tests the elevation correction, where correctHeight adds the grid's interpolated dB to a height,
 * or subtracts it when the installed HeightToolView reports reverse checked. Before each test the
 * fixture loads four records into the shared par arrays and rebuilds the index. It also installs a
 * ReverseBox, which swaps itself in as the tool view when built and puts the previous view back
 * when destroyed. Points with no grid value must set ok to false and out to noGridValue, and must
 * show no message box.
 */
#include "core/grid.h"
#include "core/height.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tool view whose reverse answer is the public checked flag, so a test flips the direction between
// calls.
class ReverseBox : public core::HeightToolView {
public:
    // Keeps the view setHeightToolView returns so the destructor can reinstall it, instead of
    // leaving the global pointing at a destroyed object.
    ReverseBox() { previous_ = core::setHeightToolView(this); }
    ~ReverseBox() override { core::setHeightToolView(previous_); }
    bool checked = false;
    bool reverseChecked() const override { return checked; }

private:
    core::HeightToolView* previous_;
};

class HeightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::batchMode = 1;
        // height corrections of the elevation file at the corners of 5339-46-11
        const int32_t meshes[] = {53394611, 53394612, 53394621, 53394622};
        const float dH[] = {0.1234f, 0.1301f, 0.0987f, 0.1111f};
        // Records are numbered from 1, so slots 1 to 4 are filled and slot 0 is untouched.
        core::parCount = 4;
        for (int i = 0; i < 4; ++i) {
            core::parMesh[i + 1] = meshes[i];
            core::parDB[i + 1] = dH[i];
            // Only dB is read by these tests, so dL is zero.
            core::parDL[i + 1] = 0;
        }
        // The index is built from the arrays, so it must be rebuilt after they are written or
        // lookups would see the earlier contents.
        core::rebuildParIndex();
    }
    void TearDown() override { core::batchMode = 0; }
    testing_support::ScriptedPlatform platform;
    ReverseBox box;
};

TEST_F(HeightTest, AddsTheGridCorrectionAndSubtractsItInReverse)
{
    // dH comes from the same interpolation correctHeight applies, which is why both directions can
    // be compared exactly.
    const double dH = core::interpolateParGrid(35.68, 139.77).dB;
    double out;
    bool ok = false;
    core::correctHeight(35.68, 139.77, 25.0, out, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, 25.0 + dH);

    box.checked = true;
    core::correctHeight(35.68, 139.77, 25.0, out, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, 25.0 - dH);
}

// Forward then reverse uses the same dH, yet (h + dH) - dH is h only up to the rounding of the
// addition: the way back is close to, not always bit for bit, the starting height.
TEST_F(HeightTest, ForwardThenReverseReturnsToTheStartWithinRounding)
{
    int notBitExact = 0;
    // Heights run from -50 to 3776 in steps of 0.377, about 10,149 values, at three latitudes:
    // roughly 30,400 round trips.
    for (double h = -50.0; h <= 3776.0; h += 0.377) {
        for (double B : {35.676, 35.68, 35.6832}) {
            double up, back;
            bool ok1 = false, ok2 = false;
            box.checked = false;
            core::correctHeight(B, 139.77, h, up, ok1);
            box.checked = true;
            core::correctHeight(B, 139.77, up, back, ok2);
            ASSERT_TRUE(ok1 && ok2);
            // The tolerance is relative 1e-12 with a floor of 1e-12 below |h| = 1; at h = 3776 it
            // allows about 3.8e-9.
            EXPECT_NEAR(back, h, 1e-12 * std::max(1.0, std::abs(h)));
            if (back != h) ++notBitExact;
        }
    }
    EXPECT_GT(notBitExact, 0);  // why the tolerance is needed
}

TEST_F(HeightTest, NoCorrectionWhereTheGridHasNoValue)
{
    struct Case {
        double B, L;
    } cases[] = {{19.99, 139.77}, {46.01, 139.77}, {35.68, 119.99}, {35.68, 154.01}, {35.70, 139.77}};
    for (const Case& c : cases) {
        double out = 0;
        // Both start at values the call must overwrite, so the checks prove it writes out and ok.
        bool ok = true;
        core::correctHeight(c.B, c.L, 25.0, out, ok);
        EXPECT_FALSE(ok) << c.B << " " << c.L;
        EXPECT_EQ(out, core::noGridValue) << c.B << " " << c.L;
    }
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(HeightTest, WithoutTheToolTheCorrectionRunsForward)
{
    // With no tool view the call runs forward; every loaded dB is positive, so out must exceed 10.
    // The old view is put back for ReverseBox's destructor.
    core::HeightToolView* tool = core::setHeightToolView(nullptr);
    double out;
    bool ok;
    core::correctHeight(35.68, 139.77, 10.0, out, ok);
    EXPECT_GT(out, 10.0);
    core::setHeightToolView(tool);
}

}  // namespace
