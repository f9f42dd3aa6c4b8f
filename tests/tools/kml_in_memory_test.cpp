// The converter's documents made from bytes in memory into memory (the entry the fuzz targets use) are
// byte for byte the documents the file run writes, with the same rows and the same parcels left out.
#include "batch/kml_writer.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "tools/simakml/parcel_kml.h"
#include "tools/simakml/point_kml.h"
#include "tools/simakml/point_table.h"

#include "support/kml_check.h"

#include <gtest/gtest.h>

using namespace tools::simakml;
using testing_support::ScratchFolder;

namespace {

TEST(KmlInMemory, PointTableAndDocumentAreTheFilesOnes)
{
    // CP932 names and remarks, an escaped name, a short row, a row without a number, no final line end
    const std::string tableBytes =
        rt::utf8ToCp932("基準\tA&B\t1.0\t2.0\t成果表：ＰＤＦ\t<b>\t36.5\t140.25\tred-dot.png\r\n") +
        "\tshort\r\n\r\n" + "t\tP]]>\t3\t4\t\t\tx\t140\tb2.bmp\n" + "t\tQ\t3\t4\t\t\t36\t140\tb2.bmp";
    ScratchFolder folder;
    testing_support::writeBytes(folder.file("t.txt"), tableBytes);
    PointTable fromFile;
    fromFile.load(folder.file("t.txt"));
    PointTable fromMemory;
    rt::TextFileReader in;
    in.openBytes(tableBytes);
    fromMemory.load(in);
    ASSERT_EQ(fromMemory.size(), 5u);
    for (size_t i = 0; i < fromFile.size(); ++i) EXPECT_EQ(fromMemory.rows[i].text, fromFile.rows[i].text) << i;

    fromFile.markAll();
    fromMemory.markAll();
    const PointKmlOptions options{"http://icons/", "https://p/", "", false};
    const size_t leftOutOfFile = writePointKml(folder.file("work.kml"), fromFile.markedRows(), options);
    std::string document;
    batch::KmlWriter out(&document);
    EXPECT_EQ(writePointKml(out, fromMemory.markedRows(), options), leftOutOfFile);
    EXPECT_EQ(leftOutOfFile, 3u);  // the short row, the empty line, the latitude "x"
    EXPECT_EQ(document, rt::readFileBytes(folder.file("work.kml")));
}

TEST(KmlInMemory, ParcelDocumentIsTheFilesOne)
{
    const std::string sima = rt::utf8ToCp932(
        "A01,1,P1,0.000,0.000,\r\nA01,2,P2,100.000,0.000,\r\nA01,3,P3,100.000,100.000,\r\n"
        "D00,1,区画&1,1,\r\nB01,1,\r\nB01,2,\r\nB01,3,\r\nD00,2,missing,\r\nB01,1,\r\nB01,9,\r\nB01,3");
    ScratchFolder folder;
    testing_support::writeBytes(folder.file("p.sim"), sima);
    KmlProjection projection;
    projection.keiset(8);
    const auto leftOutOfFile =
        runParcelKml(folder.file("p.sim"), projection, parcelColour(1), "2", folder.file("work.kml"));
    rt::TextFileReader in;
    in.openBytes(sima);
    std::string document;
    batch::KmlWriter out(&document);
    EXPECT_EQ(runParcelKml(in, projection, parcelColour(1), "2", out), leftOutOfFile);
    EXPECT_EQ(leftOutOfFile, std::vector<std::string>{"missing"});
    EXPECT_EQ(document, rt::readFileBytes(folder.file("work.kml")));
    EXPECT_NE(document.find("区画&amp;1"), std::string::npos);
}

}  // namespace
