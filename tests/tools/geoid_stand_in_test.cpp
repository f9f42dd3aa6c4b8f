// The stand-in geoid program on the 3 x 3 model fixture (geoid_fixture.h). Expected heights are the
// bilinear interpolation worked by hand from the fixture's nine values.
#include "geoid/geoid_model.h"
#include "geoid/geoid_run.h"
#include "tools/geoid_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using geoid_testing::modelFixture;
using geoid_testing::readBytes;
using geoid_testing::ScratchFolder;
using geoid_testing::writeBytes;

// Builds a line in the layout writeGeoidInput writes (number in 4, name right-aligned in 18,
// latitude and longitude in 15 each), without a line end.
std::string inputLine(int number, const std::string& name, const char* lat, const char* lon)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%4d%18s%15s%15s", number, name.c_str(), lat, lon);
    return buffer;
}

geoid::GeoidModel fixtureModel()
{
    geoid::GeoidModel model;
    std::string why;
    // EXPECT rather than ASSERT: a failed read is reported, and the test still goes on with the
    // model as it stands.
    EXPECT_TRUE(model.read(readBytes(modelFixture), why)) << why;
    return model;
}

// Each output is the input line followed by one 15-character height with four decimals; a point
// outside the grid, in a cell with a missing corner, or with an angle that is no number gives
// 999.0000.
TEST(GeoidStandIn, HeightsAreBilinearInTheCellOfThePoint)
{
    const geoid::GeoidModel model = fixtureModel();
    struct Case {
        const char* what;
        const char* lat;
        const char* lon;
        const char* column;
    };
    // The cell centre gives (10 + 11 + 12 + 14) / 4 = 11.75; on the last column, halfway between
    // 13 and 20 gives 16.5.
    const Case cases[] = {
        {"south-west node", "350000.0000", "1390000.0000", "        10.0000"},
        {"inner node", "350100.0000", "1390130.0000", "        14.0000"},
        // the step 0.016667 taken as 60": a node on the last row and column, not a point just inside
        // the cell whose corner has no value
        {"north-east node, last row and column", "350200.0000", "1390300.0000", "        16.0000"},
        {"centre of the south-west cell", "350030.0000", "1390045.0000", "        11.7500"},
        // t = u = 1/4 in the cell 11 13 / 14 20: 0.75 * 11.5 + 0.25 * 15.5
        {"quarter point", "350015.0000", "1390152.5000", "        12.5000"},
        {"on the last column between rows", "350030.0000", "1390300.0000", "        16.5000"},
        {"a corner without value", "350130.0000", "1390200.0000", "       999.0000"},
        {"on the last row next to the missing value", "350200.0000", "1390045.0000", "       999.0000"},
        {"south of the grid", "345959.0000", "1390100.0000", "       999.0000"},
        {"east of the grid", "350100.0000", "1390300.0100", "       999.0000"},
        {"negative latitude", "-350100.0000", "1390100.0000", "       999.0000"},
        {"sixty minutes do not pack", "356000.0000", "1390100.0000", "       999.0000"},
        {"nan", "nan", "1390100.0000", "       999.0000"},
        {"1e999", "1e999", "1390100.0000", "       999.0000"},
    };
    for (const Case& c : cases) {
        const std::string line = inputLine(7, "P", c.lat, c.lon);
        std::string out;
        geoid::appendGeoidLine(out, line, model);
        EXPECT_EQ(out, line + c.column) << c.what;
    }
}

// Only the last two blank-separated tokens are read as angles, so a name of any width leaves them
// readable; a line without two readable angles still gets 999.0000 and keeps its bytes.
TEST(GeoidStandIn, NamesOfAnyWidthAndLinesThatDoNotReadKeepTheirBytes)
{
    const geoid::GeoidModel model = fixtureModel();
    // a name wider than 18 bytes pushes the angles to the right: they are still the last two tokens;
    // CP932 trail bytes 0x40 and 0x5C are no blanks
    const std::string wide = "   1" + std::string("\x83\x40\x95\x5C", 4) + "ABCDEFGHIJKLMNOPQRSTU" +
                             "    350100.0000   1390130.0000";
    const std::string cases[][2] = {
        {wide, wide + "        14.0000"},
        {"", "       999.0000"},
        {"   1  only one token", "   1  only one token       999.0000"},
        {std::string("\x00\xff\x81 \x01", 5), std::string("\x00\xff\x81 \x01", 5) + "       999.0000"},
    };
    for (const auto& c : cases) {
        std::string out;
        geoid::appendGeoidLine(out, c[0], model);
        EXPECT_EQ(out, c[1]);
    }
}

// The model's header line ends at CR LF, LF or a lone CR alike: the same model, the same heights.
TEST(GeoidStandIn, TheModelReadsWithAnyLineEnd)
{
    const std::string fixture = readBytes(modelFixture);
    const std::string line = inputLine(7, "P", "350015.0000", "1390152.5000");
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        // Rebuilds the fixture with each CR LF, lone LF or lone CR replaced by the chosen end; the
        // compare steps over the LF of a CR LF pair so that the pair is replaced once.
        for (size_t i = 0; i < fixture.size(); ++i) {
            if (fixture[i] == '\r' || fixture[i] == '\n') {
                if (fixture.compare(i, 2, "\r\n") == 0) ++i;
                bytes += lineEnd;
            } else {
                bytes += fixture[i];
            }
        }
        geoid::GeoidModel model;
        std::string why;
        ASSERT_TRUE(model.read(bytes, why)) << why << " " << int(lineEnd[0]);
        std::string out;
        geoid::appendGeoidLine(out, line, model);
        EXPECT_EQ(out, line + "        12.5000") << int(lineEnd[0]);
    }
}

// Whatever the input's line ends, with or without one on the last line, each output line ends in
// CR LF; B lies south of the grid and gets 999.0000.
TEST(GeoidStandIn, TheProgramWritesOneLinePerInputLineWithCrLf)
{
    ScratchFolder folder;
    const std::string a = inputLine(1, "A", "350100.0000", "1390130.0000");
    const std::string b = inputLine(2, "B", "340000.0000", "1390130.0000");
    struct Case {
        const char* what;
        std::string input;
    };
    const Case cases[] = {
        {"CR LF", a + "\r\n" + b + "\r\n"},
        {"LF", a + "\n" + b + "\n"},
        {"no end on the last line", a + "\r\n" + b},
        {"a lone CR", a + "\r" + b + "\r"},
    };
    for (const Case& c : cases) {
        writeBytes(folder.file("temp"), c.input);
        std::string why;
        // runGeoid takes input, output and model paths in that order, returning 0 when it succeeds
        // and filling why otherwise.
        ASSERT_EQ(geoid::runGeoid({folder.file("temp"), folder.file("out.txt"), modelFixture}, why), 0) << why;
        EXPECT_EQ(readBytes(folder.file("out.txt")),
                  a + "        14.0000\r\n" + b + "       999.0000\r\n")
            << c.what;
    }
    // An empty input still succeeds and writes no lines.
    writeBytes(folder.file("temp"), "");
    std::string why;
    ASSERT_EQ(geoid::runGeoid({folder.file("temp"), folder.file("out.txt"), modelFixture}, why), 0);
    EXPECT_EQ(readBytes(folder.file("out.txt")), "");
}

TEST(GeoidStandIn, FailuresEndWithACodeAndOneLine)
{
    ScratchFolder folder;
    writeBytes(folder.file("temp"), inputLine(1, "A", "350100.0000", "1390130.0000") + "\r\n");
    // A header for a 3 x 3 grid, which needs nine values; the value lines after it differ from
    // case to case.
    const std::string header = "35 139 0.016667 0.025 3 3\n";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string model;  // written to "model" when not empty
        int code;
    };
    const std::string temp = folder.file("temp"), out = folder.file("out.txt"), model = folder.file("model");
    const Case cases[] = {
        {"two arguments", {temp, out}, "", 2},
        {"four arguments", {temp, out, modelFixture, "x"}, "", 2},
        {"missing model", {temp, out, folder.file("none.asc")}, "", 3},
        {"short model", {temp, out, model}, header + "1 2 3 4 5 6 7 8\n", 3},
        {"text value", {temp, out, model}, header + "1 2 3 4 x 6 7 8 9\n", 3},
        {"nan value", {temp, out, model}, header + "1 2 3 4 nan 6 7 8 9\n", 3},
        {"1e999 value", {temp, out, model}, header + "1 2 3 4 1e999 6 7 8 9\n", 3},
        {"header of five numbers", {temp, out, model}, "35 139 0.016667 0.025 3\n1 2 3\n", 3},
        {"counts far beyond the file", {temp, out, model}, "35 139 1 1 1e9 1e9\n1 2 3 4\n", 3},
        {"counts that are no whole numbers", {temp, out, model}, "35 139 1 1 2.5 2\n1 2 3 4 5\n", 3},
        {"missing input", {folder.file("none"), out, modelFixture}, "", 4},
        {"output in a missing folder", {temp, folder.file("no/out.txt"), modelFixture}, "", 5},
    };
    for (const Case& c : cases) {
        // The model file is rewritten only for cases that bring their own content; the rest use
        // other paths, so whatever it last held does not matter to them.
        if (!c.model.empty()) writeBytes(model, c.model);
        std::string why;
        // Codes by cause: 2 for a wrong number of arguments, 3 for a model that is missing or does
        // not read as a full grid of finite values with whole counts, 4 for an unreadable input, 5
        // for an output that cannot be created.
        EXPECT_EQ(geoid::runGeoid(c.arguments, why), c.code) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // The reason must be one line, with no newline in it.
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    }
}

}  // namespace
