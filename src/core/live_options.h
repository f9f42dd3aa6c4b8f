// The main window's conversion options as the single-point routines read them: at the moment of each
// call, from the controls themselves, so that no copy can fall out of step with what the user sees.
// The main window implements this view; without one (the tools, the tests) the defaults below hold.
#pragma once

#include "core/batch_options.h"

namespace core {

class LiveOptionsView {
public:
    virtual ~LiveOptionsView() = default;
    virtual ConversionKind conversionKind() const = 0;  // optWork
    virtual DatumMethod datumMethod() const = 0;        // opt3 / optR3 / optR
    virtual CoordinateRoute coordinateRoute() const = 0;  // optXy / optXy2 / optBl / optBl2
    virtual bool inverseChecked() const = 0;            // chkInv
};

// The installed view, or one answering DatumChange, RegionalThen3Par, XyToXyAndBl, not inverse.
const LiveOptionsView& liveOptions();
LiveOptionsView* setLiveOptionsView(LiveOptionsView* view);

// Plane input: optXy or optXy2.
inline bool isPlaneRoute(CoordinateRoute route)
{
    return route == CoordinateRoute::XyToXyAndBl || route == CoordinateRoute::XyToXy;
}

}  // namespace core
