/*
 * Builds the shared message texts by joining UTF-8 pieces with CR LF and shows them through
 * platform::msgBox, each show function pairing one builder with its icon and title.
 * showWorkFolderError chooses the message by error number, and datumParAvailable tests the loaded
 * parameter header.
 */
#include "core/shared_messages.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"

namespace core {

namespace {
constexpr const char* crlf = "\r\n";
constexpr const char* datumShiftLine1 = "JGD2000-TokyoDatum";
}  // namespace

std::string workFolderMissingMessage(const std::string& folder)
{
    return std::string("「作業ﾌｫﾙﾀﾞ」で設定したパス「") + folder + "」が見つかりません。" + crlf +
           "「ｵﾌﾟｼｮﾝ」-「設定」で「作業ﾌｫﾙﾀﾞ」を変更してください。";
}

std::string workFolderFullMessage(const std::string& folder)
{
    return std::string("「作業ﾌｫﾙﾀﾞ」で設定したパス「") + folder + "」の" + crlf + "ﾃﾞｨｽｸの空き容量が不足しています。" + crlf +
           "「ｵﾌﾟｼｮﾝ」-「設定」-「作業ﾌｫﾙﾀﾞ」で" + crlf + "十分な空き容量のあるﾌｫﾙﾀﾞを選択" + crlf + "してください。処理を中止します。";
}

std::string datumParMissingMessage()
{
    return std::string("【測地系の変換】") + crlf + " TKY2JGD用の変換ﾊﾟﾗﾒｰﾀﾌｧｲﾙが読み込まれていません。" + crlf +
           " 「ﾊﾟﾗﾒｰﾀﾌｧｲﾙ」ﾎﾞﾀﾝをｸﾘｯｸして、ﾊﾟﾗﾒｰﾀﾌｧｲﾙを読み込むか、" + crlf + " 「ｵﾌﾟｼｮﾝ」で変換方法を、" + "\"" +
           " すべて「３ﾊﾟﾗﾒｰﾀ」で変換する。" + "\"" + " にしてください。";
}

std::string saveFailedMessage(const std::string& path, const std::string& description)
{
    return "「" + path + "」に保存できませんでした。" + crlf + description;
}

std::string openFailedMessage(const std::string& path) { return "「" + path + "」を開けませんでした。"; }

void showSaveFailed(const std::string& path, const std::string& description)
{
    platform::msgBox(saveFailedMessage(path, description), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                     appTitle);
}

void showOpenFailed(const std::string& path)
{
    platform::msgBox(openFailedMessage(path), platform::MsgButtons::Ok, platform::MsgIcon::None, appTitle);
}

const char* const inputCheckMessage = "入力データの形式や大きさをチェックして下さい。";
const char* const enterXMessage = "Xを入力して下さい。";
const char* const enterYMessage = "Yを入力して下さい。";

const char* const printFailedMessage = "印刷できませんでした。";

void failPrint()
{
    // The document is aborted first, so the box is shown only after the printer has been told to
    // stop.
    platform::printer().abort();
    platform::msgBox(printFailedMessage, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, "印刷");
}

void showWorkFolderMissing(const std::string& folder)
{
    platform::msgBox(workFolderMissingMessage(folder), platform::MsgButtons::Ok, platform::MsgIcon::None, appTitle);
}

void showWorkFolderFull(const std::string& folder)
{
    platform::msgBox(workFolderFullMessage(folder), platform::MsgButtons::Ok, platform::MsgIcon::None, appTitle);
}

void showWorkFolderError(int number, const std::string& otherText)
{
    // The short form reports against the shared workFolder and shows other errors with no icon.
    showWorkFolderError(number, otherText, platform::MsgIcon::None, workFolder);
}

void showWorkFolderError(int number, const std::string& otherText, platform::MsgIcon otherIcon,
                         const std::string& folder)
{
    // Only the disk-full and path-not-found numbers get the folder messages; every other number
    // shows otherText unchanged.
    if (number == rt::errDiskFull)
        showWorkFolderFull(folder);
    else if (number == rt::errPathNotFound)
        showWorkFolderMissing(folder);
    else
        platform::msgBox(otherText, platform::MsgButtons::Ok, otherIcon, appTitle);
}

std::string errNumberMessage(const std::string& description, int number)
{
    // For example, description "Path not found" and number 76 give "Path not found,Err.Number 76".
    return description + ",Err.Number " + std::to_string(number);
}

void showDatumParMissing()
{
    platform::msgBox(datumParMissingMessage(), platform::MsgButtons::Ok, platform::MsgIcon::None, appTitle);
}

bool datumParAvailable(ConversionKind kind, DatumMethod method)
{
    // Short-circuit order: parHeader[1] is read only when the method is not All3Par and the kind
    // is the datum change. With All3Par the result is true whatever is loaded.
    return method == DatumMethod::All3Par || kind != ConversionKind::DatumChange ||
           parHeader[1].starts_with(datumShiftLine1);
}

}  // namespace core
