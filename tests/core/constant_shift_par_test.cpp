// The test grid files of one constant shift over a block of cells: the codes of the block worked out by
// hand for a point whose block crosses a second-order boundary in both directions, written ascending and
// once each, every record with the same two values.
#include "support/parfile_generator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::generateParFile;
using testing_support::meshBlockAround;
using testing_support::ParFileOptions;

// 35°40'15", 139°45'22.5": the centre of cell 5339-46-00; its neighbours to the south and west lie in
// the second-order meshes 5339-35, 5339-36 and 5339-45.
constexpr double cornerB = 35 + 40.0 / 60 + 15.0 / 3600;
constexpr double cornerL = 139 + 45.0 / 60 + 22.5 / 3600;

TEST(ConstantShiftParFile, ABlockAroundAPointIsWrittenAscendingWithOneShift)
{
    ParFileOptions o;
    o.meshes = meshBlockAround(cornerB, cornerL, 1);
    o.meshes.push_back(o.meshes.front());  // a repeated code is written once
    o.constantShift = std::make_pair(11.5, -12.25);
    const std::string expected = "JGD2000-TokyoDatum Ver.2.1.1\r\nMeshCode   dB(sec)   dL(sec)\r\n"
                                 "53393599  11.50000 -12.25000\r\n53393690  11.50000 -12.25000\r\n"
                                 "53393691  11.50000 -12.25000\r\n53394509  11.50000 -12.25000\r\n"
                                 "53394519  11.50000 -12.25000\r\n53394600  11.50000 -12.25000\r\n"
                                 "53394601  11.50000 -12.25000\r\n53394610  11.50000 -12.25000\r\n"
                                 "53394611  11.50000 -12.25000\r\n";
    const auto file = generateParFile(o);
    EXPECT_EQ(file.bytes, expected);
    ASSERT_EQ(file.records.size(), 9u);
    EXPECT_EQ(file.records[4].mesh, 53394519);
    EXPECT_FLOAT_EQ(file.records[4].value1, 11.5f);
    EXPECT_FLOAT_EQ(file.records[4].value2, -12.25f);
}

TEST(ConstantShiftParFile, TheShiftAlsoReplacesTheValuesOfAnArea)
{
    ParFileOptions o;
    o.records = 3;
    o.headerLines = 16;
    o.line1 = testing_support::patchJgdLine1;
    o.constantShift = std::make_pair(-0.5, 0.25);
    const auto file = generateParFile(o);
    ASSERT_EQ(file.records.size(), 3u);
    for (const auto& r : file.records) {
        EXPECT_FLOAT_EQ(r.value1, -0.5f);
        EXPECT_FLOAT_EQ(r.value2, 0.25f);
    }
    EXPECT_NE(file.bytes.find("\r\n52360000  -0.50000   0.25000\r\n52360001  -0.50000   0.25000\r\n"),
              std::string::npos);
}

}  // namespace
