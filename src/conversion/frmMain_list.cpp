// The point list read back: a selected row's name and values return to the boxes and labels where its
// conversion showed them, and the search box finds the next or previous row by its name.
#include "mainwindow/frmMain.h"

#include "core/point_list_row.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace mainwindow;
using namespace widgets;
using core::ConversionKind;
using core::CoordinateRoute;

int frmMain::selectedRow() const
{
    // the current row alone is not the selection: the list makes its first row current on gaining the
    // focus without selecting it
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void frmMain::showSelectedRow()
{
    const int row = selectedRow();
    if (row < 0) return;
    const std::string text = s(List1->item(row)->text());
    txtP->setText(q(core::rowName(text)));

    const ConversionKind kind = conversionKind();
    const CoordinateRoute route = coordinateRoute();
    if (const std::optional<core::RowLayout> layout = core::rowLayoutOf(kind, route)) {
        const std::vector<std::string> values = core::rowValues(text, *layout);
        txtX->setText(q(values[0]));
        txtY->setText(q(values[1]));
        switch (*layout) {
        case core::RowLayout::FullPair:
        case core::RowLayout::FullSingle:
            for (size_t i = 2; i < values.size(); ++i) Label10[i - 2]->setText(q(values[i]));
            break;
        case core::RowLayout::ShortPair:
            Label10[4]->setText(q(values[2]));
            Label10[5]->setText(q(values[3]));
            if (route == CoordinateRoute::BlToBl)
                for (size_t i : {0, 1, 2, 3, 6, 7, 8, 9}) Label10[i]->clear();
            break;
        }
    }
    txtP->setFocus();
}

void frmMain::searchList(int index)
{
    const int count = List1->count();
    if (count == 0) return;
    const std::string wanted = s(Text6->text());
    const int from = selectedRow();
    const bool down = index == 0;
    // "▽" from the first row when none is selected; "△" then has nothing above
    if (!down && from < 0) return;
    for (int r = down ? from + 1 : from - 1; r >= 0 && r < count; r += down ? 1 : -1) {
        if (core::rowNameContains(s(List1->item(r)->text()), wanted)) {
            List1->setCurrentRow(r);  // selects it, which runs the selection handling
            return;
        }
    }
}
