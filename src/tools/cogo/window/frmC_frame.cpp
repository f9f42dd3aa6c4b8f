// The calculation frame of the coordinate geometry window: the calculate and register buttons, the
// rounding of the typed coordinates, the presence check, the error exit and the registration.
#include "tools/cogo/window/frmC.h"

#include "core/shared_state.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "tools/cogo/cogo_calc_spec.h"
#include "tools/cogo/coord_list_row.h"
#include "tools/cogo/result_block.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using widgets::q;
using widgets::s;
using tools::cogo::cogoCalcSpec;

namespace {

int chosen(QRadioButton* const (&options)[4])
{
    // The first checked option wins; with none checked, option 1 is used, the one buildControls
    // checks at start.
    for (int i = 0; i < 4; ++i)
        if (options[i]->isChecked()) return i;
    return 1;
}

// The error exit of a calculation: its description, OK, no icon, the program's title.
void showCalcError(const rt::RuntimeError& e)
{
    platform::msgBox(e.description(), platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
}

}  // namespace

std::string frmC::inputMask() const { return std::string(tools::cogo::digitsMask(chosen(Option3))); }
std::string frmC::outputMask() const { return std::string(tools::cogo::digitsMask(chosen(Option4))); }

void frmC::marume()
{
    const std::string mask = inputMask();
    // Each non-empty X or Y box is rewritten as its leading number in the input digits; a box that
    // does not parse raises, and the boxes before it keep their rewritten text.
    for (QLineEdit* box : Text1) {
        const std::string text = s(box->text());
        if (!text.empty()) box->setText(q(rt::formatNumber(rt::leadingNumber(text), mask)));
    }
}

void frmC::runCogoCalculation()
{
    const int index = calcIndex();
    // Rounding runs even when no calculation is chosen, and a rounding failure stops before any
    // calculation.
    try {
        marume();
    } catch (const rt::RuntimeError& e) {
        showCalcError(e);
        return;
    }
    if (index < 0) return;
    // From index 3 on, with registration ticked, the pop-up first asks for names and
    // registerCogoPoints later runs the calculation; indexes 0 to 2 always run at once.
    if (index >= 3 && Check1->isChecked()) {
        Frame4->show();
        Frame4->raise();
        Text2[0]->clear();
        Text2[1]->clear();
        // The second name row shows only for a calculation that produces two points.
        const bool two = cogoCalcSpec(index).pointsProduced == 2;
        Text2[1]->setVisible(two);
        Label3[2]->setVisible(two);
        nextcode();
        Text2[0]->setFocus();
        return;
    }
    calculate(index);
    scrollResultsToEnd();
}

void frmC::registerCogoPoints()
{
    bool rounded = true;
    try {
        // The boxes are rounded again because they may have been edited while the pop-up was open;
        // on failure the pop-up still closes and nothing is calculated.
        marume();
    } catch (const rt::RuntimeError& e) {
        showCalcError(e);
        rounded = false;
    }
    // The index is read again, so a calculation changed meanwhile to one below index 3 is not run.
    const int index = calcIndex();
    if (rounded && index >= 3) calculate(index);
    scrollResultsToEnd();
    Frame4->hide();
}

void frmC::calculate(int index)
{
    const tools::cogo::CogoCalcSpec& spec = cogoCalcSpec(index);
    // A missing required box takes focus, and the calculation is skipped without a message.
    if (!inputsPresent(spec)) return;
    try {
        switch (index) {
        case 0: calcStDistance(); break;
        case 1: calcInverse2Points(); break;
        case 2: calc3(); break;
        case 3: calc4(); break;
        case 4: calc5(); break;
        case 5: calc6(); break;
        case 6: calc7(); break;
        case 7: calc8(); break;
        case 8: calc9(); break;
        case 9: calc10(); break;
        case 10: calc11(); break;
        default: break;
        }
    } catch (const rt::RuntimeError& e) {
        showCalcError(e);
    }
}

bool frmC::inputsPresent(const tools::cogo::CogoCalcSpec& spec)
{
    for (const tools::cogo::CogoBox& b : spec.required) {
        QLineEdit* box = b.kind == tools::cogo::CogoBox::Name ? Text3[b.index] : Text1[b.index];
        // Only emptiness is checked here; text that is not a number fails later, in boxValue.
        if (box->text().isEmpty()) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

double frmC::boxValue(const QLineEdit* box) const { return rt::leadingNumber(s(box->text())); }

tools::cogo::CogoPoint frmC::rowPoint(int row) const
{
    return {s(Text3[row]->text()), boxValue(Text1[2 * row]), boxValue(Text1[2 * row + 1])};
}

void frmC::appendResult(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) List2->addItem(q(line));
}

void frmC::scrollResultsToEnd()
{
    // The last result line is scrolled to the top of the list.
    if (List2->count() > 0) List2->scrollToItem(List2->item(List2->count() - 1), QAbstractItemView::PositionAtTop);
}

void frmC::registerComputedPoints(const std::vector<std::pair<double, double>>& points)
{
    // With registration unticked, no point is checked or registered.
    if (!Check1->isChecked()) return;
    const std::string mask = outputMask();
    // a coordinate whose whole part the row would cut reads back as another point: none is registered
    for (size_t i = 0; i < points.size() && i < 2; ++i)
        if (!tools::cogo::keepsWholePart(rt::formatNumber(points[i].first, mask)) ||
            !tools::cogo::keepsWholePart(rt::formatNumber(points[i].second, mask)))
            rt::raiseError(rt::errOverflow);
    // Only the first two points are registered, each with the name from its own pop-up box and
    // with coordinates in the output digits.
    for (size_t i = 0; i < points.size() && i < 2; ++i) {
        // the number is taken now: a read or another registration since the pop-up opened may have used
        // the one it proposed
        nextcode();
        // nextcode runs again after the first point's row is in List1, so the second point does
        // not take the first point's number.
        const double number = rt::leadingNumber(s(Label2->text()));
        addCoordRow(tools::cogo::registeredCoordListRow(number, s(Text2[i]->text()), points[i].first,
                                                        points[i].second, mask));
    }
}
