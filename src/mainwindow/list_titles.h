// The column titles above the point list: single lines of ideographic and ASCII blanks and the words
// 点名, Ｘ座標, Ｙ座標, 緯度, 経度, 真北方向角, 縮尺係数 and 変換方向, each word above its column of the
// fixed-width rows (in a font whose full-width glyphs are two half-widths wide).
#pragma once

namespace mainwindow {

// Rows that begin with X and Y (72 characters).
inline constexpr const char* xyListTitles =
    "　　　点名　　 　　　 Ｘ座標  　　　　 Ｙ座標　　　　 　 緯度　　　  　　　経度　　　　 真北方向角　　　 縮尺係数      変換方向";
// Rows that begin with latitude and longitude (71 characters).
inline constexpr const char* blListTitles =
    "　　　点名　　　　　　 緯度 　　　　  　経度 　　　　 　Ｘ座標　　　　  　Ｙ座標　　　　真北方向角　　　 縮尺係数      変換方向";

}  // namespace mainwindow
