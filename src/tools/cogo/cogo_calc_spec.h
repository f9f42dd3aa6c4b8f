// The eleven calculations of the coordinate geometry window, one row per index of its calculation list.
// The table drives the relabelling of the four input rows, the boxes shown, the picking of listed points
// into the rows, the presence check of the inputs, the naming pop-up and the registration.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tools::cogo {

// What an input row holds for a calculation: a point (name, X, Y), a packed angle or a length in its
// name box, or nothing.
enum class RowRole { Unused, Point, Angle, Length };

// An input box: the name box Text3(index) or the coordinate box Text1(index) (X of row r is 2r, Y 2r+1).
struct CogoBox {
    enum Kind { Name, Coord } kind;
    int index;
    bool operator==(const CogoBox&) const = default;
};

struct CogoCalcSpec {
    std::string_view listText;             // the entry of the calculation list
    std::string_view title;                // the block title, without "【】"
    std::array<std::string_view, 4> labels;
    std::array<RowRole, 4> roles;
    std::vector<CogoBox> required;         // the presence check, in order
    int pointsProduced;                    // 0, 1 or 2
    bool trapped;                          // an arithmetic error shows its message
    bool datumEnabled;                     // the frame "測地系"
    bool outputDigitsEnabled;              // the frame "出力値"

    bool nameBoxEnabled(int row) const { return roles[static_cast<size_t>(row)] != RowRole::Unused; }
    bool coordBoxesEnabled(int row) const { return roles[static_cast<size_t>(row)] == RowRole::Point; }
    // How many rows a pick cycles through (2, 3 or 4).
    int rowsUsed() const;
    // The row whose name box takes the focus after a click on the coordinate list while `row` is the
    // current row: the next used row, row 1 after the last. A value row only hands the focus on; a point
    // row is filled first.
    int focusAfterPick(int row) const;
};

inline constexpr int cogoCalcCount = 11;
const CogoCalcSpec& cogoCalcSpec(int index);

}  // namespace tools::cogo
