/*
 * Holds the table of the coordinate geometry window's calculations and two queries on an entry.
 * Each of the eleven entries gives two titles, four row labels, each row's role, the boxes the
 * calculation reads, a number and three flags. cogoCalcSpec returns an entry by its index.
 */
#include "tools/cogo/cogo_calc_spec.h"

namespace tools::cogo {

namespace {

using R = RowRole;
// These build the table's box references. Row r's point coordinates are C(2r) and C(2r+1), and a
// row holding an angle or length uses N(r), as in the two-point intersection: C(0), C(1), N(1),
// C(4), C(5), N(3).
constexpr CogoBox N(int i) { return {CogoBox::Name, i}; }
constexpr CogoBox C(int i) { return {CogoBox::Coord, i}; }

const CogoCalcSpec specs[cogoCalcCount] = {
    {"距離と方向角の計算(ＳＴ計算)", "距離と方向角の計算(ＳＴ計算)", {"測点 Ａ", "測点 Ｂ", "", ""},
     {R::Point, R::Point, R::Unused, R::Unused}, {C(0), C(1), C(2), C(3)}, 0, false, true, false},
    {"２点間の距離と方向角", "２点間の距離と方向角", {"測点 Ａ", "測点 Ｂ", "", ""},
     {R::Point, R::Point, R::Unused, R::Unused}, {C(0), C(1), C(2), C(3)}, 0, false, false, false},
    {"３点の角度と距離", "３点の角度と距離", {"測点 Ａ", "測点 Ｂ", "測点 Ｃ", ""},
     {R::Point, R::Point, R::Point, R::Unused}, {C(0), C(1), C(2), C(3), C(4), C(5)}, 0, false, false, false},
    {"垂線(点Cから直線ABへの垂線)", "垂線", {"測点 Ａ", "測点 Ｂ", "測点 Ｃ", ""},
     {R::Point, R::Point, R::Point, R::Unused}, {C(0), C(1), C(2), C(3), C(4), C(5)}, 1, true, false, true},
    {"４点交点(直線ABと直線CDの交点)", "４点交点", {"測点 Ａ", "測点 Ｂ", "測点 Ｃ", "測点 Ｄ"},
     {R::Point, R::Point, R::Point, R::Point}, {C(0), C(1), C(2), C(3), C(4), C(5), C(6), C(7)}, 1, false,
     false, true},
    {"３点交点(直線ABと点Cからの方向角の交点)", "３点交点", {"測点 Ａ", "測点 Ｂ", "測点 Ｃ", "方向角"},
     {R::Point, R::Point, R::Point, R::Angle}, {C(0), C(1), C(2), C(3), C(4), C(5), N(3)}, 1, true, false, true},
    {"２点交点(点Aと点Cからの方向角の交点)", "２点交点", {"測点 Ａ", "方向角", "測点 Ｂ", "方向角"},
     {R::Point, R::Angle, R::Point, R::Angle}, {C(0), C(1), N(1), C(4), C(5), N(3)}, 1, true, false, true},
    {"夾角と距離による座標計算", "夾角と距離による座標計算", {"器械点Ａ", "後視点Ｂ", "夾角", "距離"},
     {R::Point, R::Point, R::Angle, R::Length}, {C(0), C(1), C(2), C(3), N(2), N(3)}, 1, true, false, true},
    {"方向角と距離による座標計算", "方向角と距離による座標計算", {"器械点Ａ", "方向角", "距離", ""},
     {R::Point, R::Angle, R::Length, R::Unused}, {C(0), C(1), N(1), N(2)}, 1, true, false, true},
    {"２円の交点", "２円の交点", {"測点 Ａ", "半径", "測点 Ｂ", "半径"},
     {R::Point, R::Length, R::Point, R::Length}, {C(0), C(1), N(1), C(4), C(5), N(3)}, 2, true, false, true},
    {"直線と円の交点(直線ABと点Cを中心とする円の交点)", "直線と円の交点", {"測点 Ａ", "測点 Ｂ", "測点 Ｃ", "半径"},
     {R::Point, R::Point, R::Point, R::Length}, {C(0), C(1), C(2), C(3), C(4), C(5), N(3)}, 2, true, false, true},
};

}  // namespace

// Gives one past the last row r for which nameBoxEnabled(r) holds, so a disabled row before it
// still counts. With rows 0 to 2 enabled and row 3 not, it gives 3.
int CogoCalcSpec::rowsUsed() const
{
    int used = 0;
    for (int r = 0; r < 4; ++r)
        if (nameBoxEnabled(r)) used = r + 1;
    return used;
}

// Gives the row to focus after a pick: the next used row, wrapping to 0 after the last. With 3
// rows used, row 1 gives 2 and row 2 gives 0. An out-of-range row, or a spec with no used rows,
// gives 0 before the modulo is reached.
int CogoCalcSpec::focusAfterPick(int row) const
{
    const int used = rowsUsed();
    return row < 0 || row >= used ? 0 : (row + 1) % used;
}

// There is no bounds check, so index must lie in 0..cogoCalcCount-1.
const CogoCalcSpec& cogoCalcSpec(int index) { return specs[index]; }

}  // namespace tools::cogo
