// The converter's point table: showing and editing rows, marks, the search panel and the table file.
#include "tools/simakml/window/frmKML.h"

#include "batch/batch_driver.h"
#include "core/shared_messages.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using widgets::place;
using widgets::q;
using widgets::s;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using tools::simakml::KmlField;

namespace {

// The table is hidden while a loop goes over its rows, and shown once at the end.
class HiddenWhileWorking {
public:
    // Repainting stops while the object lives. The destructor turns it back on at the end of the
    // scope, including early returns and exceptions.
    explicit HiddenWhileWorking(QWidget* w) : w_(w) { w_->setUpdatesEnabled(false); }
    ~HiddenWhileWorking() { w_->setUpdatesEnabled(true); }

private:
    QWidget* w_;
};

}  // namespace

void frmKML::buildSearchPanel()
{
    Frame1 = newPanel(4065, 5520, 7695, 2310);
    // Spots follow Command8's index order, so 反転 comes last in the list though it sits third in
    // the top row at 2760.
    placeButtons(Command8.data(), Frame1,
                 {{"全選択(&N)", 120, 120},
                  {"全解除(&O)", 1440, 120},
                  {"検索(&Q)", 6240, 600},
                  {"閉じる(&R)", 6240, 1560},
                  {"反転(&P)", 2760, 120}},
                 1260);
    auto* fields = new QGroupBox("検索項目", Frame1);
    place(fields, 120, 600, 3360, 1560);
    const char* const fieldNames[] = {"種別", "点名", "備考１", "備考２", "icon"};
    for (int i = 0; i < 5; ++i) {
        Option1[i] = new QRadioButton(fieldNames[i], fields);
        // Three per row: column i % 3, row i / 3; e.g. i = 4 (icon) lands at left 120 + 1080 =
        // 1200, top 300 + 420 = 720.
        place(Option1[i], 120 + (i % 3) * 1080, 300 + (i / 3) * 420, 1020, 300);
    }
    // Option1 and Option2 sit in separate group boxes, so each set is exclusive only within
    // itself.
    Option1[0]->setChecked(true);
    auto* modes = new QGroupBox("オプション", Frame1);
    place(modes, 3600, 600, 2520, 1560);
    const char* const modeNames[] = {"新規", "追加", "絞込"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(modeNames[i], modes);
        place(Option2[i], 120, 300 + i * 390, 1500, 300);
    }
    Option2[0]->setChecked(true);

    // Builds a slot from a PointTable member function. Each slot does nothing on an empty table
    // and redraws the list after the step.
    const auto marking = [this](void (tools::simakml::PointTable::*step)()) {
        return [this, step] {
            if (table.empty()) return;
            (table.*step)();
            // No highlight argument: marking moves no row, so the current highlight is kept.
            showTable();
        };
    };
    connect(Command8[0], &QPushButton::clicked, this, marking(&tools::simakml::PointTable::markAll));
    connect(Command8[1], &QPushButton::clicked, this, marking(&tools::simakml::PointTable::unmarkAll));
    connect(Command8[4], &QPushButton::clicked, this, marking(&tools::simakml::PointTable::invertMarks));
    connect(Command8[2], &QPushButton::clicked, this, [this] {
        if (!table.empty()) kensaku();
    });
    // Closing only hides the panel; its options stay as they were for the next search.
    connect(Command8[3], &QPushButton::clicked, Frame1, &QWidget::hide);

    mnuPop = new QMenu("ポップアップメニュー", this);
    mnuPop->addAction("全選択", this, marking(&tools::simakml::PointTable::markAll));
    mnuPop->addAction("全選択解除", this, marking(&tools::simakml::PointTable::unmarkAll));
    mnuPop->addAction("選択反転", this, marking(&tools::simakml::PointTable::invertMarks));
    mnuPop->addSeparator();
    mnuPop->addAction("検索", this, [this] { showPanel(Frame1); });
    mnuPop->addSeparator();
    mnuPop->addAction("一括更新", this, &frmKML::bulkUpdate);
}

void frmKML::connectTable()
{
    connect(List1, &QListWidget::currentRowChanged, this, &frmKML::showRow);
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged reaches here for the user's own ticks. showTable blocks List1's signals, so
        // its own setCheckState calls never come back through this slot.
        const int row = List1->row(item);
        if (row >= 0 && static_cast<size_t>(row) < table.size())
            table.rows[static_cast<size_t>(row)].marked = item->checkState() == Qt::Checked;
    });
    connect(List1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position arrives in viewport coordinates, hence the mapping through viewport(); an
        // empty table shows no menu.
        if (!table.empty()) mnuPop->popup(List1->viewport()->mapToGlobal(at));
    });
}

void frmKML::showTable(std::optional<int> highlight)
{
    const HiddenWhileWorking hidden(List1);
    const QSignalBlocker block(List1);
    // Read before any item is removed, so the highlight is judged against the new row count below.
    const int current = highlight.value_or(List1->currentRow());
    const int count = static_cast<int>(table.size());
    while (List1->count() > count) delete List1->takeItem(List1->count() - 1);
    for (int i = 0; i < count; ++i) {
        const auto& row = table.rows[static_cast<size_t>(i)];
        QListWidgetItem* item = List1->item(i);
        if (!item) {
            item = new QListWidgetItem(List1);
            // Only new items need the checkable flag; reused ones already have it.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
        const QString text = q(row.text);
        // Text is set only when it differs, so unchanged rows are left alone.
        if (item->text() != text) item->setText(text);
        item->setCheckState(row.marked ? Qt::Checked : Qt::Unchecked);
    }
    // A highlight past the end clears it; e.g. current 5 with 3 rows gives -1. Signals are
    // blocked, so showRow does not run and the boxes keep what they showed.
    List1->setCurrentRow(current < count ? current : -1);
}

void frmKML::showRow(int row)
{
    // A row out of range, including -1 after the highlight is cleared, leaves the boxes as they
    // are.
    if (row < 0 || static_cast<size_t>(row) >= table.size()) return;
    const auto f = tools::simakml::splitKmlPointRow(table.rows[static_cast<size_t>(row)].text);
    // Box k shows field k - 1: the first eight fields fill Text2[1] to Text2[8].
    for (int k = 1; k <= 8; ++k) Text2[k]->setText(q(std::string(f[static_cast<size_t>(k - 1)])));
    // An empty icon field is shown as "default".
    Combo1->setEditText(f[tools::simakml::fIcon].empty() ? QString("default") : q(std::string(f[tools::simakml::fIcon])));
}

void frmKML::updateRow()
{
    const int row = List1->currentRow();
    // Needs a highlighted row that exists in the table.
    if (table.empty() || row < 0 || static_cast<size_t>(row) >= table.size()) return;
    if (platform::msgBox("表示中の行を更新します。\r\n実行してもよろしいですか？", MsgButtons::YesNo, MsgIcon::Question,
                         "更新") != MsgResult::Yes)
        return;
    // The row is rebuilt wholly from the boxes; any field of the array not filled from a box stays
    // an empty string.
    std::array<std::string, tools::simakml::kmlFieldCount> fields;
    for (int k = 1; k <= 8; ++k) fields[static_cast<size_t>(k - 1)] = tools::simakml::withoutTabs(s(Text2[k]->text()));
    fields[tools::simakml::fIcon] = tools::simakml::withoutTabs(s(Combo1->currentText()));
    table.rows[static_cast<size_t>(row)].text = tools::simakml::joinKmlPointRow(fields);
    showTable();
}

void frmKML::deleteMarked()
{
    // Nothing marked: nothing happens and no question is asked.
    if (!table.anyMarked()) return;
    if (platform::msgBox("チェックしたすべての行を削除します。\r\n実行してもよろしいですか？", MsgButtons::YesNo,
                         MsgIcon::Question, "削除") != MsgResult::Yes)
        return;
    // the highlight follows its point, or leaves the table with it: the boxes still show that point, and
    // 更新 must not write it over the row that moved up into its place
    showTable(table.deleteMarked(List1->currentRow()));
}

void frmKML::bulkUpdate()
{
    if (table.empty()) return;
    // Marks are set and shown before the question, so the user sees which rows would change; a No
    // leaves every row marked.
    if (!table.anyMarked()) {
        table.markAll();
        showTable();
        if (platform::msgBox("データが選択されていなかったので、全点選択しました。\r\n「一括更新」を続行してよろしいですか？",
                             MsgButtons::YesNo, MsgIcon::Question, "全点選択") != MsgResult::Yes)
            return;
    }
    tools::simakml::BulkUpdate u;
    u.type = Check1[1]->isChecked();
    u.remark1 = Check1[2]->isChecked();
    u.remark2 = Check1[3]->isChecked();
    u.icon = Check1[4]->isChecked();
    // The same boxes that show 種別 (1), 備考１ (5) and 備考２ (6) supply the new values; the ticks choose
    // which of them apply.
    u.typeText = s(Text2[1]->text());
    u.remark1Text = s(Text2[5]->text());
    u.remark2Text = s(Text2[6]->text());
    u.iconText = s(Combo1->currentText());
    if (platform::msgBox(tools::simakml::bulkUpdateQuestion(u), MsgButtons::OkCancel, MsgIcon::Question, "一括入力（変更）") !=
        MsgResult::Ok)
        return;
    table.bulkUpdate(u);
    showTable();
}

void frmKML::kensaku()
{
    using tools::simakml::SearchField;
    using tools::simakml::SearchMode;
    static constexpr SearchField fields[] = {SearchField::Type, SearchField::Name, SearchField::Remark1,
                                             SearchField::Remark2, SearchField::Icon};
    int field = 0;
    // The last checked option wins, and 種別 (0) remains when none is checked.
    for (int i = 0; i < 5; ++i)
        if (Option1[i]->isChecked()) field = i;
    // 新規 (Replace) is the choice when neither 追加 nor 絞込 is checked.
    const SearchMode mode = Option2[1]->isChecked()   ? SearchMode::Add
                            : Option2[2]->isChecked() ? SearchMode::Narrow
                                                      : SearchMode::Replace;
    // the row boxes of 種別, 点名, 備考１ and 備考２ (X and Y lie between 点名 and 備考１); icon: the icon box
    static constexpr int keyBoxes[] = {1, 2, 5, 6};
    // The key comes from the row boxes. E.g. field 2 (備考１) gives keyBoxes[2] = 5, so Text2[5] is
    // read; field 4 reads the icon box.
    const QString key = field == 4 ? Combo1->currentText() : Text2[keyBoxes[field]]->text();
    table.kensaku(fields[field], s(key), mode);
    showTable();
}

bool frmKML::markAllAsked(const std::string& question, const std::string& title)
{
    // Any marked row lets the caller go on without asking.
    if (table.anyMarked()) return true;
    if (platform::msgBox(question, MsgButtons::YesNo, MsgIcon::Question, title) != MsgResult::Yes) return false;
    table.markAll();
    // All rows are marked and shown before the caller goes on.
    showTable();
    return true;
}

namespace {
const char* const convertQuestion =
    "データが選択されていなかったので、全点選択します。\r\n「コンバート」を続行してよろしいですか？";
}

void frmKML::saveTableFile()
{
    // An empty table, or a No to marking every row, ends here before any dialog is shown.
    if (table.empty() || !markAllAsked(convertQuestion, "確認")) return;
    platform::CommonDialog dialog;
    dialog.dialogTitle = "TXT(タブ区切り)保存";
    dialog.filter = "TXTﾌｧｲﾙ (*.txt)|*.txt";
    dialog.filterIndex = 1;
    dialog.overwritePrompt = true;
    if (!batch::showSaveOutsideWorkFiles(dialog)) return;
    // Set before the save, so a failure message names the chosen file.
    outfilename = dialog.fileName;
    try {
        table.saveMarked(outfilename);
    } catch (const rt::RuntimeError& e) {
        // A failed save is only reported; the table and its marks stay as they were.
        core::showSaveFailed(outfilename, e.description());
    }
}

void frmKML::loadTableFile()
{
    // The question is asked only when there are rows to lose.
    if (!table.empty() && platform::msgBox("表示中のデータは消去されます。\r\n「TXT読込」を続行してよろしいですか？",
                                           MsgButtons::YesNo, MsgIcon::Question, "確認") != MsgResult::Yes)
        return;
    platform::CommonDialog dialog;
    dialog.filter = "TXT(タブ区切り)ﾌｧｲﾙ (*.txt)|*.txt";
    dialog.filterIndex = 1;
    if (!platform::showOpen(dialog)) return;
    infilename = dialog.fileName;
    {
        // The highlight is cleared with the signals blocked, so showRow does not run; the blocker
        // ends with this block, before the load.
        const QSignalBlocker block(List1);
        List1->setCurrentRow(-1);
    }
    try {
        table.load(infilename);
    } catch (const rt::RuntimeError& e) {
        // On failure the list is redrawn from whatever the table holds after the failed load, then
        // the error is reported.
        showTable();
        reportFailure(e);
        return;
    }
    showTable();
    const QSignalBlocker block(List1);
    // Ends with no row highlighted, signals blocked, so the boxes are not filled from a loaded row
    // until the user picks one.
    List1->setCurrentRow(-1);
}
