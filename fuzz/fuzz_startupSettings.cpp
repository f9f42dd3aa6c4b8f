// Fuzz target: any texts as the stored settings that start-up reads (one line of the input a key, in
// the order start-up asks for them; a missing line leaves the key unset). Whatever is stored, start-up
// must come up with usable values: a window position that is a number, a size above 0, a zone of 1 to
// 19, notations and decimals of 0 to 3, list indexes of 0 or more. Built only with -DTOLV_FUZZ=ON.
#include "mainwindow/data/startup_settings.h"
#include "platform/platform.h"
#include "support/quiet_platform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

// Gives the input's lines as the stored values, one a key in the order asked.
class StoredSettings : public testing_support::QuietPlatform {
public:
    const std::vector<std::string>* values = nullptr;
    size_t asked = 0;
    std::string getSetting(const std::string&, const std::string&, const std::string&,
                           const std::string& fallback) override
    {
        return asked < values->size() ? (*values)[asked++] : fallback;
    }
};

StoredSettings settings;

bool code(int16_t value, int lowest, int highest) { return value >= lowest && value <= highest; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::install(&settings);
    // local, so that an execution frees what it allocates (libFuzzer looks for leaks otherwise)
    std::vector<std::string> values;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        values.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    settings.values = &values;
    settings.asked = 0;

    const mainwindow::StartupSettings s = mainwindow::readStartupSettings("/program", 120.5f, -30.0f);
    require(std::isfinite(s.mainLeft) && std::isfinite(s.mainTop));
    require(std::isfinite(s.mainWidth) && s.mainWidth > 0 && std::isfinite(s.mainHeight) && s.mainHeight > 0);
    require(code(s.kei, 1, 19));
    require(code(s.inXY, 0, 3) && code(s.outXY, 0, 3) && code(s.inBL, 0, 3) && code(s.outBL, 0, 3));
    require(s.map >= 0 && s.pat >= 0);

    // each value alone, as a number and as a code
    for (const std::string& text : values) {
        const float single = mainwindow::settingAsSingle(text, -1.0f);
        require(std::isfinite(single));
        require(code(mainwindow::settingAsCode(text, -5, 5, 99), -5, 5) ||
                mainwindow::settingAsCode(text, -5, 5, 99) == 99);
    }
    return 0;
}
