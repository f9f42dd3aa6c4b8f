// A main window in zone 9 (origin 36°00′N 139°50′E) ready for typed points, with synthetic grids whose
// shifts are known in closed form, and the fixed-width row written out by hand for the expectations.
#pragma once

#include "ui_fixture.h"

#include "conversion/conversion_state.h"
#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/projection.h"
#include "runtime/format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

inline constexpr double cellLat = 30.0 / 3600, cellLon = 45.0 / 3600;
inline constexpr const char* datumLine1 = "JGD2000-TokyoDatum Ver.2.1.1";
inline constexpr const char* crustalLine1 = "for PatchJGD Ver.1.0.0";

// A grid over 35°N..36.5°N, 139°E..140.5°E whose node (i north, j east of the south-west corner) has the
// values dB(i, j), dL(i, j) in seconds.
inline void fillGrid(const std::function<double(int, int)>& dB, const std::function<double(int, int)>& dL)
{
    int32_t n = 0;
    for (int i = 0; i <= 180; ++i)
        for (int j = 0; j <= 120; ++j) {
            ++n;
            core::parMesh[n] = core::LatLon2MeshCode(35 + i * cellLat + 1e-9, 139 + j * cellLon + 1e-9).mesh;
            core::parDB[n] = static_cast<float>(dB(i, j));
            core::parDL[n] = static_cast<float>(dL(i, j));
        }
    core::parCount = n;
    core::rebuildParIndex();
}

// The row rule written out: the name (ASCII here) in 16 bytes and a blank, then each value right-aligned
// in 16 characters (12 for a bearing, 10 for a scale) and a blank, then the note. Four values make a
// ShortPair row, six a FullSingle row, twelve a FullPair row.
inline std::string expectedRow(const std::string& name, const std::vector<std::string>& values,
                               const std::string& note = "")
{
    auto widthOf = [&](size_t i) -> size_t {
        if (values.size() == 4) return 16;
        const size_t k = i % 6;
        return k == 4 ? 12 : k == 5 ? 10 : 16;
    };
    std::string row = name + std::string(16 - name.size(), ' ') + " ";
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t w = widthOf(i);
        const std::string v = values[i].substr(0, w);
        row += std::string(w - v.size(), ' ') + v + " ";
    }
    return row + note;
}

// X, Y (in the decimals' pattern, 16 characters), bearing and scale texts of a point in zone 9, by the
// core's projection series.
struct ProjectedTexts {
    std::string x, y, bearing, scale;
};
inline ProjectedTexts projected(double latDeg, double lonDeg, int ellipsoid, const char* mask)
{
    const double phi0 = core::unpackDdmmss(360000) * core::degToRad;
    const double lambda0 = core::unpackDdmmss(1395000) * core::degToRad;
    double X, Y, gamma, m;
    core::calcBl2xyCore(1, latDeg * core::degToRad, lonDeg * core::degToRad, phi0, lambda0, 0.9999,
                        core::ellipsoids[ellipsoid], X, Y, gamma, m);
    auto right16 = [](const std::string& t) { return std::string(16 - t.size(), ' ') + t; };
    return {right16(rt::formatNumber(X, mask)), right16(rt::formatNumber(Y, mask)),
            core::bearingText(-gamma * core::radToDeg), core::scaleText(m)};
}

class PointConversionTest : public MainWindowTest {
protected:
    PointConversionTest() { store("Kei", "9"); }
    void TearDown() override { EXPECT_TRUE(sp.scriptDone()); }

    frmMain& open()
    {
        frmMain& w = start();
        EXPECT_TRUE(started);
        return w;
    }
    // optWork index 0 datum change, 1 crustal-deformation correction, 2 plane/geographic; the plane
    // datum 3 (JGD2000) or 4 (Tokyo) for index 2.
    void chooseKind(int index, int planeDatum = 3)
    {
        window->optWork[static_cast<size_t>(index)]->setEnabled(true);
        window->optWork[static_cast<size_t>(index)]->setChecked(true);
        if (index == 2) window->optWork[static_cast<size_t>(planeDatum)]->setChecked(true);
    }
    void chooseRoute(core::CoordinateRoute route)
    {
        QRadioButton* options[] = {window->optXy, window->optXy2, window->optBl, window->optBl2};
        options[static_cast<int>(route)]->setChecked(true);
    }
    // DecimalsCode of input and output X/Y, AngleFormat of input and output B/L.
    void chooseFormats(int inXy, int outXy, int inBl, int outBl)
    {
        window->Option2[static_cast<size_t>(inXy)]->setChecked(true);
        window->Option3[static_cast<size_t>(outXy)]->setChecked(true);
        window->Option4[static_cast<size_t>(inBl)]->setChecked(true);
        window->Option5[static_cast<size_t>(outBl)]->setChecked(true);
    }
    void type(const QString& name, const QString& x, const QString& y)
    {
        window->txtP->setText(name);
        window->txtX->setText(x);
        window->txtY->setText(y);
    }
    std::string row(int index) const { return widgets::s(window->List1->item(index)->text()); }
    std::string lastRow() const { return row(window->List1->count() - 1); }
    std::string label(int index) const { return widgets::s(window->Label10[static_cast<size_t>(index)]->text()); }
    void select(int index) { window->List1->setCurrentRow(index); }
    void correctSelected()
    {
        sp.answerNext(platform::MsgResult::Yes);
        window->correctSelectedPoint();
    }
};

}  // namespace ui_test
