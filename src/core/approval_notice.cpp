/*
 * Supplies the approval notice texts: two fixed sentences plus one line chosen by ApprovalKind,
 * handed out as three separate strings or run together into one.
 */
#include "core/approval_notice.h"

namespace core {

const char* const approvalDocumentLine = " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。";
const char* const approvalStatusLine = " 国土地理院長の承認は受けていません。";

const char* approvalKindLine(ApprovalKind kind)
{
    switch (kind) {
    case ApprovalKind::CrustalDeformation: return " 地殻変動の補正 (承認番号 未取得 承認日 なし)";
    case ApprovalKind::Elevation: return " 標高補正 (承認番号 未取得 承認日 なし)";
    case ApprovalKind::DatumChange: break;
    }
    // DatumChange, and any value outside the enumerators, reaches this default line.
    return " 測地系の変換 (承認番号 未取得 承認日 なし)";
}

std::array<std::string, 3> approvalNoticeLines(ApprovalKind kind)
{
    return {approvalDocumentLine, approvalStatusLine, approvalKindLine(kind)};
}

std::string approvalNoticeLine(ApprovalKind kind)
{
    // the status sentence follows the document sentence directly; the kind keeps its blank
    return std::string(approvalDocumentLine) + (approvalStatusLine + 1) + approvalKindLine(kind);
}

}  // namespace core
