// PointKml: the SIMA to KML converter's point document. `kml` writes the marked rows of the point table,
// `kml2` every line of the direct conversion's work file; both write the document work file that the
// delivery (batch::writeUtf8Kml) then saves.
//
// One placemark per row: name and type as its name, a description (X and Y unless hidden, the two
// remarks after the PDF-link rule), the point at its longitude and latitude, and a style reference when
// the row's icon names a style. Styles: the listed icons (kmlIconList) in list order, then one block per
// distinct other icon in order of first use; each style once. Everything the row holds is escaped
// (batch/kml_writer.h); remarks stay the HTML the user typed.
//
// A row whose latitude or longitude is not a number gives no placemark; the writers count such rows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {
class KmlWriter;
}

namespace tools::simakml {

// The 23 style names that have an icon of their own, in the order their blocks are written.
inline constexpr std::array<std::string_view, 23> kmlIconList = {
    "blue-dot",   "ltblue-dot",   "green-dot",     "yellow-dot",    "purple-dot",     "red-dot",
    "pink-dot",   "orange-dot",   "blue",          "ltblue",        "green",          "yellow",
    "purple",     "red",          "pink",          "orange",        "blue-pushpin",   "ltblu-pushpin",
    "grn-pushpin", "ylw-pushpin", "purple-pushpin", "red-pushpin", "pink-pushpin",
};

// The PDF-link markers of the two remarks.
inline constexpr std::string_view seikahyoMarker = "成果表：ＰＤＦ";
inline constexpr std::string_view tennokiMarker = "点の記：ＰＤＦ";

struct PointKmlOptions {
    std::string iconBase;          // the icon base address, ending with "/" (withTrailingSlash)
    std::string seikahyoPrefix;    // 成果表 link prefix
    std::string tennokiPrefix;     // 点の記 link prefix
    bool hideCoordinates = false;  // no X/Y line in the descriptions
};

// The base address with "/" appended when its last character is not "/" (an empty text gives "/").
std::string withTrailingSlash(std::string_view base);

// The style a row's icon field names: the field with its blanks removed, less its last four characters
// (a text of four characters or fewer is its own name); nothing when the text is empty, "default", or
// "default" with a four-character ending.
std::optional<std::string> kmlStyleName(std::string_view iconField);

// kml: the rows (already the marked ones, in table order). Returns the number of rows left out.
size_t writePointKml(const std::string& workPath, const std::vector<std::string_view>& rows,
                     const PointKmlOptions& options);
// The same document through a writer of the caller's (a file or memory); the writer ends closed.
size_t writePointKml(batch::KmlWriter& out, const std::vector<std::string_view>& rows, const PointKmlOptions& options);

// kml2: every line of `tempPath`, with the one style of the default icon; deletes `tempPath`. Returns the
// number of rows left out.
size_t kml2(const std::string& tempPath, const std::string& workPath, std::string_view defaultIcon,
            const PointKmlOptions& options);

}  // namespace tools::simakml
