// SIMA coordinate files (".sim"): comma-separated records, one a line, CP932 bytes with CR LF.
//
// Writing: a file written afresh holds the four header records (SimaHeader), one "A01" record per point
// (SimaPoint) in output order, and the end record "A99,". The writers build each record, its CR LF
// included, into a string that the caller writes as it is (TextFileWriter::writeRaw).
//
// Reading: a point record is a line that begins with the point prefix ("A01"; the coordinate geometry asks
// for "A01,"). Records of every other kind, "a01" in lower case and the header lines are passed over, never
// counted or interpreted, so a file without a header or an end record yields its points all the same.
// A record is split by position (core::splitRecord): an empty number or name keeps its place, so X and Y
// are always fields 4 and 5; a field the record does not reach is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace batch {

inline constexpr std::string_view simaPointPrefix = "A01";
// Fields the engines ask for: the sixth (height) takes the rest of the record. The elevation tool asks for
// seven, so that the height stands alone.
inline constexpr int simaFieldCount = 6;
inline constexpr std::string_view simaEndRecord = "A99,";
// X and Y are written right-aligned in this many bytes.
inline constexpr size_t simaXyWidth = 16;

// The four header lines. The texts are the program's UTF-8 and are written in CP932:
//   "Z00,/Tolv TOOL 4 DATA/,"  "G00,03," coordinateSystem  "Z00,/" dataTitle "/,"  "A00,"
struct SimaHeader {
    std::string coordinateSystem;  // e.g. "平面直角座標系：9系"; empty for the line "G00,03,"
    std::string dataTitle;         // e.g. "座標データ"
};

// One point record: "A01," number "," name "," X "," Y "," height ",". The texts are CP932 bytes.
// Written, the name has every "," replaced by the half-width "､" and X and Y stand right-aligned in 16
// bytes (a longer text keeps its first 16). Read, the texts are views into the line, X and Y without the
// blanks before them, and the height is field 6 as the split leaves it.
struct SimaPoint {
    std::string_view number;
    std::string_view name;
    std::string_view x;
    std::string_view y;
    std::string_view height;
};

void appendSimaHeader(std::string& out, const SimaHeader& header);
void appendSimaPoint(std::string& out, const SimaPoint& point);
void appendSimaEnd(std::string& out);

// Whether a line is one of the parcel records "D00", "B01", "D99", "F00" (its first three characters).
inline bool isSimaParcelRecord(std::string_view line)
{
    const std::string_view kind = line.substr(0, 3);
    return kind == "D00" || kind == "B01" || kind == "D99" || kind == "F00";
}

// The point of a line, or nothing when the line is no point record. The views live as long as the line.
std::optional<SimaPoint> readSimaPoint(std::string_view line, std::string_view prefix = simaPointPrefix,
                                       int fieldCount = simaFieldCount);

}  // namespace batch
