/*
 * Keeps the point table's rows with their marks and carries out the window's row operations on
 * them. The marks decide what each operation touches: kensaku and the mark helpers set them, while
 * deleteMarked, bulkUpdate, markedRows and saveMarked act only on the marked rows. A row's text is
 * the only store of its fields, so bulkUpdate and kensaku split it with splitKmlPointRow each
 * time, and bulkUpdate joins the result back with joinKmlPointRow. load replaces every row and
 * leaves all of them unmarked.
 */
#include "tools/simakml/point_table.h"

#include "runtime/textfile.h"

#include <algorithm>

namespace tools::simakml {

bool PointTable::anyMarked() const
{
    return std::any_of(rows.begin(), rows.end(), [](const TableRow& r) { return r.marked; });
}

void PointTable::markAll()
{
    for (auto& r : rows) r.marked = true;
}

void PointTable::unmarkAll()
{
    for (auto& r : rows) r.marked = false;
}

void PointTable::invertMarks()
{
    for (auto& r : rows) r.marked = !r.marked;
}

// The new index of `follow` is its old index less the number of marked rows before it. For
// example, with follow 5 unmarked and rows 1 and 3 marked, the result is 5 - 2 = 3. The count is
// taken before the erase because it needs the old marks.
int PointTable::deleteMarked(int follow)
{
    int followed = -1;
    // A negative or out-of-range `follow`, or one that is itself marked, keeps -1.
    if (follow >= 0 && static_cast<size_t>(follow) < rows.size() && !rows[static_cast<size_t>(follow)].marked)
        followed = follow - static_cast<int>(std::count_if(rows.begin(), rows.begin() + follow,
                                                           [](const TableRow& r) { return r.marked; }));
    // Erase-remove keeps the surviving rows in their order and with their marks.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const TableRow& r) { return r.marked; }), rows.end());
    return followed;
}

void PointTable::bulkUpdate(const BulkUpdate& update)
{
    // Tabs are removed from the four new texts once, so every marked row gets identical values.
    const std::string type = withoutTabs(update.typeText);
    const std::string remark1 = withoutTabs(update.remark1Text);
    const std::string remark2 = withoutTabs(update.remark2Text);
    const std::string icon = withoutTabs(update.iconText);
    for (auto& r : rows) {
        if (!r.marked) continue;
        // Fields whose tick is clear keep the row's own value. A ticked but empty text empties the
        // field.
        KmlPointFields f = splitKmlPointRow(r.text);
        if (update.type) f[fType] = type;
        if (update.remark1) f[fRemark1] = remark1;
        if (update.remark2) f[fRemark2] = remark2;
        if (update.icon) f[fIcon] = icon;
        r.text = joinKmlPointRow(f);
    }
}

void PointTable::kensaku(SearchField field, std::string_view key, SearchMode mode)
{
    // A SearchField value indexes this array, so the enum order and this order must stay the same.
    static constexpr KmlField columns[] = {fType, fName, fRemark1, fRemark2, fIcon};
    const KmlField column = columns[static_cast<int>(field)];
    for (auto& r : rows) {
        // An exact comparison, so an empty key matches exactly the rows whose field is empty.
        const bool match = splitKmlPointRow(r.text)[column] == key;
        // Replace sets each mark to the match, Add can only set marks, and Narrow can only clear
        // them.
        switch (mode) {
        case SearchMode::Replace: r.marked = match; break;
        case SearchMode::Add: r.marked = r.marked || match; break;
        case SearchMode::Narrow: r.marked = r.marked && match; break;
        }
    }
}

std::vector<std::string_view> PointTable::markedRows() const
{
    // The views point into the rows' strings. They become invalid when the rows change, for
    // example through load, deleteMarked or bulkUpdate.
    std::vector<std::string_view> out;
    for (const auto& r : rows)
        if (r.marked) out.emplace_back(r.text);
    return out;
}

void PointTable::saveMarked(const std::string& path) const
{
    rt::ReplacingFileWriter out(path);
    for (const auto& r : rows)
        if (r.marked) out.writeLine(r.text);
    // The commit comes only after every marked row has been written.
    out.commit();
}

void PointTable::load(const std::string& path)
{
    rt::TextFileReader in(path, rt::FileOrigin::Outside);
    load(in);
}

void PointTable::load(rt::TextFileReader& in)
{
    // The rows are cleared only once the reader exists; with the path overload, a file that cannot
    // be opened raises in the reader's constructor, before this point.
    rows.clear();
    std::string line;
    while (in.readLine(line)) rows.push_back({line, false});
}

std::string bulkUpdateQuestion(const BulkUpdate& u)
{
    // A clear tick shows the "unchanged" text. For the type and the remarks, an empty ticked box
    // shows the deletion word. The icon has no such word, so an empty ticked icon shows as empty
    // text.
    const auto value = [](bool ticked, const std::string& text, bool emptyMeansDelete) {
        if (!ticked) return std::string("変更なし");
        return text.empty() && emptyMeansDelete ? std::string("削除") : text;
    };
    return "選択しているデータを下記の内容で一括更新します。\r\n"
           "   【 種別 】⇒ " + value(u.type, u.typeText, true) + "\r\n"
           "   【 備考1 】⇒ " + value(u.remark1, u.remark1Text, true) + "\r\n"
           "   【 備考2 】⇒ " + value(u.remark2, u.remark2Text, true) + "\r\n"
           "   【 icon 】⇒ " + value(u.icon, u.iconText, false) + "\r\n"
           "実行してもよろしいですか。";
}

}  // namespace tools::simakml
