// The parameter analysis from its panel: the zone labels, the corner modes and the plane corners written
// back, the whole run on a small grid through the real engine to the saved KML, the presets it leaves,
// the stop during the engine, and the ends of a run that cannot go on (a refused load, a bad corner, a
// failure after the file dialog, a save that did not happen).
#include "batch_fixture.h"
#include "escaped_errors.h"

#include "batch/dispatch.h"
#include "core/par_index.h"
#include "core/shared_messages.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "support/file_size_limit.h"
#include "support/kml_check.h"
#include "support/parfile_generator.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace ui_test;
using platform::MsgResult;
using testing_support::ParFileOptions;

namespace {

class AnalysisPanelTest : public BatchTest {
protected:
    ~AnalysisPanelTest() override
    {
        core::parCount = 0;
        core::rebuildParIndex();
    }
    // The window shown, with a work folder of its own and the real engines.
    frmMain& startPanel()
    {
        frmMain& w = startBatch();
        batch::resetEngineRows();
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        w.Command9->click();
        return w;
    }
    // A TKY2JGD-type grid over the first-order mesh 5236 (34°40' N, 136° E) and its east neighbours.
    std::string writePar(const std::string& name = "grid.par", const char* line1 = testing_support::tky2jgdLine1,
                         int headerLines = 2)
    {
        ParFileOptions o;
        o.line1 = line1;
        o.headerLines = headerLines;
        o.records = 1000;
        o.linear = true;
        const std::string path = folder.path().toStdString() + "/" + name;
        testing_support::writeFileBytes(path, testing_support::generateParFile(o).bytes);
        return path;
    }
    // The nine nodes of the cells r, w = 2..4 of the second-order mesh 523600 (34°41'-34°42' N,
    // 136°01'30"-136°03' E) in ddd.mmss, with zone 6 (origin 136° E) chosen for their plane coordinates.
    static void typeNineNodeRectangle(frmMain& w)
    {
        click(w.Label3[5]);
        w.Text10[0]->setText("34.4215");
        w.Text10[1]->setText("136.0315");
        w.Text10[2]->setText("34.4045");
        w.Text10[3]->setText("136.0115");
    }
    std::string savedPath() const { return outPath("grid.kml"); }
    static std::string text(const QLineEdit* box) { return box->text().toStdString(); }
    // An analysis of `par` over the nine-node rectangle, with the real engines, saved to savedPath(), after a
    // run that failed: it must work as any other.
    void expectTheNextAnalysisToWork(frmMain& w, const std::string& par)
    {
        batch::resetEngineRows();
        if (!w.Picture1->isVisible()) w.Command9->click();
        typeNineNodeRectangle(w);
        sp.boxes.clear();
        sp.chooseNextFile(par);
        sp.chooseNextFile(savedPath());
        w.Command21[0]->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_TRUE(sp.boxes.empty()) << "the next analysis works without a message";
        EXPECT_TRUE(exists(savedPath()));
    }
};

TEST_F(AnalysisPanelTest, PanelOpensOverTheWindowWithItsControlsInPlace)
{
    frmMain& w = startPanel();
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_TRUE(w.Picture1->isEnabled());
    EXPECT_TRUE(w.Picture1->geometry().contains(w.rect()));
    EXPECT_EQ(w.Label1[21]->text().toStdString(), " " + std::to_string(core::zoneNo));
    EXPECT_EQ(QApplication::focusWidget(), w.Text10[0]);
    EXPECT_TRUE(w.Option9[0]->isChecked());
    EXPECT_FALSE(w.Check7->isChecked());
    struct Place {
        QWidget* control;
        double left, top, width, height;
    };
    for (const Place& p : {Place{w.Option9[1], 2400, 120, 1455, 255}, Place{w.Text10[3], 2160, 1200, 1335, 270},
                           Place{w.Command21[0], 120, 2640, 1335, 375}, Place{w.Check7, 120, 3075, 2775, 255},
                           Place{w.Label1[23], 6960, 5880, 4455, 1455}}) {
        EXPECT_TWIPS(leftOf(p.control), p.left);
        EXPECT_TWIPS(topOf(p.control), p.top);
        EXPECT_TWIPS(widthOf(p.control), p.width);
        EXPECT_TWIPS(heightOf(p.control), p.height);
    }
    // the detail panel's corner labels keep their own captions when the list is cleared
    w.clear1();
    EXPECT_EQ(w.Label1[14]->text(), "入力がない場合は、全点出力します。");

    w.Command21[1]->click();
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_FALSE(w.Picture1->isEnabled());
}

TEST_F(AnalysisPanelTest, ZoneLabelsChooseTheZoneThroughTheZoneList)
{
    frmMain& w = startPanel();
    for (int zone : {1, 13, 19, 9}) {
        click(w.Label3[static_cast<size_t>(zone - 1)]);
        EXPECT_EQ(w.cmbPara->currentIndex(), zone - 1);
        EXPECT_EQ(core::zoneNo, zone);
        EXPECT_EQ(setting("Kei"), std::to_string(zone));
        EXPECT_EQ(w.Label1[21]->text().toStdString(), " " + std::to_string(zone));
    }
    // each label lies over the map, none over another
    for (size_t i = 0; i < w.Label3.size(); ++i) {
        EXPECT_TRUE(w.analysisMap->geometry().contains(w.Label3[i]->geometry().center())) << i + 1;
        for (size_t j = i + 1; j < w.Label3.size(); ++j)
            EXPECT_LE((w.Label3[i]->geometry() & w.Label3[j]->geometry()).width(), 1) << i + 1 << " " << j + 1;
    }
}

TEST_F(AnalysisPanelTest, CornerModesSetTheCaptionsAndTheFocus)
{
    frmMain& w = startPanel();
    w.Text10[2]->setFocus();
    w.Option9[1]->click();
    EXPECT_EQ(w.Label1[15]->text(), "矩形の対角の平面直角座標を指定してください。");
    EXPECT_EQ(w.Label1[18]->text(), "Ｘ座標");
    EXPECT_EQ(w.Label1[19]->text(), "Ｙ座標");
    EXPECT_EQ(QApplication::focusWidget(), w.Text10[0]);
    w.Text10[2]->setFocus();
    w.Option9[0]->click();
    EXPECT_EQ(w.Label1[15]->text(), "矩形の対角の緯度・経度を指定してください。");
    EXPECT_EQ(w.Label1[18]->text(), "緯度");
    EXPECT_EQ(w.Label1[19]->text(), "経度");
    EXPECT_EQ(QApplication::focusWidget(), w.Text10[0]);
}

TEST_F(AnalysisPanelTest, EnterWalksTheCornerBoxesToTheRunButton)
{
    frmMain& w = startPanel();
    const std::pair<QWidget*, QWidget*> steps[] = {
        {w.Text10[0], w.Text10[1]}, {w.Text10[1], w.Text10[2]}, {w.Text10[2], w.Text10[3]}, {w.Text10[3], w.Command21[0]}};
    for (size_t i = 0; i < 4; ++i) {
        QWidget* from = steps[i].first;
        from->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(from, &press);
        EXPECT_EQ(QApplication::focusWidget(), steps[i].second) << i;
    }
}

// Expected corners from PROJ, zone 9 (36° N, 139°50' E), GRS-80, k 0.9999:
//   echo "10000 0" | cs2cs -f %.9f +proj=tmerc +lat_0=36 +lon_0=139.83333333333333 +k=0.9999 +ellps=GRS80
//     +x_0=0 +y_0=0 +units=m +to +proj=longlat +ellps=GRS80   -> 139.9442537262129 35.9999487188053
//   (X -10000, Y 0 the same way, "0 -10000")                  -> 139.8333333333330 35.9098669300151
// that is 139°56'39.31341", 35°59'59.81539" and 35°54'35.52095".
TEST_F(AnalysisPanelTest, PlaneCornersAreWrittenBackInDddMmssBeforeTheFileDialog)
{
    frmMain& w = startPanel();
    click(w.Label3[8]);
    w.Option9[1]->click();
    w.Text10[0]->setText("0");
    w.Text10[1]->setText("10000");
    w.Text10[2]->setText("-10000");
    sp.chooseNextFile(std::nullopt);  // cancelled: the run ends without a message
    w.Command21[0]->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(text(w.Text10[0]), " 35.595981539");
    EXPECT_EQ(text(w.Text10[1]), " 139.563931341");
    EXPECT_EQ(text(w.Text10[2]), " 35.543552095");
    EXPECT_EQ(text(w.Text10[3]), "");  // no Y: that side stays open
    EXPECT_TRUE(w.Option9[0]->isChecked());
    EXPECT_EQ(w.Label1[18]->text(), "緯度");
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_FALSE(sp.busy);
}

TEST_F(AnalysisPanelTest, APlaneCornerThatCannotBeConvertedStopsTheRunInItsBox)
{
    struct Case {
        const char* x1;
        const char* y1;
        const char* x2;
        const char* y2;
        size_t faultyBox;
    };
    for (const Case& c : {Case{"abc", "100", "", "", 0}, Case{"100", "1,0", "", "", 1},
                          Case{"", "", "", "x", 3}, Case{"100", "", "99999999", "0", 2},
                          Case{"", "", "", "1e400", 3}}) {
        frmMain& w = startPanel();
        w.Option9[1]->click();
        const char* typed[] = {c.x1, c.y1, c.x2, c.y2};
        for (size_t i = 0; i < 4; ++i) w.Text10[i]->setText(typed[i]);
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);
        w.Command21[0]->click();  // no file dialog is scripted: the run must not reach it
        ASSERT_EQ(sp.boxes.size(), 1u) << c.faultyBox;
        EXPECT_EQ(sp.boxes[0].text, "入力データの形式や大きさをチェックして下さい。");
        EXPECT_EQ(QApplication::focusWidget(), w.Text10[c.faultyBox]) << c.faultyBox;
        EXPECT_TRUE(w.Option9[1]->isChecked());
        EXPECT_TRUE(sp.dialogs.empty());
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(text(w.Text10[i]), typed[i]) << i;  // all left as typed
    }
}

TEST_F(AnalysisPanelTest, WholeRunOnASmallGridSavesTheKmlAndLeavesThePresets)
{
    frmMain& w = startPanel();
    const testing_support::UsersFilesOfWorkFileNames mine(core::workFolder);
    const std::string par = writePar();
    typeNineNodeRectangle(w);
    w.Check7->setChecked(true);
    std::vector<std::string> captionsDuringEngine;
    sp.onPump = [&] {
        if (w.cmdBreak2->isVisible()) captionsDuringEngine.push_back(w.cmdBreak2->text().toStdString());
    };
    sp.chooseNextFile(par);
    sp.chooseNextFile(savedPath(), [](const platform::CommonDialog& d) { EXPECT_EQ(d.fileName, "grid"); });
    w.Command21[0]->click();
    sp.onPump = nullptr;
    ASSERT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty()) << sp.boxes[0].text;

    ASSERT_FALSE(captionsDuringEngine.empty());
    for (const std::string& caption : captionsDuringEngine) EXPECT_EQ(caption, "解析中止(&J)");
    EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
    EXPECT_FALSE(w.cmdBreak2->isVisible());
    EXPECT_FALSE(locked(w));
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_FALSE(sp.busy);
    EXPECT_EQ(core::parPath, par);
    EXPECT_EQ(core::parPathPrev, par);
    EXPECT_EQ(core::batchMode, 1);
    EXPECT_FALSE(stored("ParFileFull"));
    for (const char* name : {"temp", "temp2", "kml.txt"}) EXPECT_FALSE(exists(workPath(name))) << name;
    EXPECT_EQ(sp.openedFiles, std::vector<std::string>{savedPath()});

    std::vector<testing_support::OgrFeature> features;
    const testing_support::ToolRun ogr = testing_support::ogrinfo(savedPath(), features);
    if (ogr.available) {
        ASSERT_EQ(ogr.status, 0) << ogr.output;
        ASSERT_EQ(features.size(), 9u);
        EXPECT_EQ(features[0].name, "3次ﾒｯｼｭｺｰﾄﾞ　52360022");
        EXPECT_EQ(features[0].geometry, "POINT Z (136.025 34.683333 0)");
        EXPECT_EQ(features[8].name, "3次ﾒｯｼｭｺｰﾄﾞ　52360044");
    }
    EXPECT_NE(rt::readFileBytes(savedPath()).find("（ X , Y は  6系で計算 ）"), std::string::npos);
    const testing_support::ToolRun lint = testing_support::xmllint(savedPath());
    if (lint.available) {
        EXPECT_EQ(lint.status, 0) << lint.output;
    }

    // the options the engine needed stay as the analysis set them
    EXPECT_FALSE(w.chkInv->isChecked());
    EXPECT_TRUE(w.optBl->isChecked());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_TRUE(w.Option2[1]->isChecked());
    EXPECT_TRUE(w.Option3[1]->isChecked());
    EXPECT_TRUE(w.Option4[2]->isChecked());
    EXPECT_TRUE(w.Option5[2]->isChecked());
    EXPECT_TRUE(w.optR->isChecked());
    EXPECT_EQ(w.Combo2->currentIndex(), 0);
    EXPECT_TRUE(w.Option6[0]->isChecked());
    const char* columns[] = {"3", "1", "2", "1", "1"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(text(w.Text7[i]), columns[i]) << i;
    EXPECT_EQ(text(w.Text8[0]), "#");
    EXPECT_EQ(text(w.Text1), "TKY2JGD・PatchJGD形式");
    EXPECT_FALSE(w.Frame8->isEnabled());
    EXPECT_EQ(setting("inXY"), "1");
    EXPECT_EQ(setting("outBL"), "2");
    EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
}

// tests/data/analysis/shift_oracle.tsv (scripts/make_analysis_oracle.py, PROJ's cs2cs): each node projected on
// Bessel and the node moved by its own record's shifts on GRS-80, zone 6. The picture's X, Y, dx and dy
// agree within a millimetre and the three decimals they are written with.
TEST_F(AnalysisPanelTest, ShiftsAgreeWithAnIndependentProjection)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    typeNineNodeRectangle(w);
    sp.chooseNextFile(par);
    sp.chooseNextFile(savedPath());
    w.Command21[0]->click();
    ASSERT_TRUE(sp.scriptDone());
    const std::string kml = rt::readFileBytes(savedPath());
    // the number written after `label` in the placemark that begins at `from`
    const auto valueAfter = [&kml](size_t from, const std::string& label) {
        const size_t at = kml.find(label, from);
        return at == std::string::npos ? 1e9 : std::stod(kml.substr(at + label.size(), 20));
    };
    std::ifstream oracle(std::string(TOLV_TEST_DATA) + "/analysis/shift_oracle.tsv");
    std::string code;
    double x, y, x2, y2, dx, dy;
    int rows = 0;
    while (oracle >> code >> x >> y >> x2 >> y2 >> dx >> dy) {
        const size_t placemark = kml.find("ﾒｯｼｭｺｰﾄﾞ　" + code + "</name>");
        ASSERT_NE(placemark, std::string::npos) << code;
        EXPECT_NEAR(valueAfter(placemark, "X = "), x, 0.0015) << code;
        EXPECT_NEAR(valueAfter(placemark, "Y = "), y, 0.0015) << code;
        EXPECT_NEAR(valueAfter(placemark, "dx = "), dx, 0.0015) << code;
        EXPECT_NEAR(valueAfter(placemark, "dy = "), dy, 0.0015) << code;
        EXPECT_NEAR(valueAfter(placemark, "S = "), std::hypot(dx, dy), 0.0015) << code;
        ++rows;
    }
    EXPECT_EQ(rows, 4);
}

TEST_F(AnalysisPanelTest, ACrustalGridRunsThroughTheCrustalEngine)
{
    frmMain& w = startPanel();
    const std::string par = writePar("patch.par", testing_support::patchJgdLine1, 16);
    typeNineNodeRectangle(w);
    sp.chooseNextFile(par);
    sp.chooseNextFile(savedPath(), [](const platform::CommonDialog& d) { EXPECT_EQ(d.fileName, "patch"); });
    w.Command21[0]->click();
    ASSERT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(w.optWork[1]->isChecked());
    const std::string kml = rt::readFileBytes(savedPath());
    size_t placemarks = 0;
    for (size_t at = kml.find("<Placemark>"); at != std::string::npos; at = kml.find("<Placemark>", at + 1)) ++placemarks;
    EXPECT_EQ(placemarks, 9u);
}

// Corners typed exactly on nodes (35°39' and 35°39'30" N, 139°45' and 139°46'30" E): the nodes on all
// four sides are in the picture, the three at 35.65° on the lower-left latitude among them.
TEST_F(AnalysisPanelTest, NodesOnTheCornersAreInThePicture)
{
    frmMain& w = startPanel();
    ParFileOptions o;
    o.meshes = testing_support::meshBlockAround(35.654, 139.769, 2);
    o.constantShift = std::make_pair(10.0, -10.0);
    const std::string par = folder.path().toStdString() + "/edge.par";
    testing_support::writeFileBytes(par, testing_support::generateParFile(o).bytes);
    w.Text10[0]->setText("35.3930");
    w.Text10[1]->setText("139.4630");
    w.Text10[2]->setText("35.39");
    w.Text10[3]->setText("139.45");
    sp.chooseNextFile(par);
    sp.chooseNextFile(savedPath());
    w.Command21[0]->click();
    ASSERT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    const std::string kml = rt::readFileBytes(savedPath());
    std::vector<std::string> codes;
    for (size_t at = kml.find("ﾒｯｼｭｺｰﾄﾞ　"); at != std::string::npos; at = kml.find("ﾒｯｼｭｺｰﾄﾞ　", at + 1))
        codes.push_back(kml.substr(at + std::string("ﾒｯｼｭｺｰﾄﾞ　").size(), 8));
    const std::vector<std::string> expected = {"53393680", "53393681", "53393682",
                                               "53393690", "53393691", "53393692"};
    EXPECT_EQ(codes, expected);
    EXPECT_NE(kml.find("<coordinates>139.750000,35.650000,0</coordinates>"), std::string::npos);
}

TEST_F(AnalysisPanelTest, NoNodeInsideGivesTheHeaderOnlyKml)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    // corners the wrong way round: nothing passes
    w.Text10[0]->setText("34.4045");
    w.Text10[2]->setText("34.4215");
    sp.chooseNextFile(par);
    sp.chooseNextFile(savedPath());
    w.Command21[0]->click();
    ASSERT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    const std::string kml = rt::readFileBytes(savedPath());
    EXPECT_NE(kml.find("<Document>"), std::string::npos);
    EXPECT_EQ(kml.find("<Placemark>"), std::string::npos);
    EXPECT_TRUE(kml.ends_with("  </Document>\r\n</kml>\r\n"));
}

TEST_F(AnalysisPanelTest, StoppingDuringTheEngineLeavesTheNodesAndAPartialListing)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    for (batch::EngineRow& row : batch::engineDispatch().rows) row.engine = runFakeEngine;
    engine.rows = 5;
    engine.beforeRow = [&](int64_t row) {
        if (row == 3) w.cmdBreak2->click();
    };
    sp.chooseNextFile(par);  // no save dialog may follow
    w.Command21[0]->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(engine.calls, 1);
    EXPECT_TRUE(exists(workPath("temp")));
    ASSERT_TRUE(exists(workPath("temp2")));
    const std::string listing = rt::readFileBytes(workPath("temp2"));
    // the stop is seen before the row after the one in hand
    EXPECT_NE(listing.find(engine.row(3)), std::string::npos);
    EXPECT_EQ(listing.find(engine.row(4)), std::string::npos);
    EXPECT_FALSE(exists(workPath("kml.txt")));
    EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
    EXPECT_FALSE(w.cmdBreak2->isVisible());
    EXPECT_FALSE(locked(w));
    EXPECT_TRUE(sp.openedFiles.empty());
    EXPECT_FALSE(sp.busy);
}

TEST_F(AnalysisPanelTest, ARefusedOrStoppedLoadEndsTheAnalysis)
{
    frmMain& w = startPanel();
    const std::string first = writePar("first.par");
    sp.chooseNextFile(first);
    w.cmdPara->click();
    ASSERT_EQ(core::parPath, first);
    const std::string height = writePar("height.par", testing_support::patchJgdHeightLine1, 16);

    w.Command9->click();
    sp.chooseNextFile(height);
    sp.answerNext(MsgResult::Ok);
    w.Command21[0]->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "標高補正用パラメータファイルです。\r\n読込を中止します。");
    EXPECT_EQ(engine.calls, 0);
    EXPECT_FALSE(exists(workPath("temp")));
    EXPECT_EQ(core::parPath, first);
    EXPECT_EQ(core::parPathPrev, first);
    EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
    EXPECT_FALSE(sp.busy);
}

TEST_F(AnalysisPanelTest, FailuresAfterTheFileDialogAreReported)
{
    const auto listingOf14Fields = [](const batch::RunContext& c) {
        for (int i = 0; i < 18; ++i) c.output->writeLine("header");
        c.output->writeLine("1 2 3 4 5 6 7 8 9 10 11 12 13 14");
        c.output->close();
        return batch::RunResult{};
    };
    const auto fullDisk = [](const batch::RunContext& c) -> batch::RunResult {
        c.output->close();
        rt::raiseError(rt::errDiskFull);
    };
    struct Case {
        const char* what;
        batch::FileEngine engine;
        std::string parBytes;  // empty: the generated grid
        int number;
    };
    const std::string badCode = "JGD2000-TokyoDatum Ver.2.1.1\r\nheader\r\n5236X000  1.0  2.0\r\n";
    for (const Case& c : {Case{"a mesh code that is not digits", nullptr, badCode, rt::errTypeMismatch},
                          Case{"a listing row of 14 fields", listingOf14Fields, "", rt::errSubscript},
                          Case{"a full disk under the engine", fullDisk, "", rt::errDiskFull}}) {
        frmMain& w = startPanel();
        std::string par = writePar();
        if (!c.parBytes.empty()) testing_support::writeFileBytes(par, c.parBytes);
        if (c.engine) batch::connectEngine("datumBl2blxyFile", c.engine);
        sp.boxes.clear();
        sp.chooseNextFile(par);
        sp.answerNext(MsgResult::Ok);
        w.Command21[0]->click();
        EXPECT_TRUE(sp.scriptDone()) << c.what;
        ASSERT_EQ(sp.boxes.size(), 1u) << c.what;
        const std::string expected = c.number == rt::errDiskFull
                                         ? core::workFolderFullMessage(work)
                                         : rt::errorDescription(c.number) + ",Err.Number " + std::to_string(c.number);
        EXPECT_EQ(sp.boxes[0].text, expected) << c.what;
        EXPECT_FALSE(sp.busy) << c.what;
        EXPECT_FALSE(locked(w)) << c.what;
        EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)") << c.what;
        EXPECT_FALSE(exists(workPath("kml.txt"))) << c.what;
        batch::resetEngineRows();
    }
}

TEST_F(AnalysisPanelTest, AFullDiskWhileTheNodesAreWrittenIsReported)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    sp.chooseNextFile(par);
    sp.answerNext(MsgResult::Ok);
    {
        const testing_support::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        w.Command21[0]->click();
    }
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, core::workFolderFullMessage(work));
    EXPECT_FALSE(sp.busy);
    EXPECT_EQ(engine.calls, 0);
}

TEST_F(AnalysisPanelTest, TheKmlIsOpenedOnlyWhenItWasSaved)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    typeNineNodeRectangle(w);
    w.Check7->setChecked(true);
    sp.chooseNextFile(par);
    sp.chooseNextFile(std::nullopt);  // the save dialog cancelled
    w.Command21[0]->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(sp.openedFiles.empty());
    EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
}

TEST_F(AnalysisPanelTest, AMissingWorkFolderStopsBeforeAnything)
{
    frmMain& w = startPanel();
    core::workFolder = work + "/gone";
    sp.answerNext(MsgResult::Ok);
    w.Command21[0]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, core::workFolderMissingMessage(work + "/gone"));
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_TRUE(sp.dialogs.empty());
}

// A picture of the panel for a person to look at: written only when TOLV_SCREENSHOT_DIR names a folder.
TEST_F(AnalysisPanelTest, Screenshot)
{
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmMain& w = startPanel();
    typeNineNodeRectangle(w);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString("%1/analysis_panel.png").arg(dir)));
    w.setOuterSizeTwips(16200, 9000);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString("%1/analysis_panel_wide.png").arg(dir)));
}

// An error that none of the run's handlers catches (the memory running out in the engine, say) ends at
// the event loop's last resort, which shows it. The analysis still ends as one that failed with a handled
// error: the window unlocked, the hourglass off, the stop buttons gone and captioned as before; also when
// the error comes as the conversion step locks the window and turns the hourglass on; and the next
// analysis works.
TEST_F(AnalysisPanelTest, AnErrorThatEscapesTheAnalysisEndsItAsAHandledErrorDoes)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    for (batch::EngineRow& row : batch::engineDispatch().rows) row.engine = runFakeEngine;
    engine.rows = 5;
    const auto startFailing = [&] {
        if (!w.Picture1->isVisible()) w.Command9->click();
        sp.chooseNextFile(par);
        sp.answerNext(MsgResult::Ok);  // the error
        clickThroughTheEventLoop(w.Command21[0]);
    };
    expectAnEscapedErrorToEndAsAHandledOne(
        sp, [&] { return controlsState(w, sp); },
        [&](const std::function<void()>& fail) {
            engine.beforeRow = [&](int64_t row) {
                if (row == 3) fail();
            };
            startFailing();
        },
        [&] {
            EXPECT_FALSE(locked(w));
            EXPECT_FALSE(sp.busy);
            EXPECT_FALSE(w.cmdBreak->isVisible());
            EXPECT_FALSE(w.cmdBreak2->isVisible());
            EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
            EXPECT_FALSE(w.runActive());
        });
    engine.beforeRow = nullptr;
    expectAnEscapedErrorToLeave(sp, [&] { return controlsState(w, sp); }, controlsState(w, sp),
                                [&](const std::function<void()>& fail) {
                                    sp.onBusyCursor = [&](bool on) {
                                        if (on && locked(w)) fail();
                                    };
                                    startFailing();
                                    sp.onBusyCursor = nullptr;
                                });
    expectTheNextAnalysisToWork(w, par);
}

// The close box answered Yes during the analysis, and then an error that none of its handlers catches: the
// program stays after the error's message, and the next analysis, which completes, does not end it.
TEST_F(AnalysisPanelTest, TheCloseBoxDuringAnAnalysisThatAnErrorThenEnds)
{
    frmMain& w = startPanel();
    const std::string par = writePar();
    for (batch::EngineRow& row : batch::engineDispatch().rows) row.engine = runFakeEngine;
    engine.rows = 5;
    bool cancel = false;
    engine.beforeRow = [&](int64_t row) {
        if (row != 3) return;
        w.queryCloseMainWindow(cancel, 0);
        throw std::bad_alloc();
    };
    sp.chooseNextFile(par);
    sp.answerNext(MsgResult::Yes);  // the exit
    sp.answerNext(MsgResult::Ok);   // the error
    clickThroughTheEventLoop(w.Command21[0]);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_FALSE(w.ended());
    expectTheNextAnalysisToWork(w, par);
    EXPECT_FALSE(w.ended()) << "the analysis that completed leaves the program running";
}

}  // namespace
