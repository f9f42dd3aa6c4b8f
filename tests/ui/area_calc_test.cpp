// The area calculation through the real plane engines: the table after conversion against PROJ
// (tests/data/area/parcel_oracle.tsv, scripts/make_area_oracle.py), the stop for a point not converted,
// the names the engine gives, the work files, and the errors of the work folder.
#include "support/session_work_file.h"
#include "area_fixture.h"
#include "core/work_files.h"

#include "core/shared_messages.h"
#include "runtime/sjis.h"
#include "tools/area/parcel_lookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace area_test;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Holds one oracle point: x and y are the point before conversion, x2 and y2 after it.
struct OraclePoint {
    double x, y, x2, y2;
};

// method -> name -> the point and its conversion
std::map<std::string, std::map<std::string, OraclePoint>> oracle()
{
    // Keyed by method and then by point name. A name that repeats within a method keeps its last
    // row.
    std::map<std::string, std::map<std::string, OraclePoint>> out;
    // A missing or unreadable file yields an empty map, so the callers' at() throws
    // std::out_of_range rather than testing nothing.
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/area/parcel_oracle.tsv");
    std::string method, name;
    // Reading stops at the first row that does not parse as a word, a word and four numbers.
    OraclePoint p{};
    while (in >> method >> name >> p.x >> p.y >> p.x2 >> p.y2) out[method][name] = p;
    return out;
}

// X and Y of a table row (ASCII name), as printed.
std::pair<double, double> rowXy(const std::string& row)
{
    // Converting to CP932 makes the offsets count bytes, matching how the table lines up its
    // columns: 16 bytes of name, a space, X in bytes 17 to 28, a space, then Y from byte 30.
    const std::string cp932 = rt::utf8ToCp932(row);
    // std::stod skips the leading blanks of each right-aligned field.
    return {std::stod(cp932.substr(17, 12)), std::stod(cp932.substr(30, 12))};
}

class AreaCalcTest : public AreaTest {
protected:
    // The parcel "12-3" of the oracle's points, and "99" with a point 5 km north of the datum file's block.
    void writeSima(const std::map<std::string, OraclePoint>& points, bool converted = false)
    {
        // The header lines, then A00, which opens the coordinate records.
        std::vector<std::string> lines = {"G00,01,test,", "Z00,座標ﾃﾞｰﾀ,", "A00,"};
        // Points are numbered from 1 in map order, which is sorted by name. Q is always given
        // number 9.
        int k = 1;
        for (const auto& [name, p] : points) {
            char x[32], y[32];
            // With converted set, the file carries the already-converted coordinates, so a
            // backward conversion should give back x and y.
            std::snprintf(x, sizeof x, "%.3f", converted ? p.x2 : p.x);
            std::snprintf(y, sizeof y, "%.3f", converted ? p.y2 : p.y);
            lines.push_back("A01," + std::to_string(k++) + "," + name + "," + x + "," + y + ",0.000,");
        }
        // Example: with P1 at X -35000 and Q at X -30000, Q lies 5000 m further along X.
        lines.push_back("A01,9,Q,-30000.000,-8000.000,,");
        lines.push_back("A99,");
        // Parcel 12-3 lists every oracle point in map order, so the rows of the table follow the
        // order the tests iterate.
        lines.push_back("D00,1,12-3,");
        for (const auto& [name, p] : points) lines.push_back("B01,0," + name + ",");
        lines.push_back("D99,");
        lines.push_back("D00,2,99,");
        // Parcel 99 resolves only if the oracle's points include P1 and P3.
        for (const char* name : {"P1", "Q", "P3"}) lines.push_back(std::string("B01,0,") + name + ",");
        lines.push_back("D99,");
        writeLines(work + "/parcel.sim", lines);
    }
    void read(frmMenkei& t, const std::string& file)
    {
        // Queued before the click, so the file dialog that Command1 opens receives this path.
        sp.chooseNextFile(file);
        t.Command1->click();
    }
    void calculate(frmMenkei& t, const std::string& lot)
    {
        // The lot number goes into Text1 before Command2 runs the calculation for it.
        t.Text1->setText(QString::fromStdString(lot));
        t.Command2->click();
    }
    static std::vector<std::string> rows(const QListWidget* list)
    {
        std::vector<std::string> out;
        // Skips four items at the head of the list and three at the tail. Example: a list of 12
        // items yields indices 4 to 8, which is five rows.
        for (int i = 4; i + 3 < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    bool workFiles() const
    {
        const std::optional<std::string> session = core::sessionFolderOf(work);
        // This is true only when a session folder exists and both menkei.apa and temp are present
        // in it.
        return session && std::filesystem::exists(*session + "/menkei.apa") && std::filesystem::exists(*session + "/temp");
    }
};

TEST_F(AreaCalcTest, ConvertedCoordinatesMatchProj)
{
    const auto table = oracle();
    struct Case {
        const char* what;
        // A pointer to the frmMain member, so that each case clicks its own method's radio button.
        QRadioButton* frmMain::*method;
        bool inverse;
        const char* oracleMethod;
    };
    const Case cases[] = {
        {"3-parameter method", &frmMain::opt3, false, "3par"},
        {"3-parameter method backwards", &frmMain::opt3, true, "3par"},
        {"constant grid shift", &frmMain::optR, false, "shift"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMain& w = startArea();
        // A snapshot of the user's files, which must still be unchanged once the run ends.
        const testing_support::UsersFilesOfWorkFileNames mine(work);
        (w.*c.method)->click();
        w.chkInv->setChecked(c.inverse);
        frmMenkei& t = openArea(w);
        const auto& points = table.at(c.oracleMethod);
        // The backward case writes the converted coordinates and expects the originals back.
        writeSima(points, c.inverse);
        read(t, work + "/parcel.sim");
        calculate(t, "12-3");
        EXPECT_TRUE(sp.boxes.empty()) << (sp.boxes.empty() ? "" : sp.boxes[0].text);
        const auto before = rows(t.List2), after = rows(t.List4);
        ASSERT_EQ(after.size(), points.size());
        // Both tables have the same item count, so their framing rows match.
        ASSERT_EQ(t.List4->count(), t.List2->count());
        size_t i = 0;
        for (const auto& [name, p] : points) {
            const auto [x, y] = rowXy(after[i]);
            EXPECT_NEAR(x, c.inverse ? p.x : p.x2, 0.0015) << name;
            EXPECT_NEAR(y, c.inverse ? p.y : p.y2, 0.0015) << name;
            // The name is padded with spaces to 16 columns. Example: "P1" is followed by 14
            // spaces.
            EXPECT_TRUE(after[i].starts_with(name + std::string(16 - name.size(), ' '))) << after[i];
            // Each data row is exactly 103 bytes in CP932.
            EXPECT_EQ(rt::utf8ToCp932(after[i]).size(), 103u);
            ++i;
        }
        for (int r = 0; r < t.List3->count(); ++r) EXPECT_EQ(t.List3->item(r)->text().indexOf("3par"), -1);
        // value_or(work) checks the work folder itself when no session folder exists. A successful
        // run leaves neither work file behind.
        EXPECT_FALSE(std::filesystem::exists(core::sessionFolderOf(work).value_or(work) + "/menkei.apa"));
        EXPECT_FALSE(std::filesystem::exists(core::sessionFolderOf(work).value_or(work) + "/temp"));
        EXPECT_EQ(w.ProgressBar1->value(), 0);
        EXPECT_FALSE(sp.busy);
        EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
        EXPECT_TRUE(t.Command2->isEnabled());
        closeArea(w);
        // A fresh window for each case, so one case's settings cannot carry into the next.
        window.reset();
    }
}

TEST_F(AreaCalcTest, APointNotConvertedStopsTheTableAfterConversion)
{
    const auto points = oracle().at("shift");
    struct Case {
        const char* what;
        // Kind 1 loads a crustal par file into the program folder and selects it before the method
        // is clicked.
        int kind;
        QRadioButton* frmMain::*method;
        bool stops;
    };
    // According to these cases, only grid-then-3-parameters converts every point of parcel 99. The
    // other two methods stop at Q.
    const Case cases[] = {
        {"grid only", 0, &frmMain::optR, true},
        {"grid, then 3 parameters", 0, &frmMain::optR3, false},
        {"crustal correction", 1, &frmMain::optR3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMain& w = startArea();
        if (c.kind == 1) {
            writeShiftPar(programPath("crust.par"), testing_support::patchJgdLine1, 16);
            core::loadParFile(programPath("crust.par"));
            chooseKind(w, 1);
        }
        (w.*c.method)->click();
        frmMenkei& t = openArea(w);
        writeSima(points);
        read(t, work + "/parcel.sim");
        // The Ok answer is queued only when a message box is expected.
        if (c.stops) sp.answerNext(MsgResult::Ok);
        calculate(t, "99");
        // The table before conversion keeps P1, Q and P3 either way.
        EXPECT_EQ(rows(t.List2).size(), 3u) << "the table before conversion stays";
        if (c.stops) {
            ASSERT_EQ(sp.boxes.size(), 1u);
            EXPECT_EQ(sp.boxes[0].text, "変換されなかったデータがあったので、変換後の面積計算を中止します。");
            EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
            EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
            EXPECT_EQ(t.List4->count(), 0);
            // After a stop, both work files are left in the session folder.
            EXPECT_TRUE(workFiles());
            // the work file: the boundary points as the SIMA file writes them, CP932, CR LF after each
            EXPECT_EQ(ui_test::MainWindowTest::folder.isValid(), true);
            std::ifstream in(core::workFilePath(work, "menkei.apa"), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            // One G line per boundary point, in the parcel's order, with the coordinates as
            // written in the SIMA file.
            EXPECT_EQ(bytes.str(), "G,P1,-35000.000,-8000.000,\r\nG,Q,-30000.000,-8000.000,\r\nG,P3,-34900.125,-7900.250,\r\n");
        } else {
            EXPECT_TRUE(sp.boxes.empty());
            EXPECT_EQ(rows(t.List4).size(), 3u);
            EXPECT_FALSE(workFiles());
        }
        EXPECT_EQ(w.ProgressBar1->value(), 0);
        EXPECT_FALSE(sp.busy);
        closeArea(w);
        window.reset();
    }
}

TEST_F(AreaCalcTest, NamesAsTheEngineWritesThem)
{
    frmMain& w = startArea();
    w.opt3->click();
    frmMenkei& t = openArea(w);
    // No header lines: only coordinate records and one parcel, lot 7.
    const std::vector<std::string> sima = {
        "A01,1,くい1,-35000.000,-8000.000,,", "A01,2,A3parB,-35000.000,-7900.000,,",
        "A01,3,境界１,-34900.000,-7900.000,,", "A01,4,境界点ゝ長い名前です,-34900.000,-8000.000,,",
        "D00,1,7,", "B01,1,くい1,", "B01,2,A3parB,", "B01,3,境界１,", "B01,4,境界点ゝ長い名前です,", "D99,",
    };
    writeLines(work + "/names.sim", sima);
    read(t, work + "/names.sim");
    calculate(t, "7");
    ASSERT_TRUE(sp.boxes.empty()) << sp.boxes[0].text;
    const auto before = rows(t.List2), after = rows(t.List4);
    ASSERT_EQ(after.size(), 4u);
    // Derived from the inputs: hiragana become katakana (くい to クイ, ゝ to ヽ), and the long name is
    // cut to 16 CP932 bytes, which is eight double-byte characters.
    const std::string expected[] = {"クイ1", "A3parB", "境界１", "境界点ヽ長イ名前"};
    for (size_t i = 0; i < 4; ++i) {
        const std::string a = rt::utf8ToCp932(after[i]), b = rt::utf8ToCp932(before[i]);
        EXPECT_EQ(a.substr(0, 16), rt::padCp932ToWidth(rt::utf8ToCp932(expected[i]), 16)) << after[i];
        EXPECT_EQ(a.size(), b.size()) << "the columns line up with the table before conversion";
        EXPECT_EQ(a[16], ' ');
        // Byte 28 is the last digit of X and byte 29 the separating space, in both tables.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(a[28])) && a[29] == ' ') << "X ends in the same column";
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(b[28])) && b[29] == ' ');
    }
    EXPECT_TRUE(before[0].starts_with("くい1")) << "the table before conversion keeps the name";

    // the main window's naming: prefix and suffix
    w.Text4[0]->setText("No.");
    calculate(t, "7");
    EXPECT_TRUE(rows(t.List4)[1].starts_with("No.A3parB ")) << rows(t.List4)[1];
}

TEST_F(AreaCalcTest, ErrorsOfTheWorkFolderAreShownAlsoAfterAStoppedRun)
{
    const auto points = oracle().at("3par");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> breakIt;
        std::string message;
    };
    const Case cases[] = {
        {"folder removed", [](const std::string& dir) { std::filesystem::remove_all(dir); },
         core::workFolderMissingMessage(work)},
        {"disk full", [](const std::string& dir) { std::filesystem::create_symlink("/dev/full", core::workFilePath(dir, "temp")); },
         core::workFolderFullMessage(work)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This case is skipped on systems without /dev/full.
        if (c.what == std::string("disk full") && !std::filesystem::exists("/dev/full")) continue;
        // The work folder is recreated, because the previous case removed it.
        std::filesystem::create_directories(work);
        frmMain& w = startArea();
        w.opt3->click();
        frmMenkei& t = openArea(w);
        writeSima(points);
        read(t, work + "/parcel.sim");
        // A stale row that the failed calculation must clear.
        t.List4->addItem("stale");
        c.breakIt(work);
        // Even with this flag set, the work-folder error must still be shown.
        core::runStopped = true;  // left by a stopped run of the main window
        sp.answerNext(MsgResult::Ok);
        calculate(t, "12-3");
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, c.message);
        EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
        EXPECT_EQ(t.List4->count(), 0);
        EXPECT_EQ(rows(t.List2).size(), points.size());
        EXPECT_FALSE(sp.busy);
        EXPECT_TRUE(t.Command2->isEnabled());
        closeArea(w);
        window.reset();
    }
}

TEST_F(AreaCalcTest, IncompleteParcelsStopBeforeTheTables)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    // P has a non-numeric X. Lot 6 also names R, which has no record, yet P is reported first. Lot
    // 8 has no parcel.
    writeLines(work + "/bad.sim", {"A01,1,P,abc,2,", "A01,2,Q,3,4,", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,",
                                   "D00,1,6,", "B01,1,P,", "B01,2,R,", "D99,"});
    read(t, work + "/bad.sim");
    struct Case {
        const char* lot;
        std::string message;
    };
    const Case cases[] = {{"5", tools::area::pointNotNumericMessage("P")},
                          {"6", tools::area::pointNotNumericMessage("P")},
                          {"8", tools::area::parcelNotFoundMessage("8")}};
    for (const Case& c : cases) {
        sp.boxes.clear();
        // Each failing lot must clear both tables.
        t.List2->addItem("old");
        sp.answerNext(MsgResult::Ok);
        calculate(t, c.lot);
        ASSERT_EQ(sp.boxes.size(), 1u) << c.lot;
        EXPECT_EQ(sp.boxes[0].text, c.message);
        EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(sp.boxes[0].title, "面積計算");
        EXPECT_EQ(t.List2->count(), 0);
        EXPECT_EQ(t.List4->count(), 0);
        EXPECT_FALSE(sp.busy);
        EXPECT_FALSE(std::filesystem::exists(core::sessionFolderOf(work).value_or(work) + "/menkei.apa"));
    }
    // an empty lot box does nothing at all
    t.List2->addItem("kept");
    // No message is queued either, because none may appear.
    calculate(t, "");
    EXPECT_EQ(t.List2->count(), 1);
}

TEST_F(AreaCalcTest, TheWindowIsBusyWhileTheEngineRuns)
{
    frmMain& w = startArea();
    w.opt3->click();
    frmMenkei& t = openArea(w);
    writeSima(oracle().at("3par"));
    read(t, work + "/parcel.sim");
    int pumps = 0;
    bool busy = true;
    // At each pump, checks that the controls are disabled, then tries to close the window and
    // start the calculation again. Neither may take effect while the engine runs.
    sp.onPump = [&] {
        ++pumps;
        busy = busy && !t.Command1->isEnabled() && !t.Command2->isEnabled() && !t.Command3[2]->isEnabled() &&
               !t.Command3[3]->isEnabled() && !t.Option1[0]->isEnabled() && !t.Option2[0]->isEnabled();
        t.close();
        t.Command2->click();
    };
    calculate(t, "12-3");
    sp.onPump = nullptr;
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(busy);
    // The close request during the run left the tool window open.
    EXPECT_EQ(w.toolWindow(), &t);
    // Only one table was built, despite the second click.
    EXPECT_EQ(rows(t.List4).size(), 5u);
    EXPECT_TRUE(t.Option2[0]->isEnabled());
}

}  // namespace
