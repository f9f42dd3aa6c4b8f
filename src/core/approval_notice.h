// The approval notice of the program's headers and of the main window's notice panel: one set of texts,
// so that a listing, a saved or printed report, a tool's save and the panel all say the same.
//
// The program is built on the national survey authority's technical document for its TKY2JGD
// coordinate-conversion software, and it has no approval of the authority's head. The notice says so
// plainly: it names no approval number and no date.
//
// Forms:
// - three lines (the panel, the narrow headers): the document line and the status line, the same for
//   every kind, then the line of the kind;
// - one line (the wide headers): the same three texts run together, still beginning with one blank.
#pragma once

#include <array>
#include <string>

namespace core {

enum class ApprovalKind {
    DatumChange,         // 測地系の変換
    CrustalDeformation,  // 地殻変動の補正
    Elevation,           // 標高補正 (shown on the panel)
};

// " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。"
extern const char* const approvalDocumentLine;
// " 国土地理院長の承認は受けていません。"
extern const char* const approvalStatusLine;
// The line of one kind: " 測地系の変換 (承認番号 未取得 承認日 なし)" and its kin.
const char* approvalKindLine(ApprovalKind kind);

// The notice in three lines: document, status, kind.
std::array<std::string, 3> approvalNoticeLines(ApprovalKind kind);
// The notice in one line: " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。国土地理院長の
// 承認は受けていません。 測地系の変換 (承認番号 未取得 承認日 なし)".
std::string approvalNoticeLine(ApprovalKind kind);

}  // namespace core
