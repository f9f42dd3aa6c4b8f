// The head of the condition list the accuracy and area tools show: direction, method, parameter file,
// zone and digits.
#include "tools/condition_lines.h"

#include <gtest/gtest.h>

using core::ConversionKind;
using core::DatumMethod;

namespace {

using Lines = std::vector<std::string>;

// The direction line follows inverse and the method line follows DatumMethod. The file and zone
// lines close the five.
TEST(ConditionLines, DatumChangeNamesItsMethodAndDirection)
{
    struct Case {
        bool inverse;
        DatumMethod method;
        const char* direction;
        const char* methodLine;
    };
    const Case cases[] = {
        {false, DatumMethod::RegionalThen3Par, " 日本測地系→世界測地系", " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.[3ﾊﾟﾗﾒｰﾀ]"},
        {true, DatumMethod::RegionalOnly, " 世界測地系→日本測地系", " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.変換なし"},
        {false, DatumMethod::All3Par, " 日本測地系→世界測地系", " 変換方法：すべて[3ﾊﾟﾗﾒｰﾀ]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::conditionHeadLines(ConversionKind::DatumChange, c.inverse, c.method, "TKY2JGD.par", 9),
                  (Lines{"計算条件", c.direction, c.methodLine, " 変換ﾊﾟﾗﾒｰﾀ：TKY2JGD.par", " 平面直角座標系：9 系"}));
    }
}

// Four lines: even with a method passed, no method line appears, and inverse gives after → before.
TEST(ConditionLines, CrustalCorrectionHasNoMethodLine)
{
    EXPECT_EQ(tools::conditionHeadLines(ConversionKind::CrustalCorrection, true, DatumMethod::All3Par, "a.par", 12),
              (Lines{"計算条件", " 地殻変動後→地殻変動前", " 変換ﾊﾟﾗﾒｰﾀ：a.par", " 平面直角座標系：12 系"}));
}

TEST(ConditionLines, DigitLinesOnlyForChoicesInRange)
{
    Lines lines;
    // Output choice 0 reads two decimals and 2 reads four. An input choice of -1 with output
    // choice 4 of three gives no line at all, so each line needs its own choice in range.
    tools::appendDigitLines(lines, 3, 0, 3);
    EXPECT_EQ(lines, (Lines{" 座標入力桁：小数 8 位", " 座標出力桁：小数 2 位"}));
    lines.clear();
    tools::appendDigitLines(lines, 3, 2, 2);  // the area tool offers three choices
    EXPECT_EQ(lines, (Lines{" 座標出力桁：小数 4 位"}));
    lines.clear();
    tools::appendDigitLines(lines, -1, 4, 3);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
