// File names in the header lines of a listing and of a saved point list. The names come from the file
// system, where a name may hold a line break; the listing is read back by counting its header lines (the
// batch display, the parameter analysis), so a name must never add a line to the header.
#include "batch/listing.h"
#include "output/point_list_report.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

size_t crlfCount(const std::string& bytes)
{
    size_t count = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++count;
    return count;
}

bool holdsLineBreak(const std::string& line) { return line.find_first_of("\r\n") != std::string::npos; }

TEST(HeaderFileNames, LineBreaksInANameNeverAddAHeaderLine)
{
    struct Case {
        const char* what;
        std::string inputPath;
        std::string parPath;
    } cases[] = {
        {"line feed in the input's name", "/data/a\nb.txt", "/par/TKY2JGD.par"},
        {"CR LF in the input's name", "/data/a\r\nb.txt", "/par/TKY2JGD.par"},
        {"line feed in the parameter file's name", "/data/points.txt", "/par/TKY\n2JGD.par"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        batch::ListingHeader listing;
        listing.inputPath = c.inputPath;
        listing.parPath = c.parPath;
        std::string bytes;
        rt::TextFileWriter out;
        out.openBytes(bytes);
        listing.write(out);
        out.close();
        EXPECT_EQ(crlfCount(bytes), static_cast<size_t>(batch::listingHeaderLineCount));
        EXPECT_EQ(bytes.find_first_of("\r\n"), bytes.find("\r\n")) << "no line break but the line ends";
        // the rest of the name stays readable
        EXPECT_NE(bytes.find(c.inputPath.ends_with("b.txt") ? "b.txt" : "points.txt"), std::string::npos);

        output::PointListHeader saved;
        saved.parPath = c.parPath;
        for (core::CoordinateRoute route : {core::CoordinateRoute::XyToXyAndBl, core::CoordinateRoute::XyToXy})
            for (core::ConversionKind kind : {core::ConversionKind::DatumChange, core::ConversionKind::CrustalCorrection}) {
                saved.route = route;
                saved.kind = kind;
                for (const std::string& line : saved.lines(output::ReportForm::Save)) EXPECT_FALSE(holdsLineBreak(line));
            }
    }
}

}  // namespace
