// splitFields on the cases that matter: blanks and tabs collapse, a comma splits by position (a
// spreadsheet's empty cell keeps its place), the N-th field takes the rest of the line, and a CP932
// double-byte character next to a delimiter is never cut (its trail byte is never a delimiter).
#include "core/text_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> fieldsOf(const std::string& line, char delimiter, int n)
{
    const core::Fields f = core::splitFields(line, delimiter, n);
    std::vector<std::string> out;
    for (int k = 1; k <= f.count(); ++k) out.emplace_back(f[k]);
    return out;
}

std::string twentyFiveWords()
{
    std::string line;
    for (int i = 1; i <= 25; ++i) line += (i > 1 ? " w" : "w") + std::to_string(i);
    return line;
}

TEST(SplitFieldsTest, Table)
{
    struct Case {
        const char* what;
        std::string line;
        char delimiter;
        int n;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"leading and repeated blanks vanish", "   35.1   39.2   A", ' ', 4, {"35.1", "39.2", "A"}},
        {"tabs collapse as blanks do", "\t\t35.1\t\t39.2\tA\t", '\t', 4, {"35.1", "39.2", "A"}},
        {"the N-th field takes the rest", "a b c d e f", ' ', 4, {"a", "b", "c", "d e f"}},
        {"a line of blanks has no field", "     ", ' ', 4, {}},
        {"an empty line has no field", "", ',', 4, {}},
        {"a comma keeps an empty field in its place", "35.1,,39.2,A", ',', 4, {"35.1", "", "39.2", "A"}},
        {"an empty first cell is column 1", ",35.5,139.7,12.3", ',', 4, {"", "35.5", "139.7", "12.3"}},
        {"the last comma field takes the rest", "a,b,c,d,e", ',', 3, {"a", "b", "c,d,e"}},
        {"a field no comma closes runs to the end", "a,b", ',', 4, {"a", "b"}},
        {"a trailing comma closes the last field", "a,b,", ',', 4, {"a", "b", ""}},
        {"blanks inside a comma field stay", "35.1,139.2,  P 1  ", ',', 4, {"35.1", "139.2", "  P 1  "}},
        {"a blank is no separator with a comma", "35.1 139.2", ',', 4, {"35.1 139.2"}},
        // "Ｖ" (0x8275) and "ソ" (0x835C, trail byte "\"), half-width "ｱ" (0xB1) next to delimiters
        {"double-byte characters at a blank", "\x82\x75 \x83\x5C", ' ', 4, {"\x82\x75", "\x83\x5C"}},
        {"double-byte characters at a comma", "\x83\x5C,\x82\x75,", ',', 4, {"\x83\x5C", "\x82\x75", ""}},
        {"half-width katakana at a tab", "\xB1\t\xB2", '\t', 4, {"\xB1", "\xB2"}},
        // the full-width blank "　" (0x8140) is a character of its field, not a separator
        {"a full-width blank is no blank", "35.1\x81\x40 39.2", ' ', 4, {"35.1\x81\x40", "39.2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fieldsOf(c.line, c.delimiter, c.n), c.fields) << c.what;
}

TEST(SplitFieldsTest, ColumnTwentyOfTwentyFiveFields)
{
    const std::string line = twentyFiveWords();  // the fields are views into it
    const core::Fields f = core::splitFields(line, ' ', 21);
    ASSERT_EQ(f.count(), 21);
    EXPECT_EQ(f[20], "w20");
    EXPECT_EQ(f[21], "w21 w22 w23 w24 w25");
}

}  // namespace
