// The fonts of the program's windows. The face names that stored settings and the window layout use,
// "ＭＳ ゴシック", "ＭＳ 明朝" and "ＭＳ Ｐゴシック", stand for the IPA fonts, whose full-width glyphs
// are exactly two half-widths wide, so that fixed-width rows of the lists line up in Japanese as they
// do in Shift_JIS bytes.
#pragma once

#include <QFont>

namespace widgets {

inline constexpr const char* fixedFontFace = "ＭＳ ゴシック";
// 9 points at 96 dots an inch: the pixel size the windows' twips positions were drawn for.
inline constexpr int windowFontPixels = 12;

// Maps those face names to the installed IPA fonts; safe to call more than once.
void installFontSubstitutes();
// Captions and boxes: the proportional gothic.
QFont windowFont();
// The point list and every printed list on screen: fixed pitch.
QFont fixedFont();

}  // namespace widgets
