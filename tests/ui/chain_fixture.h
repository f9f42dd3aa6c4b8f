// The chain tool's window on the scripted platform with its two synthetic parameter files (a datum file
// and a crustal file, linear fields, one record left out) chosen, zone 6, and the helpers of its runs.
#pragma once

#include "fake_tool_host.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "support/kml_check.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/chain/chain_rows.h"
#include "tools/chain/window/frmW.h"
#include "tools/par_files.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace chain_test {

using platform::MsgIcon;
using platform::MsgResult;

// The zone list of the main window names zone 6 here.
struct Host : testing_support::FakeToolHost {
    Host() { zone = " 6  360000.  1360000."; }
};

class ChainWindowTest : public ::testing::Test {
protected:
    ChainWindowTest()
    {
        core::fillEllipsoids();
        core::zoneNo = 6;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1360000;
        core::inXyDecimals = 2;
        core::scratchText.clear();
        core::parCount = 0;  // no grid loaded, whatever a test before this one in the process left
        tools::par1Version.clear();
        tools::par2Version.clear();
        dir = tmp.path().toStdString();
        datumPar = dir + "/datum.par";
        crustalPar = dir + "/crust.par";
        testing_support::ParFileOptions d;
        d.linear = true;
        d.omit = {999};
        testing_support::writeFileBytes(datumPar, testing_support::generateParFile(d).bytes);
        testing_support::ParFileOptions c = d;
        c.line1 = testing_support::patchJgdLine1;
        c.headerLines = 16;
        c.linearBase1 = 0.25;
        c.linearBase2 = -0.5;
        testing_support::writeFileBytes(crustalPar, testing_support::generateParFile(c).bytes);
        sp.settings["Tolv TOOL 4/Startup/Par1Full"] = datumPar;
        sp.settings["Tolv TOOL 4/Startup/Par2Full"] = crustalPar;
        w = new frmW(host);
        w->show();
    }
    ~ChainWindowTest() override
    {
        delete w.data();
        core::parCount = 0;
    }

    // Tokyo-datum plane coordinates of zone 6 at a latitude and longitude (inside the grids near 34.70 N
    // 136.30 E), as the fixture's input.
    std::pair<double, double> zone6(double lat, double lon)
    {
        core::curPoint.side[1].latDeg = lat;
        core::curPoint.side[1].lonDeg = lon;
        core::calcBl2xyPlain(1);
        return {rt::strictNumber(core::curPoint.side[1].x), rt::strictNumber(core::curPoint.side[1].y)};
    }
    std::string put(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& l : lines) bytes += rt::utf8ToCp932(l) + "\r\n";
        const std::string path = dir + "/" + name;
        testing_support::writeFileBytes(path, bytes);
        return path;
    }
    std::string slurp(const std::string& path) { return testing_support::readBytes(path); }
    std::string simaFile(const std::string& name)
    {
        const auto [x, y] = zone6(34.70, 136.30);
        const auto [x2, y2] = zone6(34.71, 136.40);
        auto s = [](double v) { return std::to_string(v); };
        return put(name, {"Z00,/現場/,", "G00,03,平面直角座標系：6系", "A00,", "A01,1,P1," + s(x) + "," + s(y) + ",,",
                          "A01,2,P2," + s(x2) + "," + s(y2) + ",,", "A01,3,P3,10.0,20.0,,", "D00,1,ﾌﾞﾛｯｸ,1,",
                          "B01,1,P1,", "D99,", "A99,", ""});
    }
    void run(const std::string& path)
    {
        sp.chooseNextFile(path);
        w->Command1->click();
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> r;
        for (int i = 0; i < w->List1->count(); ++i) r.push_back(w->List1->item(i)->text().toStdString());
        return r;
    }

    QTemporaryDir tmp;
    std::string dir, datumPar, crustalPar;
    testing_support::ScriptedPlatform sp;
    Host host;
    QPointer<frmW> w;
};

}  // namespace chain_test
