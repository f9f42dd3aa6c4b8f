// The converter's point table as data: search, marks, deletion, bulk update and the table file.
#include "tools/simakml/point_table.h"

#include "runtime/sjis.h"
#include "support/kml_check.h"

#include <gtest/gtest.h>

using namespace tools::simakml;

namespace {

// Builds a table straight from row texts and marks, without going through load.
PointTable table(std::initializer_list<std::pair<const char*, bool>> rows)
{
    PointTable t;
    for (const auto& [text, marked] : rows) t.rows.push_back({text, marked});
    return t;
}

// One character per row, 'x' for marked and '.' for unmarked, in row order.
std::string marks(const PointTable& t)
{
    std::string m;
    for (const auto& r : t.rows) m += r.marked ? 'x' : '.';
    return m;
}

TEST(KmlPointTable, SearchComparesWholeFieldsAndMeetsTheMarksByMode)
{
    // Names A1, A10, a1, " A1", A1; types "", T, "", T, ""; icons "", default, "", "", "".
    const auto rows = table({{"\tA1\t\t\t\t\t\t\t", true},
                             {"T\tA10\t\t\t\t\t\t\tdefault", false},
                             {"\ta1\t\t\t\t\t\t\t", true},
                             {"T\t A1\t\t\t\t\t\t\t", false},
                             {"\tA1\t\t\t\t\t\t\t", false}});
    struct Case {
        SearchField field;
        const char* key;
        SearchMode mode;
        const char* marks;  // before: x.x..
    };
    // Matches compare whole fields, so "A10", "a1" and " A1" miss, and name "A1" hits rows 0 and
    // 4. From x.x.., Replace gives x...x, Add gives x.x.x and Narrow gives x..... (only row 0 is
    // both marked and matching).
    const Case cases[] = {
        {SearchField::Name, "A1", SearchMode::Replace, "x...x"},
        {SearchField::Name, "A1", SearchMode::Add, "x.x.x"},
        {SearchField::Name, "A1", SearchMode::Narrow, "x...."},
        {SearchField::Type, "", SearchMode::Replace, "x.x.x"},
        {SearchField::Icon, "", SearchMode::Replace, "x.xxx"},  // "default" is no empty icon
        {SearchField::Icon, "default", SearchMode::Narrow, "....."},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of the same marks.
        PointTable t = rows;
        t.kensaku(c.field, c.key, c.mode);
        EXPECT_EQ(marks(t), c.marks) << static_cast<int>(c.field) << " '" << c.key << "' " << static_cast<int>(c.mode);
    }
    PointTable none = table({{"\tA1\t\t\t\t\t\t\t", false}});
    // Narrow over a table with no marks finds nothing, even when the field matches.
    none.kensaku(SearchField::Name, "A1", SearchMode::Narrow);
    EXPECT_EQ(marks(none), ".");
}

TEST(KmlPointTable, DeleteAndBulkUpdateWorkOnTheMarkedRows)
{
    PointTable t = table({{"a\tN1\t1\t2\tr1\tr2\t36\t140\ticon", true},
                          {"b\tN2\t1\t2\tr1\tr2\t36\t140\t", false},
                          {"short\tN3", true},
                          {"d\tN4\t1\t2\tr1\tr2\t36\t140\tx", true}});
    BulkUpdate u;
    u.type = true;                 // empty box: the field is emptied
    u.icon = true;
    u.iconText = "red\tdot.png";   // a tab never splits a row
    u.remark2Text = "ignored";     // not ticked
    // A ticked field with empty text reads 削除 and an unticked one reads 変更なし. The icon text is
    // shown exactly as given, tab included.
    EXPECT_EQ(bulkUpdateQuestion(u),
              "選択しているデータを下記の内容で一括更新します。\r\n   【 種別 】⇒ 削除\r\n   【 備考1 】⇒ 変更なし\r\n"
              "   【 備考2 】⇒ 変更なし\r\n   【 icon 】⇒ red\tdot.png\r\n実行してもよろしいですか。");
    // Only the marked rows change. Row 1 keeps its type "b", and the short row is padded out to
    // all nine fields.
    t.bulkUpdate(u);
    EXPECT_EQ(t.rows[0].text, "\tN1\t1\t2\tr1\tr2\t36\t140\tred dot.png");
    EXPECT_EQ(t.rows[1].text, "b\tN2\t1\t2\tr1\tr2\t36\t140\t");
    EXPECT_EQ(t.rows[2].text, "\tN3\t\t\t\t\t\t\tred dot.png");  // missing fields read as empty

    t.rows[1].marked = true;
    t.rows[2].marked = false;
    // Rows 0, 1 and 3 are marked and removed. The survivor keeps its text and stays unmarked.
    t.deleteMarked();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.rows[0].text, "\tN3\t\t\t\t\t\t\tred dot.png");
    EXPECT_FALSE(t.rows[0].marked);

}

TEST(KmlPointTable, TableFileKeepsTheMarkedRowsInCp932AndLoadsEveryLineUnmarked)
{
    testing_support::ScratchFolder folder;
    const std::string path = folder.file("table.txt");
    PointTable t = table({{"種別\t境界1\t1.000\t2.000\t\t\t36.0\t140.0\tred-dot.png", true},
                          {"skip\tN\t\t\t\t\t\t\t", false},
                          {"", true},
                          {"\t表ｶﾅ\t\t\t\t\t\t\t", true}});
    // saveMarked writes only marked rows, in CP932, each ending in CRLF. The empty marked row
    // becomes an empty line.
    t.saveMarked(path);
    EXPECT_EQ(testing_support::readBytes(path),
              rt::utf8ToCp932("種別\t境界1\t1.000\t2.000\t\t\t36.0\t140.0\tred-dot.png\r\n\r\n\t表ｶﾅ\t\t\t\t\t\t\t\r\n"));
    PointTable back;
    back.rows.push_back({"old", true});
    // load replaces the existing "old" row rather than appending, and leaves every loaded row
    // unmarked.
    back.load(path);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.rows[0].text, t.rows[0].text);
    EXPECT_EQ(back.rows[1].text, "");
    EXPECT_EQ(back.rows[2].text, t.rows[3].text);
    EXPECT_FALSE(back.anyMarked());

    // A file that cannot be opened leaves the table as it was.
    EXPECT_ANY_THROW(back.load(folder.file("missing.txt")));
    EXPECT_EQ(back.size(), 3u);
}

}  // namespace
