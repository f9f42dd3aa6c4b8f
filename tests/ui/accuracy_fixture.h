// The accuracy window's tests: the area tests' main window (zone 9, a datum file of one constant shift
// around the test parcel, a work folder), the table opened through the tool chooser, and the parcel's
// points converted by PROJ (tests/data/area/parcel_oracle.tsv, scripts/make_area_oracle.py).
#pragma once

#include "area_fixture.h"

#include "tools/accuracy/window/frmK.h"

#include <QLabel>
#include <QLineEdit>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace accuracy_test {

using namespace area_test;

struct OraclePoint {
    double x, y, x2, y2;
};

// The parcel's points by name, of one method of the oracle table: "shift" (the constant grid) or "3par".
inline std::map<std::string, OraclePoint> parcelOracle(const std::string& wanted)
{
    std::map<std::string, OraclePoint> out;
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/area/parcel_oracle.tsv");
    std::string method, name;
    OraclePoint p{};
    while (in >> method >> name >> p.x >> p.y >> p.x2 >> p.y2)
        if (method == wanted) out[name] = p;
    return out;
}
inline std::map<std::string, OraclePoint> shiftOracle() { return parcelOracle("shift"); }

class AccuracyTest : public AreaTest {
protected:
    frmK& openAccuracy(frmMain& w) { return openTool<frmK>(w, 1, "accuracy"); }
    static void fill(frmK& k, int row, const std::string& name, double x, double y)
    {
        k.Text1[row]->setText(QString::fromStdString(name));
        k.Text2[row]->setText(QString::number(x, 'f', 3));
        k.Text3[row]->setText(QString::number(y, 'f', 3));
    }
    static std::string text(const QLabel* l) { return l->text().toStdString(); }
};

}  // namespace accuracy_test
