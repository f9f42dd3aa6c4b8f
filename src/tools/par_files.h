// The parameter files of the tools that convert with grids of their own (the chain tool and the Hokkaido
// tool): the two paths they share, their choice, and the checked load that every tool load and the
// main window's reload on leaving a tool go through.
//
// Module state, shared by the tools and kept while the program runs:
//   par1Path / par2Path         the datum-change / crustal-deformation file (settings "Par1Full"/"Par2Full")
//   par1Version / par2Version   the version texts their last checked load returned (for the report headers)
//
//   tools::readParPaths();                        // window load: both paths from the settings
//   if (tools::chooseParFile(tools::ParSlot::Datum)) { label(par1Path) ... }   // Command5 and the like
//   if (!tools::checkParKinds(true, true)) return;   // a run that needs both: both first lines, first
//   if (!tools::loadSlotParFile(tools::ParSlot::Datum)) return;   // loads par1Path, sets par1Version
//
// The checked load tells a completed load from a failed one (core::parLoadCompleted) and requires header
// line 1 of the slot's kind (DatumShift for par1Path, CrustalShift for par2Path) before it reads a
// record. A failure leaves no grid usable (header line 1 empty), shows the path, CR LF and the reason
// (critical icon, appTitle) and returns false; the caller converts nothing.
#pragma once

#include "core/parfile.h"

#include <optional>
#include <string>

namespace tools {

extern std::string par1Path;
extern std::string par2Path;
extern std::string par1Version;
extern std::string par2Version;

enum class ParSlot { Datum = 1, Crustal = 2 };

// Why a checked load failed.
enum class ParLoadFailure {
    None,
    Unreadable,  // "パラメータファイルを読み込めません。": missing, unreadable, stopped or refused
    NotDatum,    // "測地系変換用のパラメータファイルではありません。"
    NotCrustal,  // "地殻変動補正用のパラメータファイルではありません。"
};

// path, CR LF and the reason.
std::string parLoadFailureMessage(const std::string& path, ParLoadFailure failure);
// The message box of a failure: critical icon, title appTitle.
void showParLoadFailure(const std::string& path, ParLoadFailure failure);

// The kind a slot requires.
core::ParKind slotKind(ParSlot slot);
std::string& slotPath(ParSlot slot);
std::string& slotVersion(ParSlot slot);

// Header line 1 of the file against the required kind, without loading: None, Unreadable (the file
// cannot be opened) or the kind's failure.
ParLoadFailure checkParKind(const std::string& path, core::ParKind required);

// Loads the file into the one grid; with `required` its header line 1 is checked first. Returns None and
// the version text (empty for a file without "Ver."), or the failure, with no grid usable. Shows nothing.
ParLoadFailure loadParFileChecked(const std::string& path, std::optional<core::ParKind> required,
                                  std::string& version);

// The tools' calls, each showing its failure:
// The kind of both slots' files (the ones asked for) before a run reads a point.
bool checkParKinds(bool datum, bool crustal);
// The checked load of a slot's path; sets the slot's version.
bool loadSlotParFile(ParSlot slot);
// A chosen file that is no longer there: shows its path, CR LF and `missing` (critical icon, appTitle)
// and returns false; true when the file exists.
bool parFileThere(const std::string& path, const char* missing);

// Reads par1Path and par2Path from the settings ("Par1Full", "Par2Full", default empty).
void readParPaths();
// The open dialog of a slot ("測地系変換ﾊﾟﾗﾒｰﾀﾌｧｲﾙの設定" / "地殻変動補正ﾊﾟﾗﾒｰﾀﾌｧｲﾙの設定", filter
// "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par"). On a choice the slot's path is set and stored in its key and true is
// returned; the caller shows core::extractFileName(path) in its label and the path as the tooltip. On
// cancel nothing changes. The file is neither opened nor checked here.
bool chooseParFile(ParSlot slot);

}  // namespace tools
