// The main window's conversion options for the core's tests: set the fields, the core reads them at
// every call as it reads the window's controls.
#pragma once

#include "core/live_options.h"

namespace testing_support {

class FakeLiveOptions : public core::LiveOptionsView {
public:
    FakeLiveOptions() { previous_ = core::setLiveOptionsView(this); }
    ~FakeLiveOptions() override { core::setLiveOptionsView(previous_); }

    core::ConversionKind kind = core::ConversionKind::DatumChange;
    core::DatumMethod method = core::DatumMethod::RegionalThen3Par;
    core::CoordinateRoute route = core::CoordinateRoute::XyToXyAndBl;
    bool inverse = false;

    core::ConversionKind conversionKind() const override { return kind; }
    core::DatumMethod datumMethod() const override { return method; }
    core::CoordinateRoute coordinateRoute() const override { return route; }
    bool inverseChecked() const override { return inverse; }

private:
    core::LiveOptionsView* previous_;
};

}  // namespace testing_support
