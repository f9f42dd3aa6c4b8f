/*
 * Holds one non-owning GridView pointer that the grid code reads through gridView().
 */
#include "core/grid_view.h"

#include <utility>

namespace core {

namespace {
GridView* installedView = nullptr;
}

GridView* gridView() { return installedView; }

// Returns the previous view so a caller can restore it.
GridView* setGridView(GridView* view) { return std::exchange(installedView, view); }

}  // namespace core
