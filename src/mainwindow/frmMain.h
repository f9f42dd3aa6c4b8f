// The main window: the zone, the conversion options and the number formats every conversion reads, the
// point input and the point list, the options page with the extraction patterns and the work folder, the
// online-map panel, the notice panel, and the program's start and end.
//
// Controls carry the names the rest of the program knows them by (cmbPara, optWork, Option1, List1 ...);
// control arrays are std::arrays indexed by the control's index (unused indexes hold null). Positions are
// designed in twips, 15 twips to a pixel. Setting a control in code runs its handler as the user's own
// action does; where a handler must run although the value does not change, the code calls it.
#pragma once

#include "batch/batch_run.h"
#include "batch/paced_view.h"
#include "platform/platform.h"
#include "core/batch_options.h"
#include "core/grid_view.h"
#include "core/live_options.h"
#include "tools/tool_host.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace batch {
struct RunPlan;
}

namespace mainwindow {
class DirList;
class DriveList;
}

class frmMain : public QWidget,
                public core::GridView,
                public core::LiveOptionsView,
                public tools::ToolHost,
                public batch::BatchRunView {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---------------------------------------------------------------- start and end
    // The load event: runs once before the window is first shown. False when another copy of the
    // program is running; the caller then ends the program.
    bool loadMainWindow();
    // The same under the load event's form name.
    void Form_Load() { loadMainWindow(); }
    // Exit button "終了(&X)": the exit question, then settings, work files and the end of the program.
    void exitProgram();
    // The window's close request; unloadMode 0 is the user's close box, anything else the system or
    // the program (then the window closes without question).
    void queryCloseMainWindow(bool& cancel, int unloadMode);
    // True when the program has been ended by the exit question (the tests look at it).
    bool ended() const { return ended_; }

    // ---------------------------------------------------------------- zone
    // Applies zoneNo: the map marker and colours, the zone origin of the core, the key "Kei", the area.
    void keiset();
    void selectZoneFromList();
    void selectZoneOnMap(int index);
    void closeTextPanel();

    // ---------------------------------------------------------------- layout
    // The resize handler: the minimum size and the controls anchored to the right and bottom edges.
    void layoutMainWindow();
    // The window's outer size and position in twips (frame and caption included).
    double outerWidthTwips() const;
    double outerHeightTwips() const;
    void setOuterSizeTwips(double width, double height);

    // ---------------------------------------------------------------- lock and about panel
    void lockMainForm();
    void unlockMainForm();
    void toggleAboutPanel();
    void closeAboutPanel();

    // ---------------------------------------------------------------- batch runs
    // "一括変換(&G)": checks, the input file, the confirmation, the engine of the dispatch table run on the
    // locked window into the work file "temp", the result in the point list, the save dialog and the copy.
    void runBatchConversion();
    // The format conversion ("ﾌｫｰﾏｯﾄ変換"), started by runBatchConversion through the dispatch table: the
    // batch run's steps with its own open dialog, no parameter file, no result in the point list, and
    // "ファイルが開けません。" for the errors that are not the work folder's.
    void formatConv();
    // "処理中止(&J)" during a run: asks the engine to stop before its next line and hides the button. The
    // run's end (unlock, the work file, the list rule) follows once the engine has returned.
    void stopBatch();
    // The end of a run that the user stopped, after its engine has returned: the work file deleted unless
    // the stop button was captioned for the parameter analysis, the window unlocked, the list rule.
    void endStoppedRun();
    // After a run: with rows in the point list the settings stay locked (kankyou3); with none the about
    // button is enabled again.
    void applyListRule();
    // True from the click of the batch button to the end of its run.
    bool runActive() const { return runActive_; }
    // batch::BatchRunView: ProgressBar1, Label17(0..2), cmdBreak2, the pointer and the event loop.
    void setProgressMaximum(int64_t maximum) override;
    void setProgressValue(int64_t value) override;
    void setProgressCaptions(const std::string& elapsed, const std::string& remaining,
                             const std::string& count) override;
    void showStopButton(bool visible) override;
    void restoreDefaultPointer() override;
    void pumpEvents() override;

    // ---------------------------------------------------------------- point conversion and the point list
    // The single-point conversions of the typed point: datum change, crustal-deformation correction,
    // plane/geographic. Each appends its row, or replaces the selected one (conversion::correctionMode).
    void keisan1();
    void keisan2();
    void keisan3();
    // "変換(&A)", "訂正(&B)", "削除(&C)".
    void convertNewPoint();
    void correctSelectedPoint();
    void deleteSelectedPoint();
    // "初期化(&D)": the question, then ToOption. ToOption empties the list and the point area and unlocks
    // the settings; kankyou3 locks them while the list holds rows; clear1 resets the bilinear detail
    // panel and the search box.
    void initialisePointList();
    void ToOption();
    void kankyou3();
    void clear1();
    // The selected row's name and values back into the boxes and labels.
    void showSelectedRow();
    // "▽" (0) and "△" (1): the next or previous row whose name contains the search text.
    void searchList(int index);
    // "連番" and "上位桁省略" clicked.
    void toggleSerialNumbering();
    void toggleUpperDigits();
    // The selected row of List1, -1 when none.
    int selectedRow() const;
    // The serial number of the last new point named by "連番"; the next one follows it, also after a
    // correction. The window's own: the tools count in core::scratchCounter.
    int32_t lastSerialNumber = 0;

    // ---------------------------------------------------------------- result output
    // "保存(&E)": the list to a file the user chooses, in the save format. "転送(&L)": the list to the work
    // file "temp.txt", which the desktop opens.
    void savePointList();
    void transferPointList();

    // ---------------------------------------------------------------- options
    // The conversion options as the controls hold them now.
    core::BatchOptions batchOptions() const override;
    // core::LiveOptionsView: the options the single-point routines read at every call.
    core::ConversionKind conversionKind() const override;
    core::CoordinateRoute coordinateRoute() const override;
    core::DatumMethod datumMethod() const override;
    bool inverseChecked() const override;

    // Handlers, also called by the program where an option is set again without a change.
    void selectConversionKind(int index);
    void toggleInverse();
    void selectRoute(core::CoordinateRoute route);
    void selectDatumMethod(core::DatumMethod method);
    void selectNumberFormat(int group, int index);
    void selectDelimiter(int index);
    void printSettingEdited(int index);
    // "印刷(&F)": the point list printed page by page under its header; "ﾌｫﾝﾄ(&W)": the printer font.
    void printPointList();
    void choosePrintFont();
    void selectSaveFormat(int index);
    void selectFormatDataKind(int index);

    // ---------------------------------------------------------------- options page and tools
    // "ｵﾌﾟｼｮﾝ(&H)" / "戻る(&H)": opens the page locked with the tool panel, or closes it.
    void toggleOptionsPage();
    // "次へ(&N)": the tool chosen in Combo3, after its preconditions.
    void openTool();
    // "戻る(&B)" of the tool panel.
    void closeToolPanel();
    // Disable and enable the command bar and the point input while the page or the map panel is shown.
    void kankyou4();
    void kankyou5();
    // The tool window shown now, or null.
    QWidget* toolWindow() const { return toolWindow_; }
    // tools::ToolHost
    tools::ScreenPoint mainWindowPosition() const override;
    void showMainWindow() override;
    void restoreMainParFile(const std::string& path) override;
    int forceSaveFormat(int saveFormat) override;
    ConversionChoice conversionChoice() const override;
    void chooseConversionKind(core::ConversionKind kind) override;
    void selectConversionChoice(const ConversionChoice& choice) override;
    void selectXyDecimals(int inCode, int outCode) override;
    std::string parFileCaption() const override;
    void resetMainProgress() override;
    batch::BatchRunView& batchRunView() override { return pacedView_; }
    std::string zoneListText() const override;
    void hideDetailPanel() override;

    // ---------------------------------------------------------------- work folder
    void workFolderButton();  // "作業ﾌｫﾙﾀﾞ(&V)": opens the frame, or commits when it is shown
    void commitWorkFolder();  // "設定(&W)" and closing the options page
    void showWorkFolderInFrame();
    void openWorkFolderFrame();

    // ---------------------------------------------------------------- parameter file
    void chooseParFile();  // "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ(&I)"
    // The load of a chosen file into the grid with everything that could start another action held
    // disabled; the file becomes parPath and parPathPrev only when it was loaded completely. True then.
    bool loadChosenParFile(const std::string& chosen);
    // The open dialog of a parameter file, as the menu and the analysis show it.
    static platform::CommonDialog parFileOpenDialog();
    void abortParLoad();   // "中止(&K)", while the load yields

    // ---------------------------------------------------------------- extraction patterns, maps
    void registerPattern();  // "ﾊﾟﾀｰﾝ登録(&S)"
    void deletePattern();    // "ﾊﾟﾀｰﾝ削除(&R)"
    void clearExclusions();  // "ｸﾘｱ(&Q)"
    void choosePattern();
    void chooseMapRecord();
    void toggleMapOrder();
    void toggleMapNotation();
    // Runs on every setting of the map datum option; the first run after start-up only arms the map.
    void takePointToMap();
    int mapReady = 0;

    // ---------------------------------------------------------------- online map (src/maps)
    void registerMapRecord();  // " 登録(&M)"
    void deleteMapRecord();    // " 削除(&N)"
    void openMapPanel();       // "ｵﾝﾗｲﾝ地図(&T)"
    void openOnlineMap();      // "地図を開く(&O)"
    void closeMapPanel();      // "閉じる(&P)"

    // ---------------------------------------------------------------- parameter analysis (src/maps)
    void openAnalysisPanel();            // "パラメータ解析"
    void selectZoneFromPanel(int index); // the red zone number Label3(index)
    void setCornerMode(int index);       // Option9(index)
    void runParAnalysis(int index);      // Command21(index): 0 "実行", 1 "取消"
    // The engine run over the node file "temp" into the listing "temp2", on the locked window; false
    // when the run was stopped or failed (a failure is reported here).
    bool bl2blxy();
    // The listing as the analysis picture in "kml.txt" of the work folder; run-time errors propagate.
    void makeXML();

    // ---------------------------------------------------------------- core::GridView
    void setProgressMax(int max) override;
    void setProgressValue(int value) override;
    void setFileSizeCaption(const std::string& caption) override;
    void clearPointList() override;
    void hideBreakButton() override;
    void setParFileCaption(const std::string& caption) override;
    void setParFileToolTip(const std::string& toolTip) override;
    void selectWorkOption(int index) override;
    void setWorkOptionEnabled(int index, bool enabled) override;
    void showBilinearDetail(const core::BilinearDetail& detail) override;

    // ---------------------------------------------------------------- helpers for callers
    // Selects an option button and runs its handler exactly once, also when it was selected already.
    static void chooseOption(QRadioButton* option, const std::function<void()>& handler);
    const std::string& programFolder() const { return programFolder_; }

    // ================================================================ controls
    // Zone panel
    QGroupBox* Frame3 = nullptr;
    QComboBox* cmbPara = nullptr;
    QLabel* Image1 = nullptr;
    std::array<QLabel*, 19> Label15{};
    QLabel* Label14 = nullptr;
    QPushButton* Check4 = nullptr;  // "平面直角座標系", a toggle button
    QPushButton* Command9 = nullptr;  // "パラメータ解析"

    // Conversion kind
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 6> optWork{};
    QFrame* Frame12 = nullptr;  // optWork(3), optWork(4)
    QFrame* Frame14 = nullptr;  // the routes
    QRadioButton* optXy = nullptr;
    QRadioButton* optXy2 = nullptr;
    QRadioButton* optBl = nullptr;
    QRadioButton* optBl2 = nullptr;
    QCheckBox* chkInv = nullptr;
    QFrame* Frame18 = nullptr;
    std::array<QRadioButton*, 2> Option7{};

    // Bilinear detail panel
    QGroupBox* fraMc = nullptr;
    // 0 to 11 the corners of the cell (mesh code, value 1, value 2 each); 14 to 24 the analysis panel's.
    static constexpr size_t cornerLabelCount = 12;
    std::array<QLabel*, 25> Label1{};
    QFrame* picMc = nullptr;  // the 1000 x 1000 twips picture of the cell
    QLabel* shp1 = nullptr;
    QLabel* lblBdata = nullptr;
    QLabel* lblLdata = nullptr;
    QLabel* lblDX = nullptr;
    QLabel* lblDY = nullptr;
    std::array<QLabel*, 25> Label20{};  // 4 "dL=", 6 "dB=", 23 and 24 the upper-digit captions

    // Save format
    QGroupBox* Frame9 = nullptr;
    QFrame* Frame2 = nullptr;
    std::array<QRadioButton*, 7> Option1{};

    // Name and data input aids
    QGroupBox* Frame10 = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<QLineEdit*, 2> Text4{};
    QGroupBox* Frame13 = nullptr;
    QCheckBox* Check3 = nullptr;
    std::array<QLineEdit*, 2> Text5{};

    // Command bar and input row
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* cmdIkkatsu = nullptr;
    QPushButton* cmdBreak2 = nullptr;
    QPushButton* cmdClear = nullptr;
    QLineEdit* txtP = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    std::array<QLabel*, 26> Label10{};  // 0..9 results, 11 and 12 side titles, 25 row count
    QLabel* Label5 = nullptr;           // column titles of the point list

    // Point list and bottom strip
    QListWidget* List1 = nullptr;
    QPushButton* Command17 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    std::array<QPushButton*, 2> Command15{};
    QLabel* Label2 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* cmdBreak = nullptr;
    QPushButton* cmdPara = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblParFile = nullptr;
    QPushButton* Check1 = nullptr;  // "詳細", a toggle button
    QPushButton* Command14 = nullptr;

    // Text panel over the point list
    QGroupBox* Frame11 = nullptr;
    QLabel* Label13 = nullptr;

    // Options page
    QFrame* Frame8 = nullptr;
    QGroupBox* frm0 = nullptr;
    QRadioButton* optR3 = nullptr;
    QRadioButton* optR = nullptr;
    QRadioButton* opt3 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QPushButton* Command10 = nullptr;
    std::array<QLabel*, 2> Label19{};
    std::array<QLineEdit*, 3> Text2{};
    QGroupBox* Frame5 = nullptr;   // "座標 (入力)"
    QGroupBox* Frame1 = nullptr;   // "座標 (出力)"
    QGroupBox* Frame4 = nullptr;   // "角度 (入力)"
    QGroupBox* Frame15 = nullptr;  // "角度 (出力)"
    std::array<QRadioButton*, 4> Option2{};
    std::array<QRadioButton*, 4> Option3{};
    std::array<QRadioButton*, 4> Option4{};
    std::array<QRadioButton*, 4> Option5{};
    QGroupBox* Frame17 = nullptr;  // "SIMA・APA以外の変換元ﾌｧｲﾙのﾌｫｰﾏｯﾄ"
    QComboBox* Combo2 = nullptr;
    std::array<QRadioButton*, 3> Option6{};
    std::array<QLineEdit*, 5> Text7{};
    QGroupBox* Frame20 = nullptr;  // "抽出除外行の先頭文字"
    std::array<QCheckBox*, 2> Check9{};
    std::array<QLineEdit*, 5> Text8{};
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 3> Command12{};
    QPushButton* Command19 = nullptr;  // "作業ﾌｫﾙﾀﾞ(&V)"
    QPushButton* Command16 = nullptr;  // "ｵﾝﾗｲﾝ地図(&T)"
    QGroupBox* Frame22 = nullptr;      // "作業用ﾌｫﾙﾀﾞの設定"
    mainwindow::DriveList* Drive1 = nullptr;
    QCheckBox* Check6 = nullptr;
    QLabel* Label6 = nullptr;
    mainwindow::DirList* Dir1 = nullptr;
    QPushButton* Command20 = nullptr;

    // Tool panel
    QFrame* Frame21 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command18 = nullptr;
    QComboBox* Combo3 = nullptr;

    // Online-map panel
    QGroupBox* Frame16 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Check5{};  // toggle buttons
    std::array<QPushButton*, 2> Command11{};
    std::array<QLineEdit*, 8> Text3{};
    QLabel* lblMapFirst = nullptr;   // the label in front of the first value
    QLabel* lblMapSecond = nullptr;  // in front of the second value
    QLabel* lblMapMinute = nullptr;  // "分" behind the degree mark
    QLabel* lblMapSecondMark = nullptr;  // "秒" behind the minute mark
    QLineEdit* Text9 = nullptr;
    std::array<QRadioButton*, 2> Option8{};
    QLineEdit* mapB = nullptr;
    QLineEdit* mapL = nullptr;
    std::array<QPushButton*, 3> Command8{};  // 1 "地図を開く(&O)", 2 "閉じる(&P)"

    // Notice panel
    QFrame* Frame19 = nullptr;
    QLabel* Image3 = nullptr;
    std::array<QLabel*, 4> Label23{};
    std::array<QLabel*, 6> Label17{};

    // Parameter-analysis panel
    QWidget* Picture1 = nullptr;
    QLabel* analysisMap = nullptr;  // the background: the zone origins on the map of Japan
    std::array<QRadioButton*, 2> Option9{};
    std::array<QLineEdit*, 4> Text10{};
    std::array<QPushButton*, 2> Command21{};
    QCheckBox* Check7 = nullptr;
    std::array<QLabel*, 19> Label3{};
    std::array<QLabel*, 2> Label4{};
    QLabel* Image2 = nullptr;

    // Hidden stores: the online-map records (ten lines each) and the extraction patterns.
    QStringList List2;
    QStringList List3;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildZonePanel();
    void buildKindFrame();
    void buildDetailPanel();
    void buildSaveAndAidFrames();
    void buildCommandBarAndInputs();
    void buildBottomStrip();
    void buildOptionsPage();
    void buildWorkFolderFrame();
    void buildMapPanel();
    void buildNoticePanel();
    void buildAnalysisPanel();
    void connectAnalysisHandlers();
    // The panel's plane corners converted in place to ddd.mmss; false after the faulty box was reported.
    bool convertPlaneCorners();
    // The steps of the analysis from the file dialog to the delivery; run-time errors propagate.
    void parAnalysisSteps();
    // The engine options the analysis needs, set on the controls as a user would.
    void presetAnalysisOptions();
    void connectHandlers();
    // The point input, the point commands and the point list (src/conversion); the input's event filter
    // removed again before the window's members die.
    void connectConversionHandlers();
    void disconnectConversionHandlers();
    // The save and hand-over buttons (src/output/window).
    void connectSaveHandlers();

    bool confirmExit();
    // The exit question alone, and what a confirmed exit does before the end: settings, work files.
    bool askExit();
    void saveStateAndWorkFiles();
    void endProgram();
    // The batch run after its checks: from the open dialog to the clean-up.
    // The pattern and name checks, then the steps, then an exit asked for during the run.
    void runFile(const core::BatchOptions& options, const batch::RunPlan& plan);
    void runBatchSteps(const core::BatchOptions& options, const batch::RunPlan& plan);
    // One engine over `inputPath` into `out`, with this window as its view and the options taken when the
    // run started; `knownLineCount` negative lets the engine count. The batch run (a user's file) and the
    // analysis (its own node file) both start their engine here.
    batch::RunResult runEngine(batch::FileEngine engine, const core::BatchOptions& options,
                               const std::string& inputPath, rt::FileOrigin inputOrigin, rt::TextFileWriter& out,
                               int64_t knownLineCount);
    // The dispatch table's formatConv: this window's while it lives.
    void connectFormatConv();
    void disconnectFormatConv();
    // Shows a text result in the point list: the lines of the work file past the header.
    void showRunResult(const std::string& workFile, int headerLines, core::SaveFormat format);
    void saveKey(const char* key, const std::string& value);
    void focusPointName();
    void showTextPanel();
    void setKindControls(core::ConversionKind kind);
    void applyInverseCaptions();

    // Start-up steps.
    void readMapStore(int savedIndex);
    void readPatternStore(int savedIndex);
    // True, after saying so, when the store file could not be read in full at start-up: rewriting or
    // deleting it from the lists would lose what was not read.
    bool refuseUnreadStore(bool unread, const std::string& kind, const std::string& fileName) const;
    // A store file that was there at start-up but could not be read in full holds records the lists do
    // not: it is never written back from them.
    bool mapStoreUnread = false;
    bool patternStoreUnread = false;
    // The built-in entry that start-up chooses in place of a store it could not read is no choice of the
    // user's: while it is chosen, "map" and "pat" keep the saved choice for a start that can read the file.
    bool choosingStandIn_ = false;
    bool patternChoiceKept_ = false;
    // The lines of a last map record that map3.dat holds cut short (fewer than ten): not listed, but
    // written back after the whole records, so that rewriting the file never drops a user's lines.
    QStringList mapStoreTail_;

    // Handlers of the extraction-pattern controls.
    // The name, X and Y columns checked as closing the page and registering a pattern check them; false
    // with the focus in the first offending box.
    bool checkPatternColumns();
    void startRowAtLeastOne();
    void selectBuiltInPattern();
    void columnBoxChanged(int index);
    void excludeBoxChanged(int index);
    void leadClassClicked(int index);
    // The box Enter moves to from a column box (none from an empty one) or an exclusion box.
    QWidget* patternEnterTarget(int index, bool exclusion) const;

    // The handlers of the options page, the work folder, the patterns and the parameter file.
    void connectPageHandlers();
    void setPageFramesEnabled(bool enabled);

    // Work-folder controls kept consistent with each other.
    void dirChanged();
    void driveChanged();
    void programFolderClicked();

    // Detail panel of the parameter file (Check1) and the zone area (Check4).
    void toggleParDetailPanel();
    void toggleZoneAreaPanel();

    // The online-map panel's handlers connected, and its steps.
    void connectMapHandlers();
    void showMapPanel();
    // mapB and mapL from a row of the current point in its notation; the boxes emptied when one reads
    // "0.00000" and `emptyZero` is set.
    void fillMapBoxes(int row, bool emptyZero);
    // Writes map3.dat with the user's records of the store; false after the failure was reported.
    bool writeMapStore(const QStringList& store);

    // Map record boxes.
    void mapMarkBoxChanged(int index);
    void mapDecimalsChanged();
    void setMapDatum(int index);

    // After a tool whose file cannot be replaced by the main one: no label, plane/geographic conversion,
    // no crustal-deformation correction (the grid is not the user's).
    void forgetToolParFile();

    std::string programFolder_;
    // While a refused choice sets the frame back to the work folder: one that has gone meanwhile is not
    // refused a second time for the same choice.
    bool showingWorkFolder_ = false;
    QPointer<QWidget> toolWindow_;
    // Whether the grid held a usable file when the tool opened: only then is a failed reload reported.
    bool parInUseAtToolOpen_ = false;
    bool ended_ = false;
    bool exiting_ = false;
    // Batch run state: the run in progress, its engine running, the stop button's caption at the stop,
    // the close box answered Yes during the run, the divisor that keeps the progress bar within int.
    bool runActive_ = false;
    bool engineRunning_ = false;
    bool stopDeletesWorkFile_ = true;
    bool exitAfterRun_ = false;
    int64_t progressDivisor_ = 1;
    // The runs' view of the window: this window's bar, labels and event loop, served by time.
    batch::SteadyRunClock paceClock_;
    batch::PacedRunView pacedView_{*this, paceClock_, platform::current().progressYieldInterval()};
    bool laidOut_ = false;
};
