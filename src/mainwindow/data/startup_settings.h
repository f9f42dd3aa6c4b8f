// The main window's settings as start-up reads them from the settings store (application "Tolv TOOL 4",
// section "Startup"), with every stored value that cannot be used replaced by a sound one:
//
//   MainLeft, MainTop    not a number: centred (the caller's defaults)
//   MainWidth, MainHeight  not a number, or not above 0: 12000 x 9000 twips
//   Kei                  not a whole number 1..19 after rounding: 13
//   inXY, outXY          not 0..3: 3 (8 places); inBL, outBL not 0..3: 0 (ddmmss.ss)
//   map, pat             not a number that fits: 0 (the built-in record); an index past the end of
//                        its list is caught where the list is known
//   the rest             the text as stored (opt is checked where it is applied)
#pragma once

#include <cstdint>
#include <string>

namespace mainwindow {

inline constexpr const char* settingsSection = "Startup";

inline constexpr float designWidthTwips = 12000.0f;
inline constexpr float designHeightTwips = 9000.0f;
inline constexpr int16_t defaultZone = 13;
inline constexpr int16_t defaultXyDecimals = 3;  // Places8
inline constexpr int16_t defaultBlFormat = 0;    // PackedDms
inline constexpr const char* defaultParFileName = "TKY2JGD.par";
inline constexpr const char* defaultDatumMethod = "R3";

struct StartupSettings {
    float mainLeft = 0, mainTop = 0, mainWidth = designWidthTwips, mainHeight = designHeightTwips;
    std::string parFile;      // ParFile
    std::string parFileFull;  // ParFileFull
    int16_t kei = defaultZone;
    int16_t inXY = defaultXyDecimals, outXY = defaultXyDecimals;
    int16_t inBL = defaultBlFormat, outBL = defaultBlFormat;
    int16_t map = 0;
    std::string py, px, pn, pf, ps;  // print settings, as stored
    std::string opt;                 // datum method "R3", "R" or "3"
    int16_t pat = 0;
    std::string tmp;                 // work folder
};

// Reads every key of the main window in the order of the store's table, through platform::getSetting.
StartupSettings readStartupSettings(const std::string& programFolder, float defaultLeft, float defaultTop);

// One stored value converted, or the fallback.
float settingAsSingle(const std::string& text, float fallback);
int16_t settingAsCode(const std::string& text, int lowest, int highest, int16_t fallback);

// The work folder start-up takes: the program folder when the stored folder is the program folder, or
// when the stored folder cannot be used (it no longer exists, or it is a live session's work-file folder
// or lies inside one); the stored folder otherwise.
struct WorkFolderChoice {
    std::string folder;
    bool programFolder;  // Check6 "Tolv TOOL のﾌｫﾙﾀﾞ"
};
WorkFolderChoice chooseWorkFolder(const std::string& stored, const std::string& programFolder,
                                  bool storedUsable);

// A folder as the folder label shows it: without a final "/", except the root itself.
std::string folderLabelText(const std::string& folder);

}  // namespace mainwindow
