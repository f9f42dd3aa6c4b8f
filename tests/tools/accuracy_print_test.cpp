// The printed accuracy sheet through the recording printer: the 41 ruled lines, the texts at their
// places with both offsets, bold throughout, the names cut by their bytes, a failing printer.
#include "tools/accuracy/accuracy_print.h"

#include "support/recording_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The sheet is held by pointer, so it must outlive the input. The empty header boxes and empty
// rows are there to check that they print nothing.
tools::accuracy::AccuracyPrintInput sheetInput(const tools::accuracy::AccuracySheet& sheet)
{
    tools::accuracy::AccuracyPrintInput in;
    in.sheet = &sheet;
    in.headers = {"work", "area", "", "", "2026", "", "qty", "", "chief"};
    in.rows = {"P1                  1.000 ", "一二三四五六七八          1.000 ", "", "", "", ""};
    in.zoneNo = 13;
    in.font = "IPAGothic";
    return in;
}

// Returns the first recorded text equal to the given one, or null when no such text was printed.
const testing_support::PrintedText* find(const testing_support::RecordingPrinter& p, const std::string& text)
{
    const auto it = std::find_if(p.texts.begin(), p.texts.end(), [&](const auto& t) { return t.text == text; });
    return it == p.texts.end() ? nullptr : &*it;
}

TEST(AccuracySheetPrint, OnePageOfLinesAndTextsWithTheOffsets)
{
    std::array<tools::accuracy::AccuracyPoint, 6> points{};
    points[0] = {100, 200, 100.010, 200.020, false};
    const tools::accuracy::AccuracySheet sheet = tools::accuracy::computeAccuracy(points).sheet;
    struct Case {
        double ox, oy;
    } cases[] = {{0, 0}, {5, -3}};
    // Both the zero offset and (5, −3) are run. Every placed text must move by exactly the offset,
    // on one A4 landscape page of 41 ruled lines whose last call is end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ox);
        testing_support::RecordingPrinter p;
        tools::accuracy::AccuracyPrintInput in = sheetInput(sheet);
        in.offsetX = c.ox;
        in.offsetY = c.oy;
        ASSERT_TRUE(tools::accuracy::printAccuracyTable(p, in));
        EXPECT_EQ(p.orientationNow, platform::cdlLandscape);
        EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "paper A4"), 1);
        EXPECT_EQ(std::count_if(p.calls.begin(), p.calls.end(), [](const std::string& s) { return s.rfind("line ", 0) == 0; }),
                  41);
        EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "newPage"), 0);
        EXPECT_EQ(p.calls.back(), "end");
        for (const std::string& call : p.calls) {
            if (call.rfind("font ", 0) == 0) {
                EXPECT_EQ(call.back(), '1') << call;
            }
        }
        struct Placed {
            const char* text;
            double x, y;
        } placed[] = {{"座標変換プログラムを利用した座標変換", 100, 12.5}, {"work", 46.3, 32.9}, {"2026", 46.3, 42.9},
                      {"chief", 241.2, 42.9},   {" 13 ", 55.9, 67.9},      {"    100.000", 81.4, 77.9},
                      {"0.022", 231.5, 107.9},  {"0.050", 259, 107.9},     {"P1              ", 24, 82.9},
                      {"一二三四五六七八", 24, 102.9}};
        for (const Placed& t : placed) {
            SCOPED_TRACE(t.text);
            const auto* printed = find(p, t.text);
            ASSERT_NE(printed, nullptr);
            EXPECT_NEAR(printed->x, t.x + c.ox, 1e-9);
            EXPECT_NEAR(printed->top, t.y + c.oy, 1e-9);
            EXPECT_EQ(printed->page, 1);
        }
        EXPECT_EQ(find(p, ""), nullptr);  // empty header boxes and rows print nothing
    }
}

TEST(AccuracySheetPrint, NamesCutByTheirBytesAndAFailingPrinter)
{
    // A name of exactly 16 bytes followed by blanks comes back without the blanks.
    EXPECT_EQ(tools::accuracy::accuracyRowName("ABCDEFGHIJKLMNOP  1.000"), "ABCDEFGHIJKLMNOP");
    // a field of 16 bytes: 9 of characters and 7 blanks
    EXPECT_EQ(tools::accuracy::accuracyRowName("一二三 あ          1.000"), "一二三 あ       ");
    // An empty row gives an empty name, not 16 blanks.
    EXPECT_EQ(tools::accuracy::accuracyRowName(""), "");

    const tools::accuracy::AccuracySheet sheet{};
    // A failure at begin or at end makes the print report false; when end fails, the printer's
    // last call must be abort.
    for (const bool atBegin : {true, false}) {
        testing_support::RecordingPrinter p;
        (atBegin ? p.failBegin : p.failEnd) = true;
        EXPECT_FALSE(tools::accuracy::printAccuracyTable(p, sheetInput(sheet)));
        if (!atBegin) {
            EXPECT_EQ(p.calls.back(), "abort");
        }
    }
}

}  // namespace
