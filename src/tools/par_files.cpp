/*
 * Holds the two parameter-file slots, datum change (par1) and crustal deformation (par2), as
 * global paths and version strings. Paths come from the "Startup" settings section (readParPaths)
 * or a file dialog (chooseParFile), which also stores them there. Before a run, parFileThere and
 * checkParKinds look at each needed file; its kind is judged from its first line alone.
 * loadSlotParFile then loads it through core::loadParFile, setting the slot's version, and every
 * failure is shown with the path and a reason.
 */
#include "tools/par_files.h"

#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"

namespace tools {

std::string par1Path;
std::string par2Path;
std::string par1Version;
std::string par2Version;

namespace {

const char* const section = "Startup";

// One settings key per slot, read and written under the same section.
const char* slotKey(ParSlot slot) { return slot == ParSlot::Datum ? "Par1Full" : "Par2Full"; }

// The failure names the kind the file was required to be, not the kind it turned out to be.
ParLoadFailure kindFailure(core::ParKind required)
{
    return required == core::ParKind::CrustalShift ? ParLoadFailure::NotCrustal : ParLoadFailure::NotDatum;
}

}  // namespace

// The path, a CRLF and one reason; Unreadable and None both fall through to the generic unreadable
// text.
std::string parLoadFailureMessage(const std::string& path, ParLoadFailure failure)
{
    const char* reason = "パラメータファイルを読み込めません。";
    if (failure == ParLoadFailure::NotDatum) reason = "測地系変換用のパラメータファイルではありません。";
    if (failure == ParLoadFailure::NotCrustal) reason = "地殻変動補正用のパラメータファイルではありません。";
    return path + "\r\n" + reason;
}

void showParLoadFailure(const std::string& path, ParLoadFailure failure)
{
    platform::msgBox(parLoadFailureMessage(path, failure), platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                     core::appTitle);
}

core::ParKind slotKind(ParSlot slot)
{
    return slot == ParSlot::Datum ? core::ParKind::DatumShift : core::ParKind::CrustalShift;
}

// References to the globals, so assigning through them changes the slot itself.
std::string& slotPath(ParSlot slot) { return slot == ParSlot::Datum ? par1Path : par2Path; }
std::string& slotVersion(ParSlot slot) { return slot == ParSlot::Datum ? par1Version : par2Version; }

// Only the first line is read; a file that cannot be opened or read is Unreadable, otherwise its
// kind decides.
ParLoadFailure checkParKind(const std::string& path, core::ParKind required)
{
    std::string line1;
    try {
        rt::TextFileReader file(path);
        file.readLine(line1);
    } catch (const rt::RuntimeError&) {
        return ParLoadFailure::Unreadable;
    }
    return core::parKindOf(line1) == required ? ParLoadFailure::None : kindFailure(required);
}

ParLoadFailure loadParFileChecked(const std::string& path, std::optional<core::ParKind> required,
                                  std::string& version)
{
    // With no required kind the first-line check is skipped and the file is loaded as it is.
    ParLoadFailure failure = required ? checkParKind(path, *required) : ParLoadFailure::None;
    if (failure == ParLoadFailure::None) {
        version = core::loadParFile(path);
        // After the load, parHeader[1] is checked against the required kind again.
        if (!core::parLoadCompleted) failure = ParLoadFailure::Unreadable;
        // the file may have changed between the look at its first line and the load
        else if (required && core::parKindOf(core::parHeader[1]) != *required) failure = kindFailure(*required);
    }
    // On any failure the version and parHeader[1] are emptied, so nothing from the refused file
    // stays behind.
    if (failure != ParLoadFailure::None) {
        version.clear();
        core::parHeader[1].clear();
    }
    return failure;
}

bool checkParKinds(bool datum, bool crustal)
{
    // The datum slot is checked before the crustal one, and the first failure shows its message
    // and ends the check.
    for (ParSlot slot : {ParSlot::Datum, ParSlot::Crustal}) {
        if (!(slot == ParSlot::Datum ? datum : crustal)) continue;
        const ParLoadFailure failure = checkParKind(slotPath(slot), slotKind(slot));
        if (failure != ParLoadFailure::None) {
            showParLoadFailure(slotPath(slot), failure);
            return false;
        }
    }
    return true;
}

bool loadSlotParFile(ParSlot slot)
{
    const ParLoadFailure failure = loadParFileChecked(slotPath(slot), slotKind(slot), slotVersion(slot));
    if (failure == ParLoadFailure::None) return true;
    showParLoadFailure(slotPath(slot), failure);
    return false;
}

bool parFileThere(const std::string& path, const char* missing)
{
    // A missing file shows its path with the caller's text and returns false.
    if (rt::fileExists(path)) return true;
    platform::msgBox(path + "\r\n" + missing, platform::MsgButtons::Ok, platform::MsgIcon::Critical, core::appTitle);
    return false;
}

void readParPaths()
{
    // An absent setting leaves the path empty.
    par1Path = platform::getSetting(core::appTitle, section, slotKey(ParSlot::Datum), "");
    par2Path = platform::getSetting(core::appTitle, section, slotKey(ParSlot::Crustal), "");
}

bool chooseParFile(ParSlot slot)
{
    platform::CommonDialog dialog;
    dialog.dialogTitle =
        slot == ParSlot::Datum ? "測地系変換ﾊﾟﾗﾒｰﾀﾌｧｲﾙの設定" : "地殻変動補正ﾊﾟﾗﾒｰﾀﾌｧｲﾙの設定";
    dialog.filter = "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par";
    dialog.filterIndex = 1;
    dialog.fileMustExist = true;
    // A cancelled dialog or an empty name returns false with the path and the setting unchanged.
    if (!platform::showOpen(dialog) || dialog.fileName.empty()) return false;
    slotPath(slot) = dialog.fileName;
    platform::saveSetting(core::appTitle, section, slotKey(slot), dialog.fileName);
    return true;
}

}  // namespace tools
