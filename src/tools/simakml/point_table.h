// The SIMA to KML converter's point table as data: rows (KmlPointRow texts) each with a mark, and what the
// window does to them: marking, deleting the marked rows, the bulk update, the search (kensaku) and the
// table file. The window shows this store in its list; the store knows nothing of widgets.
#pragma once

#include "tools/simakml/kml_point_row.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class TextFileReader;
}

namespace tools::simakml {

struct TableRow {
    std::string text;
    bool marked = false;
};

// The fields the search compares (the choices of the search panel, in their order).
enum class SearchField { Type, Name, Remark1, Remark2, Icon };
// How a search meets the present marks: 新規 (exactly the matches), 追加 (add the matches), 絞込 (keep
// only the marked rows that match).
enum class SearchMode { Replace, Add, Narrow };

// The bulk update: the fields whose tick is set take the box's text (an empty box empties the field).
struct BulkUpdate {
    bool type = false, remark1 = false, remark2 = false, icon = false;
    std::string typeText, remark1Text, remark2Text, iconText;
};

class PointTable {
public:
    std::vector<TableRow> rows;

    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    bool anyMarked() const;
    void markAll();
    void unmarkAll();
    void invertMarks();
    // Removes every marked row in one pass; the others keep their order and marks. Returns the index the
    // row `follow` has afterwards, -1 when it was removed or names no row.
    int deleteMarked(int follow = -1);
    // Rewrites the marked rows; name, X, Y, latitude and longitude never change.
    void bulkUpdate(const BulkUpdate& update);
    // kensaku: a row matches when its field is the key, whole and character for character.
    void kensaku(SearchField field, std::string_view key, SearchMode mode);
    // The marked rows' texts, in table order (views into the rows).
    std::vector<std::string_view> markedRows() const;

    // The table file: the marked rows, one a line, CP932 with CR LF, through the replacing copy.
    void saveMarked(const std::string& path) const;
    // Replaces the rows by every line of the file, unmarked (empty lines too); the file is read as a file
    // from outside (a UTF-8 table reads as its CP932 copy, its mark skipped). Raises before the table
    // changes when the file cannot be opened; a failure while reading leaves the rows read so far.
    void load(const std::string& path);
    // The same over an open reader (a file or bytes in memory).
    void load(rt::TextFileReader& in);
};

// The bulk update's question: "選択しているデータを下記の内容で一括更新します。" and the four values.
std::string bulkUpdateQuestion(const BulkUpdate& update);

}  // namespace tools::simakml
