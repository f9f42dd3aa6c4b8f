/*
 * Builds the "計算条件" lines from the conversion kind, the direction, the datum method, the parameter
 * caption, the zone and the coordinate digit choices, as UTF-8 texts without line ends.
 */
#include "tools/condition_lines.h"

namespace tools {

std::string datumMethodLine(core::DatumMethod method)
{
    switch (method) {
    case core::DatumMethod::RegionalThen3Par: return " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.[3ﾊﾟﾗﾒｰﾀ]";
    case core::DatumMethod::RegionalOnly: return " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.変換なし";
    case core::DatumMethod::All3Par: return " 変換方法：すべて[3ﾊﾟﾗﾒｰﾀ]";
    }
    // A method value outside the three cases gives an empty text, and conditionHeadLines then adds
    // no method line.
    return {};
}

std::vector<std::string> conditionHeadLines(core::ConversionKind kind, bool inverse, core::DatumMethod method,
                                            const std::string& parCaption, int zone)
{
    std::vector<std::string> lines{"計算条件"};
    if (kind == core::ConversionKind::DatumChange) {
        lines.push_back(inverse ? " 世界測地系→日本測地系" : " 日本測地系→世界測地系");
        const std::string methodLine = datumMethodLine(method);
        if (!methodLine.empty()) lines.push_back(methodLine);
    } else {
        lines.push_back(inverse ? " 地殻変動後→地殻変動前" : " 地殻変動前→地殻変動後");
    }
    lines.push_back(" 変換ﾊﾟﾗﾒｰﾀ：" + parCaption);
    lines.push_back(" 平面直角座標系：" + std::to_string(zone) + " 系");
    return lines;
}

void appendDigitLines(std::vector<std::string>& lines, int inDecimals, int outDecimals, int lastChoice)
{
    static const char* const places[4] = {"2", "3", "4", "8"};
    // Capped at 3 so any accepted choice indexes `places`, which has four entries. Example:
    // lastChoice 5 is capped to 3, and inDecimals 3 then prints "8".
    if (lastChoice > 3) lastChoice = 3;
    if (inDecimals >= 0 && inDecimals <= lastChoice)
        lines.push_back(std::string(" 座標入力桁：小数 ") + places[inDecimals] + " 位");
    if (outDecimals >= 0 && outDecimals <= lastChoice)
        lines.push_back(std::string(" 座標出力桁：小数 ") + places[outDecimals] + " 位");
}

}  // namespace tools
