/*
 * Reads the main window's start-up settings, turning each stored text into a usable value or a
 * fallback, and chooses the work folder. Every key is read through the local read, which asks
 * platform::getSetting in the "Startup" section with a default text. Number keys then pass through
 * settingAsSingle or settingAsCode. A missing key therefore falls back to its default text, and a
 * stored text that cannot be used falls back to the constant.
 */
#include "mainwindow/data/startup_settings.h"

#include "core/shared_state.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/readers.h"

#include <cmath>
#include <limits>

namespace mainwindow {

namespace {
std::string read(const char* key, const std::string& fallback)
{
    return platform::getSetting(core::appTitle, settingsSection, key, fallback);
}
}  // namespace

float settingAsSingle(const std::string& text, float fallback)
{
    const auto value = rt::tryStrictNumber(text);
    // A finite value beyond float's range is refused so that the narrowing cast below cannot
    // overflow; a text such as "1e40" gives the fallback.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max())
        return fallback;
    return static_cast<float>(*value);
}

int16_t settingAsCode(const std::string& text, int lowest, int highest, int16_t fallback)
{
    const auto value = rt::tryStrictNumber(text);
    if (!value || !std::isfinite(*value)) return fallback;
    // Rounding happens before the range test. For Kei, "19.4" reads as 19, while "19.6" rounds
    // past 19 and gives 13.
    const double whole = rt::roundHalfEven(*value);
    if (whole < lowest || whole > highest) return fallback;
    return static_cast<int16_t>(whole);
}

StartupSettings readStartupSettings(const std::string& programFolder, float defaultLeft, float defaultTop)
{
    StartupSettings s;
    s.mainLeft = settingAsSingle(read("MainLeft", rt::numberText(defaultLeft)), defaultLeft);
    s.mainTop = settingAsSingle(read("MainTop", rt::numberText(defaultTop)), defaultTop);
    s.mainWidth = settingAsSingle(read("MainWidth", "12000"), designWidthTwips);
    s.mainHeight = settingAsSingle(read("MainHeight", "9000"), designHeightTwips);
    // A stored 0 or a negative size would leave no window to show, so the design size replaces it.
    if (!(s.mainWidth > 0)) s.mainWidth = designWidthTwips;
    if (!(s.mainHeight > 0)) s.mainHeight = designHeightTwips;

    s.parFile = read("ParFile", defaultParFileName);
    s.parFileFull = read("ParFileFull", rt::joinPath(programFolder, defaultParFileName));
    s.kei = settingAsCode(read("Kei", "13"), 1, 19, defaultZone);
    s.inXY = settingAsCode(read("inXY", "3"), 0, 3, defaultXyDecimals);
    s.outXY = settingAsCode(read("outXY", "3"), 0, 3, defaultXyDecimals);
    s.inBL = settingAsCode(read("inBL", "0"), 0, 3, defaultBlFormat);
    s.outBL = settingAsCode(read("outBL", "0"), 0, 3, defaultBlFormat);
    s.map = settingAsCode(read("map", "0"), 0, std::numeric_limits<int16_t>::max(), 0);
    s.py = read("py", output::defaultPrintOffsetY);
    s.px = read("px", output::defaultPrintOffsetX);
    s.pn = read("pn", output::defaultPrintLines);
    s.pf = read("pf", output::defaultPrintFont);
    s.ps = read("ps", output::defaultPrintFontSize);
    s.opt = read("opt", defaultDatumMethod);
    s.pat = settingAsCode(read("pat", "0"), 0, std::numeric_limits<int16_t>::max(), 0);
    s.tmp = read("tmp", programFolder);
    return s;
}

WorkFolderChoice chooseWorkFolder(const std::string& stored, const std::string& programFolder,
                                  bool storedUsable)
{
    // Example: a stored folder equal to the program folder, an empty one, or one the caller found
    // unusable all give the program folder with its box ticked.
    if (stored == programFolder || !storedUsable || stored.empty()) return {programFolder, true};
    return {stored, false};
}

std::string folderLabelText(const std::string& folder)
{
    // Example: "/data/" gives "/data", while "/" stays as it is, being the root.
    if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
    return folder;
}

}  // namespace mainwindow
