/*
 * Builds the batch run's dialogs, message boxes and error reports without touching a widget. Save
 * targets are checked against the session's work files by workFileTargetRefused, which
 * showSaveOutsideWorkFiles calls in a loop that restores the dialog after each refusal.
 * runErrorMessage and formatConvErrorMessage both send an engine error through placeOf, which uses
 * the error's number to lay it on the work file, the input or neither, and then pick the
 * work-file, copy or description wording. enginePlan and formatConvPlan fill a RunPlan; the format
 * conversion's plan hides the result and reports through formatConvErrorMessage.
 */
#include "batch/batch_driver.h"

#include "batch/file_engine.h"
#include "batch/format_conv.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace batch {

namespace {
constexpr const char* crlf = "\r\n";

// FilterIndex counts the filter's entries from 1, so 2 selects the entry after 全てのﾌｧｲﾙ (*.*):
// *.sim for the SIMA save, *.txt for the format conversion. Only save dialogs ask before they
// overwrite.
platform::CommonDialog dialog(const char* title, const char* filter, bool save)
{
    platform::CommonDialog d;
    d.dialogTitle = title;
    d.filter = filter;
    d.filterIndex = 2;
    d.overwritePrompt = save;
    return d;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    // equivalent needs both files to exist and sets ec otherwise, so a target not yet written
    // falls through to the comparison of canonical forms; each filesystem call that takes an
    // error_code clears it on success, so ec reflects only the last call.
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    // weakly_canonical resolves the existing part of the path and appends the rest, so
    // "dir/./new.csv" and "dir/new.csv" become the same absolute path. When it fails, only
    // identical strings count as one file.
    const fs::path pa = fs::weakly_canonical(a, ec);
    if (ec) return a == b;
    const fs::path pb = fs::weakly_canonical(b, ec);
    if (ec) return a == b;
    return pa == pb;
}

namespace {

DriverMessage appMessage(std::string text, platform::MsgIcon icon)
{
    return DriverMessage{std::move(text), platform::MsgButtons::Ok, icon, core::appTitle};
}
// The place of an error inside the engine: it writes only the work file and reads only the input, so
// a full disk is the work folder's, a missing path the work folder's when it has gone, else the input's.
ErrorPlace placeOf(int n, ErrorPlace place, const std::string& workFolder)
{
    if (place != ErrorPlace::Engine) return place;
    if (n == rt::errDiskFull) return ErrorPlace::WorkFile;
    if (n == rt::errPathNotFound) return rt::folderExists(workFolder) ? ErrorPlace::Input : ErrorPlace::WorkFile;
    // File not found and the numbers 57, 70 and 75 are laid on the input; any other number becomes
    // Other, which runErrorMessage reports with its description alone.
    if (n == rt::errFileNotFound || n == 57 || n == 70 || n == 75) return ErrorPlace::Input;
    return ErrorPlace::Other;
}
}  // namespace

std::string workFilePath(const std::string& workFolder) { return core::workFilePath(workFolder, "temp"); }

bool workFileTargetRefused(const std::string& target, const std::string& ownWorkFile, const std::string& title)
{
    // An empty target is never refused, and the run's own work file is compared only when one is
    // given.
    const bool refused = !target.empty() && (core::isSessionWorkFile(target) ||
                                             (!ownWorkFile.empty() && sameFile(ownWorkFile, target)));
    if (!refused) return false;
    DriverMessage refusal = workFileTargetMessage();
    // Without a title the refusal keeps appTitle from appMessage.
    if (!title.empty()) refusal.title = title;
    showMessage(refusal);
    return true;
}

bool showSaveOutsideWorkFiles(platform::CommonDialog& dialog, const std::string& ownWorkFile)
{
    // showSave writes the chosen name into the dialog, so this copy is restored after a refusal
    // and the dialog is shown again without the refused name; the loop ends only on Cancel or on a
    // name that is accepted.
    const platform::CommonDialog offered = dialog;
    for (;;) {
        if (!platform::showSave(dialog)) return false;
        if (!workFileTargetRefused(dialog.fileName, ownWorkFile)) return true;
        dialog = offered;
    }
}

platform::CommonDialog batchOpenDialog(core::CoordinateRoute route)
{
    // The latitude/longitude dialog lists no SIMA or APA entry.
    if (readsLatLon(route))
        return dialog("緯度・経度ﾌｧｲﾙ読込",
                      "全てのﾌｧｲﾙ (*.*)|*.*|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|"
                      "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt",
                      false);
    return dialog("座標ﾌｧｲﾙ読込",
                  "全てのﾌｧｲﾙ (*.*)|*.*|SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|"
                  "TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt",
                  false);
}

platform::CommonDialog batchSaveDialog(core::SaveFormat format)
{
    switch (format) {
    case core::SaveFormat::Comma:
        return dialog("TEXT保存", "全てのﾌｧｲﾙ (*.*)|*.*|ｶﾝﾏ区切り (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt", true);
    case core::SaveFormat::Tab: return dialog("TEXT保存", "全てのﾌｧｲﾙ (*.*)|*.*|ﾀﾌﾞ区切り (*.txt)|*.txt", true);
    case core::SaveFormat::Sima:
        return dialog("SIMA保存", "全てのﾌｧｲﾙ (*.*)|*.*|SIMAﾌｧｲﾙ (*.sim)|*.sim|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt", true);
    case core::SaveFormat::Apa:
        return dialog("APA保存", "全てのﾌｧｲﾙ (*.*)|*.*|APAﾌｧｲﾙ (*.apa)|*.apa|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt", true);
    // Space leaves the switch and takes the space dialog below, as does any value outside the
    // listed ones.
    case core::SaveFormat::Space: break;
    }
    return dialog("TEXT保存", "全てのﾌｧｲﾙ (*.*)|*.*|ｽﾍﾟｰｽ区切り (*.txt)|*.txt", true);
}

bool readsLatLon(core::CoordinateRoute route)
{
    return route == core::CoordinateRoute::BlToBlAndXy || route == core::CoordinateRoute::BlToBl;
}

bool isSimaOrApaPath(const std::string& path) { return inputKindOf(path) != InputKind::Text; }

platform::MsgResult showMessage(const DriverMessage& m) { return platform::msgBox(m.text, m.buttons, m.icon, m.title); }

DriverMessage simaLimitMessage(int64_t lines)
{
    // The count is printed as plain digits: 100000 lines give "100000行あります。".
    return DriverMessage{std::to_string(lines) + "行あります。" + crlf +
                             "SIMAの場合、「99,999点」を超えるデータは作成できません。" + crlf + "保存形式を変更してください。",
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, "制限"};
}

DriverMessage confirmRunMessage(int64_t lines)
{
    return DriverMessage{std::to_string(lines) + "行あります。" + crlf + "変換を開始してよろしいですか？",
                         platform::MsgButtons::OkCancel, platform::MsgIcon::Question, "一括変換"};
}

DriverMessage listFullMessage()
{
    return DriverMessage{std::string("32,000行に達しました。") + crlf + "これ以降の表示はできません。",
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, "表示上の制限"};
}

DriverMessage pointsLeftOutMessage(int64_t points)
{
    return appMessage(std::to_string(points) + "点は変換できなかったため、出力に含めていません。",
                      platform::MsgIcon::Information);
}

DriverMessage parcelRecordsLeftOutMessage()
{
    return appMessage("点名を変更したため、区画ﾃﾞｰﾀ(D00,B01,D99,F00)は出力に含めていません。",
                      platform::MsgIcon::Information);
}

DriverMessage workFileTargetMessage()
{
    return appMessage(std::string("作業用ﾌｧｲﾙには保存できません。") + crlf + "別の名前を指定してください。",
                      platform::MsgIcon::Exclamation);
}

DriverMessage workFileInputMessage()
{
    return appMessage(std::string("作業用ﾌｧｲﾙは読み込めません。") + crlf + "別のﾌｧｲﾙを指定してください。",
                      platform::MsgIcon::Exclamation);
}

DriverMessage nameAffixMessage()
{
    return appMessage("点名の接頭語・接尾語に使えない文字があります。", platform::MsgIcon::Exclamation);
}

DriverMessage engineMissingMessage()
{
    return appMessage("この種類の一括変換は、この版ではまだ使えません。", platform::MsgIcon::Information);
}

platform::CommonDialog formatConvOpenDialog()
{
    return dialog("ﾌｫｰﾏｯﾄ変換",
                  "全てのﾌｧｲﾙ (*.*)|*.*|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa|"
                  "TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out",
                  false);
}

DriverMessage fileOpenFailedMessage() { return appMessage("ファイルが開けません。", platform::MsgIcon::None); }

bool nameAffixesFit(const core::BatchOptions& options)
{
    return rt::fitsCp932(options.namePrefix) && rt::fitsCp932(options.nameSuffix);
}

DriverMessage workFileErrorMessage(const rt::RuntimeError& error, const std::string& workFolder,
                                   const std::string& workFile)
{
    const int n = error.number();
    // A full disk names the work folder whether or not the folder is still there. A missing path
    // names it only when the folder itself has gone; otherwise it falls through to the description
    // with the file.
    if (n == rt::errDiskFull) return appMessage(core::workFolderFullMessage(workFolder), platform::MsgIcon::None);
    if (n == rt::errPathNotFound && !rt::folderExists(workFolder))
        return appMessage(core::workFolderMissingMessage(workFolder), platform::MsgIcon::None);
    // no work file yet: its folder could not be made, and the work folder is what refused it
    const std::string& where = workFile.empty() ? workFolder : workFile;
    return appMessage(error.description() + crlf + "「" + where + "」", platform::MsgIcon::Exclamation);
}

DriverMessage copyFailedMessage(const rt::RuntimeError& error, const std::string& workFile, const std::string& target,
                                const std::string& workFolder)
{
    // the copy tells which of its files failed; whether the work file is there by now tells nothing
    const auto* copy = dynamic_cast<const rt::CopyError*>(&error);
    // dynamic_cast gives null for an error that is not a CopyError, and such an error is then
    // taken as the target's.
    if (copy != nullptr && copy->side() == rt::CopySide::Source) return workFileErrorMessage(error, workFolder, workFile);
    // every failed save of the program reads alike
    return appMessage(core::saveFailedMessage(target, error.description()), platform::MsgIcon::Exclamation);
}

std::optional<DriverMessage> runErrorMessage(const rt::RuntimeError& error, ErrorPlace place, const std::string& path,
                                             const std::string& workFolder, const std::string& workFile, bool stopped)
{
    // The stop is checked first, so no error after a stop shows a message, whatever its place.
    if (stopped) return std::nullopt;
    // Only Engine is remapped; any other place the caller gives stands.
    place = placeOf(error.number(), place, workFolder);
    if (place == ErrorPlace::WorkFile) return workFileErrorMessage(error, workFolder, workFile);
    if (place == ErrorPlace::SaveTarget) return copyFailedMessage(error, workFile, path, workFolder);
    if (place == ErrorPlace::Input)
        return appMessage(error.description() + crlf + "「" + path + "」", platform::MsgIcon::Exclamation);
    return appMessage(error.description(), platform::MsgIcon::Exclamation);
}

std::optional<DriverMessage> formatConvErrorMessage(const rt::RuntimeError& error, ErrorPlace place,
                                                    const std::string&, const std::string& workFolder,
                                                    const std::string& workFile, bool stopped)
{
    if (stopped) return std::nullopt;
    const int n = error.number();
    // Only a full disk or a missing path laid on the work file gets the work-folder wording. Input
    // errors, failed copies and everything else read as fileOpenFailedMessage, and the path is not
    // used.
    if (placeOf(n, place, workFolder) == ErrorPlace::WorkFile && (n == rt::errDiskFull || n == rt::errPathNotFound))
        return workFileErrorMessage(error, workFolder, workFile);
    return fileOpenFailedMessage();
}

RunPlan enginePlan(core::CoordinateRoute route, int headerLines, FileEngine engine)
{
    RunPlan plan;
    plan.openDialog = batchOpenDialog(route);
    plan.refusesSimaApa = readsLatLon(route);
    // showsResult and errorMessage keep their defaults: the result appears in the list and errors
    // go through runErrorMessage.
    plan.engine = engine;
    plan.headerLines = headerLines;
    return plan;
}

RunPlan formatConvPlan()
{
    RunPlan plan;
    plan.openDialog = formatConvOpenDialog();
    // refusesSimaApa stays false and headerLines 0, so any input kind is accepted and no text
    // result is shown.
    plan.engine = formatConvFile;
    plan.showsResult = false;
    plan.errorMessage = formatConvErrorMessage;
    return plan;
}

}  // namespace batch
