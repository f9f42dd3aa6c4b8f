// Right alignment of a fixed column built onto a line.
#include "core/text_fields.h"

#include <gtest/gtest.h>

namespace {

// A shorter text is padded with leading blanks and a longer one keeps its first width characters.
// The "ab" already in out is left untouched.
TEST(AppendRightAligned, PadsShortCutsLongKeepsWhatIsThere)
{
    struct Case {
        const char* text;
        size_t width;
        const char* expected;
    };
    const Case cases[] = {
        {"1.25", 8, "ab    1.25"},
        {"12345678", 8, "ab12345678"},
        {"123456789", 8, "ab12345678"},
        {"", 3, "ab   "},
    };
    for (const Case& c : cases) {
        std::string out = "ab";
        core::appendRightAligned(out, c.text, c.width);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

}  // namespace
