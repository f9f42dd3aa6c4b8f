/*
 * Maps error numbers to their Japanese descriptions and throws RuntimeError carrying both. It also
 * converts doubles to the 16- and 32-bit integer types by rounding half to even, raising error 6
 * for infinities, NaN and values out of range.
 */
#include "runtime/errors.h"

#include <cmath>
#include <limits>

namespace rt {

std::string errorDescription(int number)
{
    switch (number) {
    case errOverflow: return "オーバーフローしました。";
    case errSubscript: return "インデックスが有効範囲にありません。";
    case errTypeMismatch: return "型が一致しません。";
    case errFileNotFound: return "ファイルが見つかりません。";
    case errDiskFull: return "ディスクの空き容量が不足しています。";
    case errPathNotFound: return "パスが見つかりません。";
    case 5: return "プロシージャの呼び出し、または引数が不正です。";
    case 7: return "メモリが不足しています。";
    case 11: return "0 で除算しました。";
    case 52: return "ファイル名または番号が不正です。";
    case 55: return "ファイルは既に開かれています。";
    case 57: return "デバイス I/O エラーです。";
    case 62: return "ファイルにこれ以上データがありません。";
    case 70: return "書き込みできません。";
    case 75: return "パス名が無効です。";
    // Any number not listed gets the generic application-defined text.
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description))
{
}

void raiseError(int number) { throw RuntimeError(number); }

// In the default to-nearest mode, 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) { return std::nearbyint(value); }  // default rounding mode: to even

namespace {
template <typename T>
T toInteger(double value)
{
    if (!std::isfinite(value)) raiseError(errOverflow);
    const double r = roundHalfEven(value);
    // The range is checked on the double before the cast. For int16_t, 32767.4 rounds to 32767 and
    // fits, while 32767.5 rounds to the even 32768 and raises 6.
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        raiseError(errOverflow);
    return static_cast<T>(r);
}
}  // namespace

int16_t toInt16(double value) { return toInteger<int16_t>(value); }
int32_t toInt32(double value) { return toInteger<int32_t>(value); }

}  // namespace rt
