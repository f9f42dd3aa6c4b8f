// A file engine, a window and a clock for the frame's tests, its benchmark and its fuzz target.
//
// ShiftEngine moves every point by a fixed shift (X + dx, Y + dy) and fails the points whose X is
// negative, so the expected output of a small file can be worked out by hand. Its listing has one header
// line, "stub header", and rows of the name (16 bytes) and the four X/Y texts, each followed by the
// delimiter. Its SIMA labels name the datum of the side written, as the datum engines do.
#pragma once

#include "batch/file_engine.h"
#include "core/current_point.h"
#include "runtime/format.h"
#include "runtime/sjis.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class ShiftEngine : public batch::FileEngineSpec {
public:
    ShiftEngine(double dx, double dy, int16_t inXyDecimals = 1, int16_t outXyDecimals = 1)
        : dx_(dx), dy_(dy), inMask_(core::xyPattern(inXyDecimals)), outMask_(core::xyPattern(outXyDecimals))
    {
    }

    bool textOnly = false;
    char delimiter = ' ';

    bool readsSimaApa() const override { return !textOnly; }
    batch::PointTextValues values() const override { return batch::PointTextValues::PlaneXy; }
    void convert(const batch::PointTextPoint& point, batch::PointResult& result) override
    {
        batch::setXyText(result.x[0], inMask_, point.first);
        batch::setXyText(result.y[0], inMask_, point.second);
        if (point.first < 0) {
            result.converted = false;
            batch::markSideFailed(result, 1);
            return;
        }
        batch::setXyText(result.x[1], outMask_, point.first + dx_);
        batch::setXyText(result.y[1], outMask_, point.second + dy_);
    }
    void writeListingHeader(rt::TextFileWriter& out, const batch::RunContext& context) override
    {
        delimiter = batch::listingDelimiter(context.options.saveFormat);
        out.writeLine("stub header");
    }
    void appendListingRow(std::string& out, std::string_view cp932Name, const batch::PointTextPoint&,
                          const batch::PointResult& r) override
    {
        out += rt::padCp932ToWidth(cp932Name, 16);
        out += delimiter;
        for (const std::string* t : {&r.x[0], &r.y[0], &r.x[1], &r.y[1]}) {
            out += *t;
            out += delimiter;
        }
    }
    batch::SimaHeader simaHeader(const batch::RunContext& context, int side) const override
    {
        return {"平面直角座標系(" + std::to_string(context.settings.zoneNo) + "系)",
                side == 0 ? "日本測地系 座標データ" : "世界測地系 座標データ"};
    }

private:
    double dx_, dy_;
    rt::NumberMask inMask_, outMask_;
};

// The stub's listing row of a point with its line end: the name in 16 bytes, then the four X/Y texts
// right-aligned in 16, each followed by the delimiter.
inline std::string shiftListingRow(const std::string& name, const std::string& x1, const std::string& y1,
                                   const std::string& x2, const std::string& y2, char delimiter = ' ')
{
    std::string r = name + std::string(16 - name.size(), ' ') + delimiter;
    for (const std::string* t : {&x1, &y1, &x2, &y2}) r += std::string(16 - t->size(), ' ') + *t + delimiter;
    return r + "\r\n";
}

// A SIMA point record as the frame writes it: X and Y right-aligned in 16.
inline std::string simaPointRecord(const std::string& number, const std::string& name, const std::string& x,
                                   const std::string& y)
{
    return "A01," + number + "," + name + "," + std::string(16 - x.size(), ' ') + x + "," +
           std::string(16 - y.size(), ' ') + y + ",,\r\n";
}

// Records what a run shows; onPump runs inside pumpEvents (a stop pressed there, for instance).
class RecordingView : public batch::BatchRunView {
public:
    struct Captions {
        std::string elapsed, remaining, count;
    };
    int64_t maximum = -1;
    std::vector<int64_t> values;
    std::vector<Captions> captions;
    int pumps = 0;
    std::vector<bool> stopButton;  // every show (true) and hide (false)
    int pointerRestored = 0;
    std::function<void()> onPump;

    void setProgressMaximum(int64_t m) override { maximum = m; }
    void setProgressValue(int64_t v) override { values.push_back(v); }
    void setProgressCaptions(const std::string& e, const std::string& r, const std::string& c) override
    {
        captions.push_back({e, r, c});
    }
    void showStopButton(bool visible) override { stopButton.push_back(visible); }
    void restoreDefaultPointer() override { ++pointerRestored; }
    void pumpEvents() override
    {
        ++pumps;
        if (onPump) onPump();
    }
};

// A clock that stands still until the test moves it, or moves by `step` at every reading.
class FakeClock : public batch::RunClock {
public:
    double now = 0;
    double step = 0;
    double seconds() override
    {
        const double t = now;
        now += step;
        return t;
    }
};

}  // namespace testing_support
