// The widget-free half of the batch button "一括変換(&G)": the work file, the open and save dialogs as
// the run sets them up, the messages the run shows, the line count before the confirmation, and how an
// error of the run is reported. The main window's handler (frmMain::runBatchConversion) puts these
// together with the window's controls and the engine of the dispatch table (batch/dispatch.h).
//
// Error reports: a dialog's Cancel ends the run without an error, and anything after the user's stop stays
// silent. A full disk while the work file is written, and a work folder that has gone, name the work
// folder (the shared work-folder messages); any other error of the work file names the work file, or the
// work folder while no work file could be made in it.
// An error on the input file or on the save target gives its description and the path; any other error
// its description. Nothing that fails ends like a success.
#pragma once

#include "batch/batch_run.h"
#include "core/batch_options.h"
#include "platform/platform.h"
#include "runtime/errors.h"

#include <cstdint>
#include <optional>
#include <string>

namespace batch {

// Whether two paths name the same file: the same place after links and "." / ".." are resolved, or one
// file under two names (a file need not exist yet).
bool sameFile(const std::string& a, const std::string& b);
// The work file of a run: "temp" in the session folder of the work folder (core/work_files.h), made when
// needed; raises a file error when it cannot be made.
std::string workFilePath(const std::string& workFolder);
// Whether a file may not be saved as `target`, told with workFileTargetMessage: a file anywhere inside one
// of the session's work-file folders (runs empty, replace and remove the work files there, and the exit
// removes whatever lies under their names) or, for a save that copies its own work file, that file. Every
// save to a user's file and every result written under a name of the work folder asks it; a tool that
// titles its refusals with its own name gives that title.
bool workFileTargetRefused(const std::string& target, const std::string& ownWorkFile = {},
                           const std::string& title = {});
// The save dialog (platform::showSave) of every save to a user's file: while the name chosen is refused
// (workFileTargetRefused), the dialog is asked again as it was first offered. Returns what showSave
// returns: false when cancelled.
bool showSaveOutsideWorkFiles(platform::CommonDialog& dialog, const std::string& ownWorkFile = {});

// The open dialog by route (coordinate files or latitude/longitude files) and the save dialog by save
// format; both with FilterIndex 2 and an empty name, the save dialog asking before it overwrites a file.
platform::CommonDialog batchOpenDialog(core::CoordinateRoute route);
platform::CommonDialog batchSaveDialog(core::SaveFormat format);

// Whether a route reads latitude and longitude (text files only: SIMA and APA input ends the run).
bool readsLatLon(core::CoordinateRoute route);
// Whether a path ends in ".sim" or ".apa", in any case.
bool isSimaOrApaPath(const std::string& path);

// A message box of the run: text, buttons, icon and title.
struct DriverMessage {
    std::string text;
    platform::MsgButtons buttons = platform::MsgButtons::Ok;
    platform::MsgIcon icon = platform::MsgIcon::None;
    std::string title;
};
platform::MsgResult showMessage(const DriverMessage& message);

// n "行あります。" ... SIMA holds at most 99,999 points ("制限").
DriverMessage simaLimitMessage(int64_t lines);
// n "行あります。" "変換を開始してよろしいですか？" ("一括変換", OK and Cancel).
DriverMessage confirmRunMessage(int64_t lines);
// "32,000行に達しました。" ... ("表示上の制限").
DriverMessage listFullMessage();
// n "点は変換できなかったため、出力に含めていません。" (failed points left out of SIMA or APA).
DriverMessage pointsLeftOutMessage(int64_t points);
// "点名を変更したため、区画ﾃﾞｰﾀ(D00,B01,D99,F00)は出力に含めていません。" (SIMA to SIMA with renamed
// points: the parcel records are left out), shown by every run that left some out, before its save dialog.
DriverMessage parcelRecordsLeftOutMessage();
// A save target, a print to a file or a tool's result that would lie in a session folder of work files
// (workFileTargetRefused, output::printTargetRefused).
DriverMessage workFileTargetMessage();
// An input file that is a work file.
DriverMessage workFileInputMessage();
// A prefix or suffix with characters CP932 cannot hold.
DriverMessage nameAffixMessage();
// A conversion whose engine is not part of this build yet.
DriverMessage engineMissingMessage();

// The format conversion's open dialog "ﾌｫｰﾏｯﾄ変換": every coordinate file kind, the text entry chosen.
platform::CommonDialog formatConvOpenDialog();
// "ファイルが開けません。" (OK, title appTitle): the format conversion's report of an input that cannot be
// read and of a copy that fails.
DriverMessage fileOpenFailedMessage();

// Whether the prefix and suffix of the names can be written to a file.
bool nameAffixesFit(const core::BatchOptions& options);

// Where an error of a run arose.
enum class ErrorPlace {
    WorkFile,    // opening, writing or closing the work file
    Input,       // counting the input's lines
    Engine,      // inside the engine: reading the input or writing the work file
    SaveTarget,  // copying the work file to the chosen file
    Other,       // the dialogs, the display
};

// An error of a work file in `workFolder`: a full disk by workFolderFullMessage, a work folder that has
// gone by workFolderMissingMessage. Any other error (the session's folder or the file taken away while
// the work folder is there, a file that cannot be written) gives its description and the work file, or
// the work folder itself when the work file is empty because no folder could be made in it.
DriverMessage workFileErrorMessage(const rt::RuntimeError& error, const std::string& workFolder,
                                   const std::string& workFile);
// A failed copy of a work file over the user's file `target`, named by the file whose operation failed
// (rt::CopyError): the work file's error when reading it failed, else the failed save of the target
// (saveFailedMessage), also when the work file has gone meanwhile. An error that does not say its file
// is the target's.
DriverMessage copyFailedMessage(const rt::RuntimeError& error, const std::string& workFile,
                                const std::string& target, const std::string& workFolder);

// The message for an error of a run, none when it stays silent. `path` is the input file or the save
// target of the place, `workFile` the run's work file (empty until it has been made); `stopped` whether
// the user stopped the run.
std::optional<DriverMessage> runErrorMessage(const rt::RuntimeError& error, ErrorPlace place,
                                             const std::string& path, const std::string& workFolder,
                                             const std::string& workFile, bool stopped);
// The format conversion's report of the same errors: a full disk and a missing path of the work file as
// runErrorMessage says them, every other error fileOpenFailedMessage; silent after a stop.
std::optional<DriverMessage> formatConvErrorMessage(const rt::RuntimeError& error, ErrorPlace place,
                                                    const std::string& path, const std::string& workFolder,
                                                    const std::string& workFile, bool stopped);

// How the batch button runs one file: the engines of the dispatch table and the format conversion share
// every step (the lock, the work file, the stop, the save and the copy) and differ only here.
struct RunPlan {
    platform::CommonDialog openDialog;
    bool refusesSimaApa = false;  // a latitude/longitude route ends on a SIMA or APA name
    FileEngine engine = nullptr;
    int headerLines = 0;      // of a text result shown in the point list
    bool showsResult = true;  // a text result in the point list, failed points left out reported
    std::optional<DriverMessage> (*errorMessage)(const rt::RuntimeError&, ErrorPlace, const std::string&,
                                                 const std::string&, const std::string&, bool) = runErrorMessage;
};
// The plan of an engine of the dispatch table, and the format conversion's (formatConvFile).
RunPlan enginePlan(core::CoordinateRoute route, int headerLines, FileEngine engine);
RunPlan formatConvPlan();

}  // namespace batch
