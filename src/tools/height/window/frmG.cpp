/*
 * Builds the geoid tool's fixed-size window and keeps its point list; the two runs that start the
 * geoid program are defined elsewhere. Every list item carries its RowKind in Qt::UserRole, so
 * later code can tell typed or computed points from the separator and average rows. The number box
 * is kept one step ahead of the list: register, delete, clear and closingSteps reset it through
 * geoidNumberAfter, or to "1" when the list is empty. The file button's state is decided once, in
 * the constructor, and the text handlers can only switch it off.
 */
#include "tools/height/window/frmG.h"

#include "core/angles.h"
#include "core/shared_state.h"
#include "widgets/input_boxes.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "tools/height/geoid_input.h"
#include "tools/height/geoid_output.h"
#include "tools/tool_print.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <unistd.h>

using widgets::place;
using widgets::q;
using widgets::s;

namespace {

const char* const toolTitle = "ジオイド高の計算";
// Used both as the caption above the list and as the header of every printed page.
const char* const listHeader = "番号        点名            緯 度          経 度        ジオイド高（m）";
const char* const modelKey = "geo";
// Used as the model name when no setting has been saved yet.
const char* const defaultModel = "gsigeo2011_ver2.asc";
// geoidProgram looks for the first name in the program folder and for the second beside the
// executable, in that order.
const char* const userProgram = "gsigeome_asc";
const char* const standInProgram = "tolv-geoid";
// the print: millimetres from the left and top, rows a page, font size
constexpr double printLeft = 20;
constexpr double printTop = 15;
constexpr size_t rowsPerPage = 70;
constexpr double printFontPoints = 10;

// Shown in Text3, with each line followed by CR LF twice, which leaves a blank line between
// entries.
const char* const instructionLines[] = {
    "国土地理院のジオイド・モデル「日本のｼﾞｵｲﾄﾞ",
    "2011」(Ver.2.2)が必要です。",
    "https://fgd.gsi.go.jp/download/geoid.phpから",
    "「gsigeo2011_ver2_2_asc.zip」をﾀﾞｳﾝﾛｰﾄﾞして",
    "解凍後、 「gsigeome_asc.exe」と「gsigeo2011",
    "_ver2_2.asc」のﾌｧｲﾙを「Tolv TOOL 4」のﾌｫﾙﾀﾞ",
    "に置いてください。",
    "基本的にﾌｧｲﾙを読み込み一括計算する仕様で、",
    "扱えるﾌｧｲﾙは点名・緯度・経度を含んだ ｶﾝﾏ、",
    "ｽﾍﾟｰｽ、ﾀﾌﾞ のいずれかで区切られた ﾃｷｽﾄﾃﾞｰﾀ",
    "が必要です。",
    "[ｵﾌﾟｼｮﾝ][SIMA・APA以外の変換元ﾌｧｲﾙのﾌｫｰﾏｯﾄ]",
    "の設定に従い ﾌｧｲﾙ を読み込み、ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ を",
    "作成して「gsigeome_asc.exe」に引き渡します。",
    "計算後、ﾃﾝﾎﾟﾗﾘﾌｧｲﾙ は自動的に削除されます。",
    "また、ﾘｽﾄﾎﾞｯｸｽにﾃﾞｰﾀを登録し、まとめて計算",
    "することもできます。",
    "ﾌｧｲﾙの保存先は「作業ﾌｫﾙﾀﾞ」の設定で指定した",
    "ﾌｫﾙﾀﾞとなります。ﾌｧｲﾙ名は「保存ﾌｧｲﾙ名.txt」",
    "です。最大 32,000 行まで下のﾘｽﾄﾎﾞｯｸｽに計算",
    "結果を表示します。",
};

// True only for a file that exists and that this process may execute; a model file without execute
// permission therefore never counts as a program.
bool isExecutableFile(const std::string& path) { return rt::fileExists(path) && ::access(path.c_str(), X_OK) == 0; }

platform::MsgResult ask(const char* text, const char* title)
{
    return platform::msgBox(text, platform::MsgButtons::OkCancel, platform::MsgIcon::Question, title);
}

}  // namespace

// Command1 is enabled only when all of these hold: the result name is set, the model name is
// non-empty and is not a path, the model file exists in the program folder, and a geoid program
// was found.
frmG::frmG(tools::ToolHost& host) : ToolWindow(host, toolTitle, "終了してもよろしいですか？", toolTitle)
{
    setObjectName("frmG");
    setFixedSize(widgets::px(11910), widgets::px(8520));
    setStyleSheet("frmG { background-color: #C0C0C0; }");
    setAttribute(Qt::WA_StyledBackground);
    buildControls();

    // load
    Text2->setText(q(platform::getSetting(core::appTitle, "Startup", modelKey, defaultModel)));
    const std::string model = s(Text2->text());
    Command1->setEnabled(!Text1->text().isEmpty() && !model.empty() && !tools::height::geoidNameProblem(model) &&
                         rt::fileExists(rt::joinPath(programFolder(), model)) && !geoidProgram().empty());
    // Both handlers only disable Command1 when a box is emptied. Typing a name back in does not
    // re-enable it.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) Command1->setEnabled(false);
    });
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The model name is saved on every keystroke, so the next start loads whatever the box
        // held last.
        platform::saveSetting(core::appTitle, "Startup", modelKey, s(text));
        if (text.isEmpty()) Command1->setEnabled(false);
    });
}

void frmG::buildControls()
{
    QFont tahoma("Tahoma");
    tahoma.setPointSizeF(9.75);

    // The seven ideographic spaces push the second title over Text2, which starts at 3480 twips.
    Label1[0] = widgets::caption(this, QString("保存ファイル名") + QString(7, QChar(0x3000)) + "ジオイド高メッシュ・ファイル名",
                                    1200, 120, 5295);
    Text1 = new QLineEdit("geoid", this);
    place(Text1, 120, 360, 3255, 370);
    Text2 = new QLineEdit(this);
    place(Text2, 3480, 360, 3255, 370);
    for (QLineEdit* box : {Text1, Text2}) {
        box->setAlignment(Qt::AlignCenter);
        box->setFont(tahoma);
    }

    // A null parent puts the button on the window itself; Command3 passes Frame1 instead.
    auto button = [this](const char* text, double left, double top, QWidget* parent) {
        auto* b = new QPushButton(text, parent ? parent : this);
        place(b, left, top, 855, 370);
        b->setStyleSheet("background-color: #E0E0E0;");
        return b;
    };
    Command4 = button("登録(&A)", 120, 840, nullptr);
    Command5 = button("訂正(&B)", 1080, 840, nullptr);
    Command6 = button("削除(&C)", 2040, 840, nullptr);
    Command7 = button("計算(&D)", 3000, 840, nullptr);
    Command2 = button("消去(&E)", 3960, 840, nullptr);
    Command1 = button("ﾌｧｲﾙ(&F)", 4920, 840, nullptr);
    Command8 = button("印刷(&G)", 5880, 840, nullptr);

    Label1[1] = widgets::caption(this, listHeader, 240, 1305, 6495);
    Label1[1]->setToolTip("角度の入力は ddmmss.ssss");

    const double boxLeft[5] = {120, 840, 2280, 3720, 5160};
    const double boxWidth[5] = {615, 1335, 1335, 1335, 1575};
    const int boxLength[5] = {4, 18, 12, 12, 12};
    for (int k = 0; k < 5; ++k) {
        Text4[k] = new QLineEdit(this);
        // The geoid height box sits 20 twips lower than the other four.
        place(Text4[k], boxLeft[k], k == 4 ? 1560 : 1540, boxWidth[k], 270);
        Text4[k]->setAlignment(Qt::AlignCenter);
        Text4[k]->setMaxLength(boxLength[k]);
    }
    // the name part of a row holds 18 CP932 bytes
    connect(Text4[1], &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (rt::sjisByteWidth(s(typed)) <= tools::height::geoidNameWidth) return;
        const QString text = q(core::padToByteWidthAsTyped(s(typed), tools::height::geoidNameWidth)).trimmed();
        const int cursor = Text4[1]->cursorPosition();
        Text4[1]->setText(text);
        Text4[1]->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    });
    using widgets::InputBoxes;
    auto* boxes = new InputBoxes(this);
    // The two name boxes get only the default typing rule; the five point boxes move the focus on
    // Enter through keyReturn.
    for (QLineEdit* box : {Text1, Text2}) boxes->add(box, {.typed = {}});
    for (int k = 0; k < 5; ++k) boxes->add(Text4[k], {.enter = [this, k] { return keyReturn(k); }});
    Text4[0]->setText("1");

    List1 = new QListWidget(this);
    place(List1, 120, 1920, 6615, 6540);
    List1->setFont(widgets::fixedFont());

    Frame1 = new QGroupBox("この機能を利用するには", this);
    place(Frame1, 6840, 120, 4935, 8295);
    Frame1->setToolTip(q(programFolder()));
    Text3 = new QPlainTextEdit(Frame1);
    place(Text3, 480, 440, 4335, 7695);
    Text3->setFrameShape(QFrame::NoFrame);
    Text3->setReadOnly(true);
    Text3->setStyleSheet("background-color: #C0C0C0;");
    QString instructions;
    for (const char* line : instructionLines) instructions += QString(line) + "\r\n\r\n";
    Text3->setPlainText(instructions);
    Command3 = button("戻る(&H)", 3960, 7800, Frame1);

    connect(Command4, &QPushButton::clicked, this, [this] { registerPoint(); });
    connect(Command5, &QPushButton::clicked, this, [this] { correctPoint(); });
    connect(Command6, &QPushButton::clicked, this, [this] { deletePoint(); });
    connect(Command7, &QPushButton::clicked, this, [this] { runGeoidList(); });
    connect(Command2, &QPushButton::clicked, this, [this] { clearList(); });
    connect(Command1, &QPushButton::clicked, this, [this] { runGeoidFile(); });
    connect(Command8, &QPushButton::clicked, this, [this] { printList(); });
    connect(Command3, &QPushButton::clicked, this, [this] { back(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { rowClicked(); });
}

std::string frmG::programFolder() const { return platform::current().programInfo().folder; }

// The program folder is searched before the executable's folder. The result is empty when neither
// holds an executable file, and callers treat empty as no program.
std::string frmG::geoidProgram() const
{
    const std::string own = rt::joinPath(programFolder(), userProgram);
    if (isExecutableFile(own)) return own;
    const std::string standIn = rt::joinPath(platform::current().programInfo().exeFolder, standInProgram);
    if (isExecutableFile(standIn)) return standIn;
    return {};
}

// From the geoid box, or from a filled longitude box, Enter goes straight to the register button,
// so the geoid box can be skipped. From any other filled box it goes to the next box, for example
// from name (1) to latitude (2). From an empty box it goes nowhere.
QWidget* frmG::keyReturn(int index) const
{
    if (index == 4 || (index == 3 && !Text4[3]->text().isEmpty())) return Command4;
    if (!Text4[index]->text().isEmpty()) return Text4[index + 1];
    return nullptr;
}

// Only the first four boxes are checked, because a point may be registered without a geoid height.
bool frmG::focusFirstEmptyBox()
{
    for (int k = 0; k < 4; ++k) {
        if (Text4[k]->text().isEmpty()) {
            Text4[k]->setFocus();
            return true;
        }
    }
    return false;
}

std::string frmG::rowFromBoxes() const
{
    // The geoid height box is not part of a registered row; the height column comes only from a
    // run.
    return tools::height::geoidListRow(s(Text4[0]->text()), s(Text4[1]->text()), s(Text4[2]->text()), s(Text4[3]->text()));
}

void frmG::addRow(const std::string& text, RowKind kind)
{
    auto* item = new QListWidgetItem(q(text), List1);
    // runGeoidList sends only rows marked PointRow to the program, so the separator and average
    // rows are never computed.
    item->setData(Qt::UserRole, static_cast<int>(kind));
}

void frmG::registerPoint()
{
    // Once the list is full, the click does nothing and shows no message.
    if (List1->count() >= tools::height::geoidMaxRows) return;
    if (focusFirstEmptyBox()) return;
    addRow(rowFromBoxes(), PointRow);
    // The next number is derived from the number just used, not from the list.
    Text4[0]->setText(q(tools::height::geoidNumberAfter(s(Text4[0]->text()))));
    for (int k = 1; k < 5; ++k) Text4[k]->clear();
    Text4[1]->setFocus();
}

void frmG::correctPoint()
{
    QListWidgetItem* item = List1->currentItem();
    // Nothing happens unless the current item is also selected. A corrected row always becomes a
    // PointRow, even if it was an average row.
    if (!item || !item->isSelected()) return;
    if (ask("訂正してもよろしいですか？", "訂正") != platform::MsgResult::Ok) return;
    if (focusFirstEmptyBox()) return;
    item->setText(q(rowFromBoxes()));
    item->setData(Qt::UserRole, static_cast<int>(PointRow));
}

void frmG::deletePoint()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) return;
    if (ask("削除してもよろしいですか？", "削除") != platform::MsgResult::Ok) return;
    delete item;
    for (int k = 1; k < 5; ++k) Text4[k]->clear();
    // The next number follows the last row's number; after the last row is deleted it restarts at
    // "1".
    Text4[0]->setText(List1->count() > 0 ? q(tools::height::geoidNumberAfter(s(List1->item(List1->count() - 1)->text())))
                                         : QString("1"));
}

void frmG::clearList()
{
    // With an empty list nothing is asked, and the boxes stay as they are.
    if (List1->count() == 0) return;
    if (ask("リストボックスを初期化します。よろしいですか？", "消去") != platform::MsgResult::Ok) return;
    List1->clear();
    Text4[0]->setText("1");
    for (int k = 1; k < 5; ++k) Text4[k]->clear();
    Text4[1]->setFocus();
}

void frmG::rowClicked()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    const std::optional<tools::height::GeoidRowBoxes> boxes = tools::height::geoidRowBoxes(s(item->text()));
    // A row that geoidRowBoxes cannot split leaves all five boxes unchanged.
    if (!boxes) return;
    Text4[0]->setText(q(boxes->number));
    Text4[1]->setText(q(boxes->name));
    Text4[2]->setText(q(boxes->latitude));
    Text4[3]->setText(q(boxes->longitude));
    Text4[4]->setText(q(boxes->geoid));
}

void frmG::back()
{
    // The question is asked only when the list holds rows; any answer other than Yes keeps the
    // window open.
    if (List1->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, toolTitle) != platform::MsgResult::Yes)
        return;
    leave();
}

void frmG::printList()
{
    tools::ToolPrintJob job;
    job.header = {listHeader};
    // Every row is printed, separator and average rows included, in list order.
    for (int r = 0; r < List1->count(); ++r) job.rows.push_back(s(List1->item(r)->text()));
    job.rowsPerPage = rowsPerPage;
    job.orientation = platform::cdlPortrait;
    job.pagesLead.reset();  // printed at once, with no page question
    job.fontPoints = printFontPoints;
    job.leftMm = printLeft;
    job.firstPageTop = job.laterPagesTop = printTop;  // the print offset does not move this list
    tools::printToolList(job);
}
