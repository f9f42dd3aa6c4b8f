// The first lines of the "計算条件" list that the accuracy and area tools show beside their tables: the
// heading, the direction of the conversion, the method of a datum change, the parameter file, the zone
// and the digits of the coordinates.
#pragma once

#include "core/batch_options.h"

#include <string>
#include <vector>

namespace tools {

// " 変換方法：..." for the method of a datum change.
std::string datumMethodLine(core::DatumMethod method);

// "計算条件", the direction (reversed when `inverse`), for a datum change its method line, then
// " 変換ﾊﾟﾗﾒｰﾀ：" parCaption and " 平面直角座標系：" zone " 系".
std::vector<std::string> conditionHeadLines(core::ConversionKind kind, bool inverse, core::DatumMethod method,
                                            const std::string& parCaption, int zone);

// " 座標入力桁：小数 n 位" and " 座標出力桁：小数 n 位" for the digit choices 0 .. lastChoice (2, 3, 4,
// 8 places); a choice outside that range has no line.
void appendDigitLines(std::vector<std::string>& lines, int inDecimals, int outDecimals, int lastChoice);

}  // namespace tools
