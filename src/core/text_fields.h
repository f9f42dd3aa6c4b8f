// Field splitters of the file readers. Lines are handled as raw Shift_JIS (CP932) bytes: a trail byte of
// a double-byte character lies in 0x40-0x7E or 0x80-0xFC, so it is never a comma, blank or tab, and
// comparing bytes with the delimiter compares whole characters.
//
// Three rules:
// - splitFields with a blank or a tab collapses: a run of delimiters is one separator, delimiters before
//   the first and after the last field are ignored, no field is ever empty, and the N-th field takes the
//   rest of the line (delimiters included). People align such columns with several blanks or tabs.
// - splitFields with a comma, and splitRecord for SIMA and APA records, split by position: field k lies
//   between the (k-1)-th and the k-th comma, an empty field keeps its place, a field that no comma closes
//   runs to the end of the line, and the N-th field takes the rest of the line. A spreadsheet's empty
//   cell or a record's empty name can never shift the fields behind it.
// - nthCommaField: the positional field whose closing comma must be present for the field to exist.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The most fields a reader asks for: 21 for the extraction pattern (columns 1 to 20, plus the rest).
inline constexpr int maxFieldCount = 21;

// The fields of one line, views into the line's bytes (they live as long as the line does). Fields are
// numbered from 1; a field the line does not reach is empty.
class Fields {
public:
    std::string_view operator[](int k) const
    {
        return k >= 1 && k <= count_ ? fields_[static_cast<size_t>(k - 1)] : std::string_view{};
    }
    int count() const { return count_; }

private:
    friend Fields splitFields(std::string_view, char, int);
    friend Fields splitRecord(std::string_view, int);
    std::array<std::string_view, maxFieldCount> fields_{};
    int count_ = 0;
};

// At most n fields (1 to maxFieldCount) of a line: collapsing for a blank or a tab, by position for a
// comma (see above).
Fields splitFields(std::string_view line, char delimiter, int n);

// A SIMA or APA record split by position at commas into at most n fields (6 for SIMA and 5 for APA in
// the engines, 7 in the elevation tool).
Fields splitRecord(std::string_view line, int n);

// Field k (from 1) of a line: the text between its (k-1)-th and its k-th comma. Empty fields count. No
// value when the k-th comma is missing.
std::optional<std::string_view> nthCommaField(std::string_view line, int k);

// A name as it stands in a comma-delimited record (SIMA, APA, comma text): every "," becomes the
// half-width "､" (CP932 0xA4, one byte, so every width stays), so that a name can never split a record.
// Takes and gives CP932 bytes.
std::string commaSafeName(std::string_view cp932Name);
// The same for a name held in UTF-8 (a typed name): "," becomes "､" (U+FF64).
std::string commaSafeUtf8Name(std::string_view utf8Name);

// The text without the ASCII blanks at both ends (tabs and full-width blanks stay).
std::string_view trimBlanks(std::string_view text);

// Appends the text right-aligned in `width` bytes: blanks before a shorter text, a longer one cut to its
// first `width` bytes. For the fixed columns of the files and lists built line by line.
void appendRightAligned(std::string& out, std::string_view text, size_t width);

}  // namespace core
