// Point text files: delimited text files of points (the TKY2JGD input and output files, ".txt" and ".csv"
// lists) read line by line through the extraction pattern of a BatchOptions value.
//
// For every line, numbered from 1 (every line counts, skipped ones too):
// 1. an empty line is skipped;
// 2. a line whose number is below the start row is skipped (the start row is not rounded; 0 and 1 read
//    every line);
// 3. the class of the first character, as read (a leading blank or delimiter is the first character):
//    single-byte when its CP932 code is below 256, so ASCII and half-width katakana, double-byte
//    otherwise; LeadCharClass::HalfWidth skips single-byte and FullWidth double-byte first characters;
// 4. a line whose first character equals one of the exclusion characters is skipped;
// 5. the line is split by core::splitFields into N fields, N the largest column plus 1, so the N-th field
//    takes the rest of the line (by position with a comma, collapsing runs of blanks or tabs);
// 6. the latitude and longitude (or X and Y) are the fields of their columns. Angles are read in the
//    input notation by core::readPackedAngle into signed packed values, then to degrees by unpackDdmmss;
//    X and Y must be wholly decimal numbers (blanks around allowed). A missing or empty field, a value
//    that is not wholly a number ("1,000", hexadecimal, full-width digits, "nan"), and an angle whose
//    degrees do not fit the 16-bit routines skip the line silently.
// The name is the field of the name column, empty when the line does not reach it; the line is still a
// point.
//
// Everything works on the CP932 bytes of the file (a trail byte is never a comma, blank or tab), so
// undecodable bytes can neither crash the reader nor shift a field. A line costs no allocation: the
// fields are views into the line. The file is read by InputLines: a UTF-8 file arrives as CP932, a UTF-8
// byte-order mark at the start of the file is skipped, and CR LF, LF and a last line without line end
// read alike. Memory stays constant whatever the length of the file.
#pragma once

#include "core/batch_options.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "batch/input_lines.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace batch {

// What the two value columns hold.
enum class PointTextValues {
    Angles,   // latitude and longitude in an input notation (AngleFormat)
    PlaneXy,  // X and Y in metres
};

// A point of a selected line.
struct PointTextPoint {
    std::string_view name;  // CP932 bytes of the name field, as the line holds it; empty when missing
    double first = 0;       // packed latitude (sign kept) or X
    double second = 0;      // packed longitude or Y
    double firstDegrees = 0;   // decimal degrees of the packed values (Angles only)
    double secondDegrees = 0;
};

class PointTextFile {
public:
    // The pattern is taken once. Its columns should have passed columnsValid; with others nothing fails,
    // and a column outside the fields reads as an empty field.
    PointTextFile(const core::BatchOptions& options, PointTextValues values,
                  int16_t angleFormat = core::PackedDms);

    // The columns of a pattern may be read: each from 1 to 20, and no two equal.
    static bool columnsValid(const core::BatchOptions& options);

    // N: the largest column plus 1.
    int fieldCount() const { return fieldCount_; }

    // Steps 1 to 4 on one line (CP932 bytes without line end) of the given number.
    bool selects(std::string_view line, uint64_t lineNumber) const;
    // Step 5.
    core::Fields split(std::string_view line) const;
    // The name field, empty when the line lacks it.
    std::string_view nameOf(const core::Fields& fields) const;
    // Step 6 on the fields of a line: false when the values do not read.
    bool readValues(const core::Fields& fields, PointTextPoint& point) const;
    // The texts of the two value columns, empty when the line lacks them.
    std::string_view firstOf(const core::Fields& fields) const { return fields[xbColumn_]; }
    std::string_view secondOf(const core::Fields& fields) const { return fields[ylColumn_]; }
    // Step 6 on the two value texts, wherever they come from (a text line's columns, or the X and Y of a
    // SIMA or APA point): false when they do not read.
    bool readValueTexts(std::string_view first, std::string_view second, PointTextPoint& point) const;
    // The whole rule on one line: true when the line is a point.
    bool readLine(std::string_view line, uint64_t lineNumber, PointTextPoint& point) const;

    // The file, line by line: open, then nextLine until it gives false. line() is valid until the next
    // call; lineNumber() counts every line read, from 1.
    void open(const std::string& path);
    bool nextLine();
    std::string_view line() const { return line_; }
    uint64_t lineNumber() const { return lines_.lineCount(); }
    void close() { lines_.close(); }
    // Reads on to the next point; false at the end of the file.
    bool nextPoint(PointTextPoint& point);

private:
    char delimiter_;
    int nameColumn_, xbColumn_, ylColumn_;
    int fieldCount_;
    double startRow_;
    core::LeadCharClass leadCharClass_;
    std::array<std::string, 5> excludeChars_;  // CP932 bytes
    PointTextValues values_;
    int16_t angleFormat_;

    InputLines lines_;
    std::string line_;
};

// The column check: every driver and tool that reads text through the pattern calls it before anything
// is written. A pattern whose columns are outside 1 to 20 or equal (a pattern file edited by hand) shows
// columnCheckMessage (OK, exclamation, titled appTitle) and gives false: the run does not start.
extern const char* const columnCheckMessage;
bool checkPatternColumns(const core::BatchOptions& options);

}  // namespace batch
