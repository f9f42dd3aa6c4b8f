// The conversion listing: the text report a file engine writes when the user saves as text (blank,
// comma or tab delimited), and the line builders of every report header of the program.
//
// A listing is a fixed ListingHeader of exactly 18 lines, then one row per point read, failed points
// included. Readers skip 18 lines and take every later line as a row, so a header line without content
// is still written (as an empty line) and no option changes the count.
//
// A row is 14 fields joined by the delimiter, with the delimiter before the note written also when the
// note is empty (13 delimiters in every row). With the delimiters replaced by blanks a row is exactly a
// FullPair row of the point list (core::pointListRow): the 16-byte name, then the twelve values of the
// two sides right-aligned in the point list's widths, each followed by its delimiter, then the note.
// The batch driver shows the rows that way.
//
// Encodings: header lines are UTF-8 texts of the program, written through TextFileWriter::writeLine,
// which converts them to CP932 (the printed report draws the same texts). Rows are made as CP932 bytes
// and written as they are: the point name comes from the input file in CP932, and its width and cut are
// counted in those bytes; every other field is ASCII.
//
// Speed: a row is formatted into one buffer with no allocation once the buffer has grown; the number
// masks are built once, with the listing. A row costs about 0.4 µs in PackedDms and 0.8 µs in the
// notations that compute their texts (bench/bench_listing.cpp).
#pragma once

#include "core/approval_notice.h"
#include "core/batch_options.h"
#include "runtime/format.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rt {
class TextFileWriter;
}

namespace batch {

// ---- Line builders of the report headers (UTF-8 texts, no line end) ----

// "_/" repeated to `chars` characters (an even number): the banner above and below the notes.
std::string bannerLine(size_t chars);
// "-" written `chars` times: the rule under the column titles.
std::string ruleLine(size_t chars);
// " 変換プログラム：Tolv TOOL 4 Ver.4.7.0": the program and its version numbers.
std::string programLine(int major, int minor, int revision);
// " 変換パラメータファイル:" (half-width colon), the file name of the parameter file's path, " (", its
// version, ")". With no file loaded both are empty and the line ends " ()".
std::string parameterFileLine(std::string_view parPath, std::string_view parVersion);
// " 平面直角座標系：", the zone number between two blanks, "系".
std::string zoneLine(int zone);
// " 測地系：世界測地系" or " 測地系：日本測地系".
std::string datumLine(bool jgd2000);
// " 変換元ファイル：" and the file name of the input path.
std::string sourceFileLine(std::string_view inputPath);

// The name of an angle notation: "ddmmss.sssss", "dd.mmsssssss", "dd.dddddddddddd", "dd-mm-ss.sssss"
// (an unknown code names PackedDms).
const char* notationText(int16_t angleFormat);
enum class NotationLabel {
    InputLong,    // " 入力値(緯度・経度・真北方向角)："
    OutputLong,   // " 計算値(緯度・経度・真北方向角)："
    InputShort,   // " 入力値："
    OutputShort,  // " 計算値："
    Plane,        // " 緯度・経度ﾌｫｰﾏｯﾄ："
};
// The label, then the notation's name.
std::string notationLine(NotationLabel label, int16_t angleFormat);

enum class ListingNote {
    NotConverted,  // " 計算値に「-9999.」がある行は，変換されなかった行です。"
    NotCorrected,  // " 計算値に「-9999.」がある行は，補正されなかった行です。"
    ThreePar,      // " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。"
    DroppedLines,  // " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡"
};
const char* noteLine(ListingNote note);

// The two sides of a conversion, named in the direction line and the side titles.
enum class SidePair {
    Datum,    // "日本測地系" -> "世界測地系"
    Crustal,  // "変動前" -> "変動後"
};
// The input side's name and the output side's name; `inverse` (chkInv) swaps them.
std::array<const char*, 2> sideNames(SidePair pair, bool inverse);
// The notation line of one side of the plane-coordinate listings: " ", the side's name, "角度ﾌｫｰﾏｯﾄ："
// and the notation's name (" 変動前角度ﾌｫｰﾏｯﾄ：ddmmss.sssss"); side 0 is the input side, 1 the output
// side, named by sideNames.
std::string sideNotationLine(SidePair pair, bool inverse, int side, int16_t angleFormat);
// The direction line of the wide headers, 200 Shift_JIS bytes: 21 blanks, the input side's name, a
// blank, a run of ">", a blank, the output side's name, a blank, a run of ">" as long as the first (78
// for the datums, 82 for the deformation states).
std::string directionLine(SidePair pair, bool inverse);
// The side titles of the narrow headers: `lead` blanks, the input side's name, " (入力値)", `gap` blanks,
// the output side's name, " (計算値)". The saved ShortPair header uses 24/15 between the datums and 26/19
// between the deformation states, the printed ones 25/14, 24/15, 27/18, 26/19; `inverse` (chkInv) swaps
// the names.
std::string sideTitleLine(SidePair pair, bool inverse, int lead, int gap);

// One column title: its text, the blanks before it on a blank-delimited line, and its cell on a
// comma-delimited line: `commaLead` blanks, the text, blanks up to `width` Shift_JIS bytes (the width of
// the column's data field); the last cell of a line gets no closing blanks.
struct ColumnTitle {
    std::string_view title;
    int spaceLead;
    int commaLead;
    int width;
};
// The column-title line for a save format: Space the titles each after its run of blanks, Comma the
// cells joined by ",", Tab the bare titles joined by tabs.
std::string columnTitleLine(std::span<const ColumnTitle> titles, core::SaveFormat format);

// The column titles of the listing: the name, then latitude, longitude, X, Y, bearing and scale of both
// sides (the wide header with latitude first).
std::span<const ColumnTitle> conversionColumnTitles();
// The column titles of the wide plane-coordinate listings: the name, then X, Y, latitude, longitude,
// bearing and scale of both sides, so that the commas of the title line stand where the rows' delimiters
// stand (the output side's 経度 centred in its cell).
std::span<const ColumnTitle> planeWideColumnTitles();

// ---- The narrow headers of the latitude/longitude listings without plane coordinates (84 characters)

inline constexpr size_t narrowLineChars = 84;
// The direction line above the short titles: the input side's name with "（入力値）", the output side's
// with "（計算値）"; datums after 25 blanks with 13 between (58 characters), deformation states after 27
// blanks with 17 between.
std::string shortDirectionLine(SidePair pair, bool inverse);
// The same with its own blanks: `lead` before the input side's label, `gap` between the labels. The
// plane-coordinate listings of X and Y only use 25/14 between the datums and 28/17 between the
// deformation states.
std::string shortDirectionLine(SidePair pair, bool inverse, int lead, int gap);
// The one title line of the plane-coordinate listings of X and Y only, every delimiter:
// "     点名              Ｘ座標           Ｙ座標           Ｘ座標           Ｙ座標" (5, 14, 11, 11 and 11
// blanks before the titles).
std::string planePairTitleLine();
// The one title line of every delimiter: "     点名               緯度            経度             緯度
// 経度" (5, 15, 12, 13 and 13 blanks before the titles).
std::string shortPairTitleLine();
// The approval notice in the three lines of the narrow headers that name only the approval: two lines of
// one blank, then the kind's line after one more blank ("  測地系の変換 (承認番号 未取得 承認日 なし)").
std::array<std::string, 3> approvalLinesAfterBlanks(core::ApprovalKind kind);

// The delimiter of a text save: " ", "," or a tab (" " also for SIMA and APA, which write no listing).
char listingDelimiter(core::SaveFormat format);

// ---- The conversion listing ----

inline constexpr int listingHeaderLineCount = 18;

// The 18 header lines of the conversion listing of the datum change of latitude/longitude files with
// plane coordinates: banner, program, parameter file, zone, source file, the two notation lines, the
// notes on "-9999.", "3par" and dropped lines, an empty line, the approval notice in one line, banner,
// empty line, direction line, empty line, column titles, rule.
struct ListingHeader {
    core::SaveFormat format = core::SaveFormat::Space;
    bool inverse = false;  // chkInv
    int16_t inBlFormat = 0;
    int16_t outBlFormat = 0;
    int16_t zoneNo = 9;
    std::string parPath;
    std::string parVersion;
    std::string inputPath;
    int versionMajor = 0, versionMinor = 0, versionRevision = 0;
    // Datum: the header above. Crustal: the crustal correction's, with the datum line
    // " 測地系：世界測地系" after the zone, the note on "-9999." rows that were not corrected in place of the
    // two notes on "-9999." and "3par", its own approval notice and the direction line of the deformation
    // states; still 18 lines.
    SidePair pair = SidePair::Datum;

    // The header as it stands now: the run's save format and direction, the core's notations, zone and
    // parameter file, the platform's version numbers.
    static ListingHeader current(const core::BatchOptions& options, std::string inputPath);

    std::array<std::string, listingHeaderLineCount> lines() const;
    void write(rt::TextFileWriter& out) const;
};

// One side of a point as the listing writes it.
struct ListingSide {
    double lat = 0;                // packed ddmmss value P
    double lon = 0;                // packed ddmmss value P
    double x = 0;
    double y = 0;
    std::string_view bearing;      // the projection's packed bearing text ("+01234.567")
    std::string_view scale;        // the projection's scale text, 10 characters
    // false: the projection gave no result; X, Y and bearing are written "-9999." and the scale
    // "    -9999.", the latitude and longitude as they are.
    bool projected = true;
};

// The rows of one listing: delimiter, notations and X/Y masks fixed when it is made.
class ConversionListing {
public:
    ConversionListing(core::SaveFormat format, int16_t inBlFormat, int16_t outBlFormat, int16_t inXyDecimals,
                      int16_t outXyDecimals);
    // By the core's settings now.
    static ConversionListing current(core::SaveFormat format);

    // The row of a converted point appended to `out`, CP932 bytes without line end. `cp932Name` is the
    // point's name as CP932 bytes; a "," in it becomes "､" when the delimiter is a comma. `note` is
    // "3par" or empty.
    void appendRow(std::string& out, std::string_view cp932Name, const ListingSide& input,
                   const ListingSide& output, std::string_view note) const;
    // The row of a point that failed to convert: side 2 is "-9999." in every field, the scale field
    // "    -9999.", and the note empty.
    void appendFailedRow(std::string& out, std::string_view cp932Name, const ListingSide& input) const;

    // The same rows written as lines (CR LF).
    void writeRow(rt::TextFileWriter& file, std::string_view cp932Name, const ListingSide& input,
                  const ListingSide& output, std::string_view note);
    void writeFailedRow(rt::TextFileWriter& file, std::string_view cp932Name, const ListingSide& input);

    // Latitude or longitude text of a packed value P in a notation (without alignment): PackedDms P with
    // "0.00000"; DotDms P / 10000 with "0.000000000"; DecimalDeg the degrees with "0.000000000000", "-"
    // before a negative value; DashedDms |P| with "0.00000" cut into degrees-minutes-seconds after the
    // sign, a value below one degree filled with zeros to "0-mm-ss.sssss".
    void appendLatLon(std::string& out, double packed, int16_t angleFormat) const;

    // A computed latitude or longitude (decimal degrees) in a notation, from its packed text (d "#0",
    // m "00", s "00.00000" of splitDegToDms with its 60-second carry, "-" before a negative value):
    // PackedDms the text itself; DotDms its value / 10000 with "0.000000000"; DecimalDeg the degrees of
    // its value with "0.000000000000"; DashedDms the text cut into degrees-minutes-seconds. Below one
    // degree the text keeps its "0": 0°30' gives "03000.00000" and "0-30-00.00000".
    void appendComputedLatLon(std::string& out, double degrees, int16_t angleFormat) const;

    // The angles of one side of a plane-coordinate row, after its X and Y: latitude and longitude from
    // their packed texts in the notation, unsigned; the bearing of true north (-gamma, gamma in radians)
    // from its packed text in the notation; the scale text of m; right-aligned in 16, 16, 12 and 10, each
    // followed by the delimiter.
    void appendPlaneAngles(std::string& out, double B, double L, double gamma, double m, int16_t angleFormat) const;
    // The same four fields of a side that has no angles: "-9999." in each, the scale "    -9999.".
    void appendFailedPlaneAngles(std::string& out) const;

    // The name cut or padded to 16 bytes, then the delimiter.
    void appendName(std::string& out, std::string_view cp932Name) const;
    // A text right-aligned in `width` characters (a longer one keeps its first `width`), then the
    // delimiter.
    void appendField(std::string& out, std::string_view text, size_t width) const;
    // The row of the latitude/longitude listings without plane coordinates (ShortPair): the name, the
    // input latitude and longitude (packed values in the input notation), the computed ones (decimal
    // degrees in the output notation, from their packed texts) or "-9999." in both when `computed` is
    // null, each of the five followed by the delimiter, then the note.
    void appendShortPairRow(std::string& out, std::string_view cp932Name, double inLat, double inLon,
                            const std::array<double, 2>* computed, std::string_view note) const;

    char delimiter() const { return delimiter_; }

private:
    // The bearing of true north in degrees, its packed text in the notation.
    void appendComputedBearing(std::string& out, double degrees, int16_t angleFormat) const;
    void appendSide(std::string& out, int side, const ListingSide& values, int16_t angleFormat,
                    const rt::NumberMask& xyMask) const;

    char delimiter_;
    int16_t inBlFormat_;
    int16_t outBlFormat_;
    rt::NumberMask inXyMask_;
    rt::NumberMask outXyMask_;
    rt::NumberMask packedMask_{"0.00000"};
    rt::NumberMask dotMask_{"0.000000000"};
    rt::NumberMask degreeMask_{"0.000000000000"};
    rt::NumberMask bearingDotMask_{"0.0000000"};
    rt::NumberMask bearingDegreeMask_{"0.000000000"};
    std::string line_;  // the row being written
    mutable std::string scratch_;  // a packed text read back by the computed notations
    mutable std::string field_;    // one computed field, written before it is aligned
};

}  // namespace batch
