/*
 * Gives the conversion code the main window's options through one installed, non-owning
 * LiveOptionsView. When none is installed, fixed defaults answer: datum change, regional then
 * 3par, XY to XY and BL, with inverse unticked.
 */
#include "core/live_options.h"

#include <utility>

namespace core {

namespace {

class DefaultOptions : public LiveOptionsView {
public:
    ConversionKind conversionKind() const override { return ConversionKind::DatumChange; }
    DatumMethod datumMethod() const override { return DatumMethod::RegionalThen3Par; }
    CoordinateRoute coordinateRoute() const override { return CoordinateRoute::XyToXyAndBl; }
    bool inverseChecked() const override { return false; }
};

DefaultOptions defaults;
LiveOptionsView* installed = nullptr;

}  // namespace

// Never null: the defaults stand in whenever no view is installed.
const LiveOptionsView& liveOptions() { return installed ? *installed : defaults; }

LiveOptionsView* setLiveOptionsView(LiveOptionsView* view) { return std::exchange(installed, view); }

}  // namespace core
