// The measuring calculations of the coordinate geometry window: the two-point inverse, the three-point
// angle and the ST calculation, read from the input rows and appended to the result list.
#include "tools/cogo/window/frmC.h"

#include "core/ellipsoid.h"
#include "core/shared_state.h"
#include "tools/cogo/result_block.h"

#include <QRadioButton>

void frmC::calcInverse2Points()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1);
    std::vector<std::string> lines;
    tools::cogo::ResultBlockWriter out(lines, inputMask(), outputMask());
    tools::cogo::calcInverse2Points(out, a, b);
    appendResult(lines);
}

void frmC::calc3()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1), c = rowPoint(2);
    std::vector<std::string> lines;
    tools::cogo::ResultBlockWriter out(lines, inputMask(), outputMask());
    tools::cogo::calc3(out, a, b, c);
    appendResult(lines);
}

void frmC::calcStDistance()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1);
    const bool tokyo = Option1[1]->isChecked();
    const core::EllipsoidRecord& e = core::ellipsoids[tokyo ? core::Bessel : core::Grs80];
    const double originLatitude = tools::cogo::zoneOriginLatitude(host().zoneListText());
    std::vector<std::string> lines;
    tools::cogo::ResultBlockWriter out(lines, inputMask(), outputMask());
    tools::cogo::calcStDistance(out, tokyo ? "日本測地系" : "世界測地系", core::zoneNo, e.a, e.invF, originLatitude, a, b);
    appendResult(lines);
}
