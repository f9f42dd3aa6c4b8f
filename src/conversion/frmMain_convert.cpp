// The single-point conversions of the main window: the typed point is named, normalised, carried
// through the core on curPoint in the direction of chkInv, shown in the result labels and written as
// one row of the point list.
//
// A point the core cannot project (a latitude beyond 90 degrees, X and Y so far from the zone that the
// footpoint passes the pole) is refused like any other input error: the boxes get back what was typed,
// the result labels are emptied and no row is written, so that no label or row ever shows the previous
// point's values under the new input.
#include "mainwindow/frmMain.h"

#include "conversion/conversion_state.h"
#include "core/current_point.h"
#include "core/point_input.h"
#include "core/point_list_row.h"
#include "core/point_transform.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <array>
#include <optional>
#include <stdexcept>

using namespace mainwindow;
using namespace widgets;
using core::ConversionKind;
using core::PointSide;

namespace {

constexpr size_t coordinateWidth = 16;
constexpr int resultLabels = 10;  // Label10(0) to Label10(9)

using ResultTexts = std::array<std::string, resultLabels>;

// The core wrote nothing for the point.
class PointNotProjected : public std::runtime_error {
public:
    PointNotProjected() : std::runtime_error("point not projected") {}
};

void require(bool written)
{
    if (!written) throw PointNotProjected();
}

// The inverse series refuse X and Y far beyond the zone themselves; what is left to refuse here is a
// latitude or longitude past the range the forward projection accepts, as a longitude beyond 180 degrees
// from a zone whose central meridian lies within a few degrees of it.
void requireOnEarth(const PointSide& side)
{
    if (!core::isProjectable(side.latDeg, side.lonDeg)) throw PointNotProjected();
}

// Empty boxes are reported before anything changes; a box of blanks is not empty. `focusOnBl`: the
// latitude/longitude messages also put the focus into the empty box (the crustal-deformation correction).
bool typedValuesPresent(frmMain& w, bool fromBl, bool focusOnBl)
{
    QLineEdit* empty = nullptr;
    const char* message = nullptr;
    if (w.txtX->text().isEmpty()) {
        empty = w.txtX;
        message = fromBl ? "緯度を入力して下さい。" : "Xを入力して下さい。";
    } else if (w.txtY->text().isEmpty()) {
        empty = w.txtY;
        message = fromBl ? "経度を入力して下さい。" : "Yを入力して下さい。";
    } else {
        return true;
    }
    platform::msgBox(message, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
    if (!fromBl || focusOnBl) empty->setFocus();
    return false;
}

// pointName, and the serial number of a new point named by "連番" (also kept in scratchCounter, as the
// rest of the program expects). A correction takes the name box as it stands: the selected row put its
// whole name there, prefix, number and suffix included.
std::optional<int32_t> nameThePoint(frmMain& w, bool correcting)
{
    const std::string typed = s(w.txtP->text());
    if (correcting) {
        conversion::pointName = typed;
        return std::nullopt;
    }
    const std::string prefix = s(w.Text4[0]->text()), suffix = s(w.Text4[1]->text());
    if (!w.Check2->isChecked()) {
        conversion::pointName = prefix + typed + suffix;
        return std::nullopt;
    }
    core::scratchCounter = core::serialNumberOf(typed);
    conversion::pointName = prefix + std::to_string(core::scratchCounter) + suffix;
    return core::scratchCounter;
}

ResultTexts pairLabels(bool fromBl, int16_t in, int16_t out)
{
    const PointSide& i = core::curPoint.side[in];
    const PointSide& o = core::curPoint.side[out];
    const int16_t inFormat = core::inBlFormat, outFormat = core::outBlFormat;
    if (!fromBl) {
        return {core::latLonInFormat(i.latText, inFormat), core::latLonInFormat(i.lonText, inFormat),
                core::bearingInFormat(i.bearingText, inFormat), i.scaleText, o.x, o.y,
                core::latLonInFormat(o.latText, outFormat), core::latLonInFormat(o.lonText, outFormat),
                core::bearingInFormat(o.bearingText, outFormat), o.scaleText};
    }
    return {i.x, i.y, core::bearingInFormat(i.bearingText, inFormat), i.scaleText,
            core::latLonInFormat(o.latText, outFormat), core::latLonInFormat(o.lonText, outFormat), o.x, o.y,
            core::bearingInFormat(o.bearingText, outFormat), o.scaleText};
}

// The datum change and the crustal-deformation correction of the typed values (normalised X, Y or
// packed latitude, longitude): the input side projected, moved to the output side, the output side
// projected when the move succeeded (else it keeps the "-9999." marks of the move).
ResultTexts convertPair(ConversionKind kind, bool fromBl, bool inverse, const std::string& first,
                        const std::string& second)
{
    const int16_t in = inverse ? 2 : 1, out = inverse ? 1 : 2;
    // the datum change names the side; the correction, both of whose sides lie on GRS-80, the ellipsoid
    const bool crustal = kind == ConversionKind::CrustalCorrection;
    const int16_t inArg = crustal ? 2 : in, outArg = crustal ? 2 : out;
    PointSide& inSide = core::curPoint.side[in];
    bool ok = false;
    const auto transform = [&] {
        if (inverse)
            core::transformPointInverse(ok);
        else
            core::transformPointForward(ok);
    };
    if (!fromBl) {
        inSide.x = core::leftAligned(first, coordinateWidth);
        inSide.y = core::leftAligned(second, coordinateWidth);
        require(core::calcXy2blSide(inArg));
        requireOnEarth(inSide);
        transform();
        // keeps the projection after the move from rewriting the correction's input side
        if (crustal) core::blFromDeg = 1;
    } else {
        inSide.latText = first;
        inSide.lonText = second;
        core::blFromDeg = 0;
        require(core::calcBl2xySide(inArg));
        transform();
        core::blFromDeg = 1;
    }
    if (ok) require(core::calcBl2xySide(outArg));
    return pairLabels(fromBl, in, out);
}

// The plane/geographic conversion on the side of the chosen datum: labels 0 to 3.
ResultTexts projectOnePoint(bool fromBl, int16_t side, const std::string& first, const std::string& second)
{
    PointSide& p = core::curPoint.side[side];
    const int16_t format = core::outBlFormat;
    if (!fromBl) {
        p.x = core::leftAligned(first, coordinateWidth);
        p.y = core::leftAligned(second, coordinateWidth);
        require(core::calcXy2blSide(side));
        requireOnEarth(p);
        return {core::latLonInFormat(p.latText, format), core::latLonInFormat(p.lonText, format),
                core::bearingInFormat(p.bearingText, format), p.scaleText};
    }
    p.latText = first;
    p.lonText = second;
    require(core::calcBl2xySide(side));
    return {p.x, p.y, core::bearingInFormat(p.bearingText, format), p.scaleText};
}

// The row's values in the order of its layout: the two boxes, then the labels the layout takes.
std::vector<std::string> rowValues(const std::string& first, const std::string& second, const ResultTexts& labels,
                                   core::RowLayout layout)
{
    std::vector<std::string> values{first, second};
    switch (layout) {
    case core::RowLayout::FullPair: values.insert(values.end(), labels.begin(), labels.end()); break;
    case core::RowLayout::ShortPair: values.insert(values.end(), {labels[4], labels[5]}); break;
    case core::RowLayout::FullSingle: values.insert(values.end(), labels.begin(), labels.begin() + 4); break;
    }
    return values;
}

void convertTypedPoint(frmMain& w, ConversionKind kind)
{
    const core::CoordinateRoute route = w.coordinateRoute();
    const std::optional<core::RowLayout> layout = core::rowLayoutOf(kind, route);
    if (!layout) return;
    const bool fromBl = !core::isPlaneRoute(route);
    const bool single = kind == ConversionKind::PlaneGeographic;
    if (!typedValuesPresent(w, fromBl, kind == ConversionKind::CrustalCorrection)) return;

    const bool correcting = conversion::correctionMode != 0;
    const QString typedX = w.txtX->text(), typedY = w.txtY->text();
    const int shownLabels = single ? 4 : resultLabels;
    try {
        if (correcting && w.selectedRow() < 0) rt::raiseError(rt::errSubscript);
        const std::optional<int32_t> serial = nameThePoint(w, correcting);
        // the omitted upper digits; a correction's boxes hold the whole values already
        if (!correcting && w.Check3->isChecked()) {
            w.txtX->setText(w.Text5[0]->text() + w.txtX->text());
            w.txtY->setText(w.Text5[1]->text() + w.txtY->text());
        }
        core::batchMode = 0;

        // the boxes hold what the core reads while it works; latitude and longitude return to the
        // user's notation afterwards
        std::string first, second, keptFirst, keptSecond;
        if (fromBl) {
            const core::TypedAngle lat = core::typedAngle(s(w.txtX->text()), core::inBlFormat);
            const core::TypedAngle lon = core::typedAngle(s(w.txtY->text()), core::inBlFormat);
            first = lat.packed, second = lon.packed;
            keptFirst = lat.kept, keptSecond = lon.kept;
        } else {
            first = core::typedXyText(s(w.txtX->text()), core::inXyDecimals);
            second = core::typedXyText(s(w.txtY->text()), core::inXyDecimals);
        }
        w.txtX->setText(q(first));
        w.txtY->setText(q(second));

        const ResultTexts labels =
            single ? projectOnePoint(fromBl, w.optWork[3]->isChecked() ? 2 : 1, first, second)
                   : convertPair(kind, fromBl, w.inverseChecked(), first, second);
        for (size_t i = 0; i < static_cast<size_t>(shownLabels); ++i) w.Label10[i]->setText(q(labels[i]));
        if (fromBl) {
            w.txtX->setText(q(keptFirst));
            w.txtY->setText(q(keptSecond));
            first = keptFirst, second = keptSecond;
        }

        const std::string note = kind == ConversionKind::DatumChange ? core::curPoint.convNote : std::string();
        const QString row = q(core::pointListRow(conversion::pointName, rowValues(first, second, labels, *layout),
                                                 *layout, note));
        if (correcting)
            w.List1->item(w.selectedRow())->setText(row);
        else
            w.List1->addItem(row);
        if (serial) w.lastSerialNumber = *serial;
        if (*layout == core::RowLayout::ShortPair) {
            // only the output pair stays on show, as the row holds it
            for (int i : {0, 1, 2, 3, 6, 7, 8, 9}) w.Label10[static_cast<size_t>(i)]->clear();
        }
    } catch (const std::exception&) {
        w.txtX->setText(typedX);
        w.txtY->setText(typedY);
        for (int i = 0; i < shownLabels; ++i) w.Label10[static_cast<size_t>(i)]->clear();
        platform::msgBox(core::inputCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::None,
                         platform::current().programInfo().exeName);
        return;
    }

    const int count = w.List1->count();
    w.List1->scrollToItem(w.List1->item(count - 1), QAbstractItemView::PositionAtTop);
    w.Label10[25]->setText(QString("全 %1 点").arg(count));
    if (w.Check2->isChecked()) {
        // after a correction too: the number that follows the last new point, not the corrected row's,
        // and not whatever a tool has counted in scratchCounter since. The boxes then describe the next
        // point, so the corrected row is no longer selected: a second "訂正" would otherwise rename it to
        // that number.
        w.txtP->setText(QString::number(static_cast<qint64>(w.lastSerialNumber) + 1));
        if (correcting) w.List1->clearSelection();
        w.txtX->setFocus();
    } else {
        w.txtP->setFocus();
    }
}

}  // namespace

void frmMain::keisan1() { convertTypedPoint(*this, ConversionKind::DatumChange); }
void frmMain::keisan2() { convertTypedPoint(*this, ConversionKind::CrustalCorrection); }
void frmMain::keisan3() { convertTypedPoint(*this, ConversionKind::PlaneGeographic); }
