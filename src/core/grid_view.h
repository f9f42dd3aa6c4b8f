// What the grid code shows on the main window: the progress and the size of a parameter file being
// loaded, the label naming the loaded file, the conversion kinds that the file allows, the stop button,
// and the bilinear detail panel of a single-point lookup.
//
// The main window implements GridView and installs itself with setGridView; without a window (tests,
// tools that run before the main window exists) the view is null and the grid code shows nothing.
// All texts are UTF-8 and already formatted; the window only puts them into its controls.
#pragma once

#include <string>

namespace core {

// The conversion-kind options optWork by index.
inline constexpr int optWorkDatumChange = 0;
inline constexpr int optWorkCrustalCorrection = 1;
inline constexpr int optWorkPlaneGeographic = 2;

// One corner of the interpolation cell as the detail panel shows it.
struct BilinearCorner {
    std::string meshText;  // "5339-26-00"
    std::string value1;    // value 1 formatted "###0.0000"
    std::string value2;    // value 2 formatted "###0.0000"
};

// The contents of the detail panel fraMc after a single-point lookup.
struct BilinearDetail {
    BilinearCorner southWest;  // Label1(3), Label1(4), Label1(5)
    BilinearCorner east;       // Label1(9), Label1(10), Label1(11)
    BilinearCorner north;      // Label1(0), Label1(1), Label1(2)
    BilinearCorner northEast;  // Label1(6), Label1(7), Label1(8)
    std::string dB;            // lblBdata: interpolated value 1, "###0.0000"
    std::string dL;            // lblLdata: interpolated value 2, "###0.0000"
    std::string dBCaption;     // Label20(6): "dB="
    std::string dLCaption;     // Label20(4): "dL="
    std::string lonSpacing;    // lblDX: "45秒"
    std::string latSpacing;    // lblDY: "30秒"
    int markerLeft = 0;        // shp1.Left, twips in the 1000 x 1000 picture of the cell
    int markerTop = 0;         // shp1.Top, twips, north up
};

class GridView {
public:
    virtual ~GridView() = default;

    // ProgressBar1: maximum and value, both in units of 128 bytes of the file.
    virtual void setProgressMax(int max) = 0;
    virtual void setProgressValue(int value) = 0;
    // Check1.Caption: the size of the file being loaded, "12,345,678 Bytes".
    virtual void setFileSizeCaption(const std::string& caption) = 0;
    // List1: emptied when an elevation file is refused.
    virtual void clearPointList() = 0;
    // cmdBreak: hidden on every way out of a load.
    virtual void hideBreakButton() = 0;
    // lblParFile: caption and tool tip.
    virtual void setParFileCaption(const std::string& caption) = 0;
    virtual void setParFileToolTip(const std::string& toolTip) = 0;
    // optWork(index): selecting an option runs its selection handling, as a click does.
    virtual void selectWorkOption(int index) = 0;
    virtual void setWorkOptionEnabled(int index, bool enabled) = 0;
    // fraMc: the corners and the result of the last single-point lookup.
    virtual void showBilinearDetail(const BilinearDetail& detail) = 0;
};

// The installed view, or null when there is no window.
GridView* gridView();
// Installs the view (null: no window). The caller keeps ownership. Returns the one it replaces.
GridView* setGridView(GridView* view);

}  // namespace core
