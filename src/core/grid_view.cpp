#include "core/grid_view.h"

namespace core {

namespace {
GridView* installedView = nullptr;
}

GridView* gridView() { return installedView; }

GridView* setGridView(GridView* view)
{
    GridView* previous = installedView;
    installedView = view;
    return previous;
}

}  // namespace core
