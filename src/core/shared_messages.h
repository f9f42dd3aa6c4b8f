// The messages that the main window, the file runs and the tools show in the same words: the work folder
// that is missing or full, the datum-change parameter file that is not loaded, a failed save and a file
// the desktop could not open. The texts are UTF-8,
// their lines joined by CR LF as the message box shows them; the show... calls give each its buttons and
// title (OK only, all three titled appTitle).
#pragma once

#include "core/batch_options.h"

#include <string>

namespace platform {
enum class MsgIcon;
}

namespace core {

// "the path ... set as the work folder was not found; change it under Options - Settings".
std::string workFolderMissingMessage(const std::string& folder);
// "the disk of the work folder ... is full; choose a folder with enough room; the work stops".
std::string workFolderFullMessage(const std::string& folder);
// "no TKY2JGD parameter file is loaded; load one, or choose the 3-parameter method for all points".
std::string datumParMissingMessage();

// A save that failed: "「" path "」に保存できませんでした。", CR LF, the error's description. Every
// save of the program (the point list, the tools, the copy of a file run's result) reports with it.
std::string saveFailedMessage(const std::string& path, const std::string& description);
// A file the desktop could not open: "「" path "」を開けませんでした。".
std::string openFailedMessage(const std::string& path);

void showWorkFolderMissing(const std::string& folder);
// OK only, exclamation icon, title appTitle.
void showSaveFailed(const std::string& path, const std::string& description);
// OK only, no icon, title appTitle.
void showOpenFailed(const std::string& path);
void showWorkFolderFull(const std::string& folder);
// A run's error by its number: the disk of the work folder full (61) or the work folder missing (76),
// either for core::workFolder; any other error shows `otherText` (OK only, no icon, title appTitle).
void showWorkFolderError(int number, const std::string& otherText);
// The same for the folder a run writes in, `folder`; any other error shows `otherText` with `otherIcon`.
void showWorkFolderError(int number, const std::string& otherText, platform::MsgIcon otherIcon,
                         const std::string& folder);
// A run's error that has no words of its own: its description, ",Err.Number " and its number.
std::string errNumberMessage(const std::string& description, int number);
void showDatumParMissing();

// "入力データの形式や大きさをチェックして下さい。": a typed value that cannot be read or is out of range,
// in the main window, the Hokkaido tool, the accuracy table and the analysis corners (each with its own
// title).
extern const char* const inputCheckMessage;
// "Xを入力して下さい。", "Yを入力して下さい。": the empty X or Y box of a tool's typed point (OK only, no
// icon, title appTitle), which would otherwise be read as 0, a point nobody typed.
extern const char* const enterXMessage;
extern const char* const enterYMessage;

// ---- The failed print ----
// "印刷できませんでした。": every print of the program says this when the printer cannot start or fails
// while printing.
extern const char* const printFailedMessage;
// Aborts the printer's document and shows the failed-print message (OK, exclamation, title "印刷").
void failPrint();

// Whether a datum change has what it needs: true unless the kind is the datum change, the method is
// not the 3-parameter shift for all points, and the loaded grid is not a datum-change file (header
// line 1 not beginning "JGD2000-TokyoDatum").
bool datumParAvailable(ConversionKind kind, DatumMethod method);

}  // namespace core
