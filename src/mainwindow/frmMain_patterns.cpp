// The extraction-pattern controls (pattern list, delimiter, columns, first line, excluded first
// characters) and the online-map record chooser with its boxes and toggles.
#include "mainwindow/frmMain.h"

#include "core/shared_state.h"
#include "mainwindow/data/map_record.h"
#include "mainwindow/data/pattern_record.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/readers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using namespace mainwindow;
using namespace widgets;

namespace {
// A map record whose fields 6 and 7 both hold this mark loads as the degree notation (Check5[1]
// checked). Any other pair is copied into the minute and second boxes instead.
const QString noMark = "×";

// The value a key records for a box: the number its text begins with, as the shortest decimal text; a
// number too large to read (the start-line box takes six characters, "9e9999") records 0.
std::string numericKeyValue(const QLineEdit* box)
{
    const double value = patternBoxNumber(s(box->text()));
    return rt::numberText(std::isnan(value) ? 0.0 : value);
}

// The palette is copied, changed only in its Base role (the colour behind a line edit's text) and
// set back, so the box keeps all its other colours.
void setBackground(QLineEdit* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}
}  // namespace

// ------------------------------------------------------------------------------- extraction pattern

void frmMain::choosePattern()
{
    // Index 0 is the built-in pattern, which takes fixed defaults below instead of being parsed
    // from List3[0].
    const int index = Combo2->currentIndex();
    if (index != 0) {
        // An index with no entry in List3 is parsed as an empty record instead of being read past
        // the end of the list.
        const PatternFields p = parsePatternRecord(index < List3.size() ? s(List3[index]) : std::string());
        Option6[static_cast<size_t>(p.delimiter)]->setChecked(true);
        for (size_t i = 0; i < 4; ++i) Text7[i]->setText(q(p.columns[i]));
        // Class codes 0 and 1 check one of the two boxes. Any other value, such as the 2 that
        // registerPattern stores when neither is checked, clears both.
        if (p.leadCharClass == 0) {
            Check9[0]->setChecked(true);
        } else if (p.leadCharClass == 1) {
            Check9[1]->setChecked(true);
        } else {
            Check9[0]->setChecked(false);
            Check9[1]->setChecked(false);
        }
        for (size_t i = 0; i < 5; ++i) Text8[i]->setText(q(p.exclude[i]));
    } else {
        // The defaults are: first delimiter, columns 3, 1 and 2, start row 1, and "#" as the only
        // excluded first character.
        Option6[0]->setChecked(true);
        Text7[0]->setText("3");
        Text7[1]->setText("1");
        Text7[2]->setText("2");
        Text7[3]->setText("1");
        Text8[0]->setText("#");
        for (size_t i = 1; i < 5; ++i) Text8[i]->setText(QString());
        Check9[0]->setChecked(false);
        Check9[1]->setChecked(false);
    }
    if (!choosingStandIn_) {
        patternChoiceKept_ = false;
        saveKey("pat", std::to_string(index));
    }
    // The chosen name is put in the name box, so a pattern registered next starts from it.
    Text1->setText(Combo2->currentText());
}

void frmMain::columnBoxChanged(int index)
{
    // These keys follow Text7[0] to Text7[3]. Index 4 is the box for the start number of serial
    // names, which is not saved here.
    static const char* const keys[] = {"TP", "TX", "TY", "TS"};
    if (index < 4) {
        // A box reading "12abc" saves "12", because only the leading number is kept.
        saveKey(keys[index], numericKeyValue(Text7[static_cast<size_t>(index)]));
    } else {
        txtP->setText(Text7[4]->text());  // the start number of serial names is the next name
    }
}

void frmMain::excludeBoxChanged(int index)
{
    // These keys follow Text8[0] to Text8[4] in order.
    static const char* const keys[] = {"TZ1", "TZ2", "TZ3", "TZ4", "TZ5"};
    saveKey(keys[index], numericKeyValue(Text8[static_cast<size_t>(index)]));
}

void frmMain::leadClassClicked(int index)
{
    QCheckBox* box = Check9[static_cast<size_t>(index)];
    // The expression 1 - index names the other of the two boxes, so index can only be 0 or 1.
    QCheckBox* other = Check9[static_cast<size_t>(1 - index)];
    // The input-method modes of the exclusion boxes (single-byte only, or full-width hiragana) have no
    // counterpart here: any character can be typed whatever the class.
    if (box->isChecked()) {
        other->setChecked(false);
        saveKey("TZ", std::to_string(index));
    }
    // When both boxes end up unchecked, 2 is recorded, the same code registerPattern stores for no
    // class.
    if (!box->isChecked() && !other->isChecked()) saveKey("TZ", "2");
}

// Enter moves focus along this chain: Text7[0] to Text7[3], then Text8[0] to Text8[4], then Text1.
// Text7[4] leads to Text4[0]. An empty column box returns null, so focus stays where it is.
QWidget* frmMain::patternEnterTarget(int index, bool exclusion) const
{
    if (exclusion) return index < 4 ? static_cast<QWidget*>(Text8[static_cast<size_t>(index + 1)]) : Text1;
    if (index == 4) return Text4[0];
    if (Text7[static_cast<size_t>(index)]->text().isEmpty()) return nullptr;
    return index < 3 ? static_cast<QWidget*>(Text7[static_cast<size_t>(index + 1)]) : Text8[0];
}

// ------------------------------------------------------------------------------- registering patterns

bool frmMain::checkPatternColumns()
{
    // Only the first three column boxes are checked. The start row in Text7[3] is corrected
    // separately by startRowAtLeastOne.
    const int bad = firstBadColumn({s(Text7[0]->text()), s(Text7[1]->text()), s(Text7[2]->text())});
    if (bad < 0) return true;
    Text7[static_cast<size_t>(bad)]->setFocus();
    return false;
}

void frmMain::startRowAtLeastOne()
{
    // The negated comparison also catches NaN, so an unreadable "abc" and a low "0" both become
    // "1".
    if (!(patternBoxNumber(s(Text7[3]->text())) >= 1)) Text7[3]->setText("1");
}

void frmMain::selectBuiltInPattern()
{
    // Setting the index that is already current changes nothing, so choosePattern is called
    // directly to reapply the defaults.
    if (Combo2->currentIndex() == 0)
        choosePattern();  // chosen already: applied all the same
    else
        Combo2->setCurrentIndex(0);
}

namespace {
// The user's patterns of the store, without the built-in one at index 0.
std::vector<std::string> userRecords(const QStringList& store)
{
    std::vector<std::string> records;
    // Starting at 1 means userRecords position i matches combo index i + 1. deletePattern relies
    // on this offset.
    for (qsizetype i = 1; i < store.size(); ++i) records.push_back(s(store[i]));
    return records;
}

// Writes the store; a failure is told and leaves the old store (and so the lists) as they were.
bool rewritePatternStore(const std::string& programFolder, const std::vector<std::string>& records)
{
    const std::string path = rt::joinPath(programFolder, patternFileName);
    try {
        writePatternStore(path, records);
        return true;
    } catch (const rt::RuntimeError& e) {
        platform::msgBox("ﾊﾟﾀｰﾝﾌｧｲﾙ「" + path + "」に書き込めません。\r\n" + e.description() +
                             "\r\n登録済みのﾊﾟﾀｰﾝは変更していません。",
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, "エラー");
        return false;
    }
}
}  // namespace

void frmMain::registerPattern()
{
    // A store that failed to read at start would be rewritten with only the lines read so far, so
    // registering is refused.
    if (refuseUnreadStore(patternStoreUnread, "ﾊﾟﾀｰﾝﾌｧｲﾙ", patternFileName)) return;
    if (!checkPatternColumns()) return;
    startRowAtLeastOne();
    if (Text1->text().isEmpty()) {
        platform::msgBox("パターン名を入力してください。", platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         "エラー");
        Text1->setFocus();
        return;
    }
    if (platform::msgBox("現在のパターンをシステムに記憶しますか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, "確認") != platform::MsgResult::Yes)
        return;

    PatternFields fields;
    for (int i = 0; i < 3; ++i)
        if (Option6[static_cast<size_t>(i)]->isChecked()) fields.delimiter = i;
    for (size_t i = 0; i < 4; ++i) fields.columns[i] = s(Text7[i]->text());
    fields.leadCharClass = Check9[0]->isChecked() ? 0 : Check9[1]->isChecked() ? 1 : 2;
    for (size_t i = 0; i < 5; ++i) fields.exclude[i] = s(Text8[i]->text());
    const std::string record = makePatternRecord(fields, s(Text1->text()));

    // the file first: a pattern that could not be stored is not listed as if it were
    std::vector<std::string> records = userRecords(List3);
    records.push_back(record);
    if (!rewritePatternStore(programFolder_, records)) return;
    List3 << q(record);
    Combo2->addItem(q(patternName(record)));
    Combo2->setCurrentIndex(Combo2->count() - 1);
}

void frmMain::deletePattern()
{
    const int index = Combo2->currentIndex();
    // Nothing is deleted when the built-in pattern (index 0) or no item is chosen.
    if (index <= 0) return;
    if (refuseUnreadStore(patternStoreUnread, "ﾊﾟﾀｰﾝﾌｧｲﾙ", patternFileName)) return;
    if (platform::msgBox("選択したパターンを削除してもよろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, "確認") == platform::MsgResult::Yes) {
        std::vector<std::string> records = userRecords(List3);
        // The combo index is shifted by one for the record list; for example, combo item 3 is
        // records[2].
        records.erase(records.begin() + (index - 1));
        if (rewritePatternStore(programFolder_, records)) {
            List3.removeAt(index);
            const QSignalBlocker blocker(Combo2);  // the built-in pattern is applied below, once
            Combo2->removeItem(index);
        }
    }
    // This runs whether the user answered No, the write failed or the delete succeeded, so the
    // built-in pattern is always applied afterwards.
    selectBuiltInPattern();
}

void frmMain::clearExclusions()
{
    Check9[0]->setChecked(false);
    Check9[1]->setChecked(false);
    for (QLineEdit* box : Text8) box->clear();
}

// ------------------------------------------------------------------------------- online maps

void frmMain::setMapDatum(int index)
{
    Option8[static_cast<size_t>(index)]->setChecked(true);
    takePointToMap();  // runs on every setting, also of the option already set
}

void frmMain::chooseMapRecord()
{
    // Record k occupies mapRecordLines consecutive lines of List2. Record 0 is the built-in map,
    // whose lines were appended first at start.
    const int k = Combo1->currentIndex();
    if (k == 0) {
        const auto& record = builtInMapRecord();
        Text3[0]->setText(q(record[2]));
        Text3[1]->setText("&l=");
        Text3[2]->setText(QString());
        Text3[3]->setText(QString());
        Text3[4]->setText(QString());
        Text3[5]->setText(".");
        Text3[6]->setText("5");
        setMapDatum(0);
        Check5[0]->setChecked(false);
        Check5[1]->setChecked(false);
    } else {
        auto line = [this, k](int field) {
            // Field f of record k is at index k * mapRecordLines + f. Field 0 is the name that
            // readMapStore lists in Combo1.
            const int at = k * mapRecordLines + field;
            return at < List2.size() ? List2[at] : QString();  // a record cut short reads as empty fields
        };
        // Only "NE" in field 1 leaves the box unchecked (latitude first). Anything else, an empty
        // field included, checks it, which means longitude first.
        Check5[0]->setChecked(line(1) != "NE");
        for (int i = 0; i < 4; ++i) Text3[static_cast<size_t>(i)]->setText(line(2 + i));
        if (line(6) == noMark && line(7) == noMark) {
            Check5[1]->setChecked(true);
        } else {
            Check5[1]->setChecked(false);
            Text3[4]->setText(line(6));
            Text3[5]->setText(line(7));
        }
        Text3[6]->setText(line(8));
        // Only the exact text "世界測地系" selects datum option 0; any other text selects option 1.
        setMapDatum(line(9) == "世界測地系" ? 0 : 1);
    }
    if (!choosingStandIn_) saveKey("map", std::to_string(k));
    Text9->setText(Combo1->currentText());
}

void frmMain::toggleMapOrder()
{
    const bool lonFirst = Check5[0]->isChecked();
    Check5[0]->setText(lonFirst ? "経度－緯度" : "緯度－経度");
    lblMapFirst->setText(lonFirst ? "経度" : "緯度");
    lblMapSecond->setText(lonFirst ? "緯度" : "経度");
    // Colours follow each label's text rather than its position, so latitude keeps its colour
    // after the order is swapped.
    const QColor latColour(128, 64, 0), lonColour(0, 64, 64);
    for (QLabel* lb : {lblMapFirst, lblMapSecond})
        lb->setStyleSheet(QString("color: %1;").arg((lb->text() == "緯度" ? latColour : lonColour).name()));
}

void frmMain::toggleMapNotation()
{
    const bool degrees = Check5[1]->isChecked();
    Check5[1]->setText(degrees ? "度" : "度分秒");
    lblMapMinute->setText(degrees ? "" : "分");
    lblMapSecondMark->setText(degrees ? "" : "秒");
    // Clearing the hidden minute and second boxes keeps old values from staying in fields that no
    // longer show.
    if (degrees) {
        Text3[4]->setText(QString());
        Text3[5]->setText(QString());
    }
    Text3[4]->setVisible(!degrees);
    Text3[5]->setVisible(!degrees);
}

void frmMain::mapMarkBoxChanged(int index)
{
    QLineEdit* box = Text3[static_cast<size_t>(index)];
    // An empty box is white, and any text turns it light cyan.
    setBackground(box, box->text().isEmpty() ? QColor(Qt::white) : QColor(192, 255, 255));
}

void frmMain::mapDecimalsChanged()
{
    double n = 7;  // a number too large to read is cut to the largest like any other
    try {
        n = rt::leadingNumber(s(Text3[6]->text()));
    } catch (const rt::RuntimeError&) {
    }
    // The value is clamped to the range 1 to 6. For example, "0" becomes "1", "9" becomes "6", and
    // "3" stays as typed.
    if (n < 1) Text3[6]->setText("1");
    else if (n > 6) Text3[6]->setText("6");
    // The marker colour is set on every change, even when the text was already inside the range.
    setBackground(Text3[6], QColor(192, 255, 255));
}
