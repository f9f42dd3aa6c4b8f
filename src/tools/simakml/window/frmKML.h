// The SIMA to KML converter: points and parcels of SIMA files written as KML documents, through an
// editable point table. The window holds the controls and their handlers; reading, the conversion, the
// table's data and the documents are the plain code beside it (kml_projection.h, sima_points.h,
// point_table.h, point_kml.h, parcel_kml.h) and the delivery batch::writeUtf8Kml.
//
// Handlers are spread by concern: frmKML.cpp the window, its settings, the SIMA reading panel and the
// direct conversion; frmKML_table.cpp the table, its edit boxes, search and table file; frmKML_kml.cpp
// the point and parcel documents and their delivery.
#pragma once

#include "tools/simakml/kml_projection.h"
#include "tools/simakml/point_kml.h"
#include "tools/simakml/point_table.h"
#include "tools/simakml/sima_points.h"
#include "tools/window/tool_window.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace rt {
class RuntimeError;
}

class frmKML : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmKML(tools::ToolHost& host);

    // ---- left column
    QComboBox* cmbKei = nullptr;      // zone list " 1系" … "19系"
    QPushButton* Command1 = nullptr;  // "SIMA読込(&A)"
    std::array<QLineEdit*, 9> Text2{};  // 1 種別 … 8 経度 (0 unused)
    QComboBox* Combo1 = nullptr;      // the row's icon
    std::array<QCheckBox*, 5> Check1{};  // 1..4 bulk-update ticks of 種別, 備考1, 備考2, icon
    QPushButton* Command5 = nullptr;  // "※ 一括更新(&B)"
    QPushButton* Command3 = nullptr;  // "更新(&C)"
    QPushButton* Command4 = nullptr;  // "削除(&D)"
    QPushButton* Command6 = nullptr;  // "KML保存[ﾎﾟｲﾝﾄ](&E)"
    QPushButton* Command13 = nullptr;  // "KML作成[区画](&F)"
    QPushButton* Command7 = nullptr;  // "検索(&F)"
    QPushButton* Command11 = nullptr;  // "中間データ読込(&G)"
    QPushButton* Command10 = nullptr;  // "中間データ保存(&H)"
    QPushButton* Command2 = nullptr;  // "終了(&X)": back to the main window
    QListWidget* List1 = nullptr;     // the point table, a check box on every row
    QMenu* mnuPop = nullptr;

    // ---- SIMA reading panel
    QFrame* Frame5 = nullptr;
    std::array<QPushButton*, 5> Command9{};  // 0 新規読込, 1 追加読込, 2 閉じる, 3 設定記憶, 4 ダイレクト変換
    std::array<QCheckBox*, 4> Check2{};      // auto input of 種別, 備考１, 備考２, icon
    std::array<QLineEdit*, 7> Text1{};       // 0..2 defaults, 4 icon URL, 5 and 6 the PDF link prefixes (3 unused)
    QComboBox* Combo2 = nullptr;             // default icon
    QLabel* lblIconUrl = nullptr;            // "icon URL": a double-click restores the default address
    QCheckBox* Check7 = nullptr;             // direct conversion: hide the coordinates
    QCheckBox* Check6 = nullptr;             // direct conversion: open the KML afterwards
    std::array<QLineEdit*, 4> Text10{};      // the import rectangle: upper right X, Y, lower left X, Y

    // ---- search panel
    QFrame* Frame1 = nullptr;
    std::array<QPushButton*, 5> Command8{};  // 0 全選択, 1 全解除, 2 検索, 3 閉じる, 4 反転
    std::array<QRadioButton*, 5> Option1{};  // 種別, 点名, 備考１, 備考２, icon
    std::array<QRadioButton*, 3> Option2{};  // 新規, 追加, 絞込

    // ---- point KML panel
    QFrame* Frame6 = nullptr;
    QCheckBox* Check3 = nullptr;  // hide the coordinates
    QCheckBox* Check5 = nullptr;  // open the KML afterwards
    std::array<QPushButton*, 2> Command12{};  // 実行(&S), 取消(&T)

    // ---- parcel KML panel
    QFrame* Frame9 = nullptr;
    std::array<QRadioButton*, 4> Option3{};  // line colour
    QLineEdit* Text3 = nullptr;               // line width
    QCheckBox* Check8 = nullptr;              // open the KML afterwards
    QPushButton* Command14 = nullptr;         // "SIMA読込(&G)": runParcelKml
    QPushButton* Command15 = nullptr;         // "閉じる(&H)"

    // The table's rows and marks; List1 shows them.
    tools::simakml::PointTable table;
    // The file being read and the file last written (the chosen KML or table file).
    std::string infilename;
    std::string outfilename;

    // The converter's own zone origin and conversion.
    void keiset();
    void tolv(const std::string& newX, const std::string& newY, std::string& newB, std::string& newL) const;

    // The actions, as the buttons run them.
    void kensaku();
    void runParcelKml();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLeftColumn();
    void buildReadingPanel();
    void buildSearchPanel();
    void buildPointKmlPanel();
    void buildParcelPanel();
    void connectTable();
    void connectBoxKeys();
    // A panel's buttons in index order, each at its own place (twips), all of one width and height.
    struct ButtonSpot {
        const char* caption;
        double left;
        double top;
    };
    static void placeButtons(QPushButton** buttons, QWidget* panel, std::initializer_list<ButtonSpot> spots,
                             double width);
    // Shows a panel over what lies beneath it.
    static void showPanel(QWidget* panel);
    // A panel of the window: framed, opaque, placed (twips) and hidden.
    QFrame* newPanel(double left, double top, double width, double height);
    void loadSettings();

    // SIMA reading panel.
    void openReadingPanel();
    void readSima(bool replace);
    void directConversion();
    void endReadingPanel(bool done);
    void storeSettings();
    void setNineButtonsEnabled(bool enabled);
    bool readingChecksPass();
    // The open dialog of the SIMA readers; false when cancelled.
    bool chooseSimaFile();
    // The rows' builder of a SIMA read: the zone applied now, the import rectangle, the ticked defaults.
    tools::simakml::SimaRowBuilder rowBuilder();

    // Table.
    // Shows the table's rows and marks, with the signals blocked: the boxes are not rewritten. The row
    // `highlight` is highlighted afterwards (-1: none); by default the row highlighted now, for the
    // changes that keep every row in its place.
    void showTable(std::optional<int> highlight = std::nullopt);
    void showRow(int row);
    void updateRow();
    void deleteMarked();
    void bulkUpdate();
    void saveTableFile();
    void loadTableFile();
    bool markAllAsked(const std::string& question, const std::string& title);
    void back();

    // Documents.
    void runPointKml();
    void closePointKmlPanel();
    void openParcelPanel();
    void closeParcelPanel();
    // The row's edit boxes, its bulk-update ticks and its icon box, which the parcel panel locks.
    void setRowBoxesEnabled(bool enabled);
    tools::simakml::PointKmlOptions pointKmlOptions(bool hideCoordinates);
    std::string kmlWorkPath() const;
    void reportLeftOutRows(size_t rows);
    // The failure of an action, in the words of the error.
    void reportFailure(const rt::RuntimeError& error);

    tools::simakml::KmlProjection projection_;
};
