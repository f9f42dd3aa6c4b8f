#include "core/parfile.h"

#include "core/angles.h"
#include "core/grid.h"
#include "core/grid_view.h"
#include "core/par_index.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/huge_pages.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <new>

namespace core {

static_assert(parArrayLength * sizeof(int32_t) == rt::hugePageBytes && parArrayLength > parCapacity);
alignas(rt::hugePageBytes) int32_t parMesh[parArrayLength];
alignas(rt::hugePageBytes) float parDB[parArrayLength];
alignas(rt::hugePageBytes) float parDL[parArrayLength];
int32_t parCount = 0;
std::string parHeader[17];
std::string parHeaderPrev;
std::string parVersion;
bool parLoadCompleted = false;
std::string parFileName;
std::string parPath;
std::string parPathPrev;

const char* const heightParRefusedMessage = "標高補正用パラメータファイルです。\r\n読込を中止します。";
const char* const parOutOfMemoryMessage = "メモリが不足しています。\r\nパラメータファイルの読込を中止します。";

namespace {

constexpr std::string_view datumShiftPrefix = "JGD2000-TokyoDatum";
constexpr std::string_view crustalShiftPrefix = "for PatchJGD";
constexpr std::string_view heightMarkers[] = {"標高版", "(H)"};
constexpr std::string_view versionMarker = "Ver.";
constexpr size_t versionChars = 9;        // "Ver." and five characters
constexpr int32_t recordsPerYield = 2000;  // progress, stop test and event pump
constexpr int progressUnit = 128;          // bytes per step of the progress bar
constexpr int shortHeaderLines = 2;
constexpr int longHeaderLines = 16;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isHeightLine(std::string_view line1)
{
    for (std::string_view marker : heightMarkers)
        if (line1.find(marker) != std::string_view::npos) return true;
    return false;
}

bool endsItem(const char* p, const char* end) { return p == end || isBlank(*p) || *p == ','; }

const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && isBlank(*p)) ++p;
    return p;
}

// Past the blanks that follow an item and one comma.
const char* pastSeparator(const char* p, const char* end)
{
    p = skipBlanks(p, end);
    return (p < end && *p == ',') ? p + 1 : p;
}

// Reads the next list item from p as a decimal number: optional sign, digits with an optional point,
// optional exponent; no "inf" or "nan", which from_chars would take. The number must fill the item:
// from_chars stops at the first character that cannot continue it, which has to end the item.
template <typename T>
bool readReal(const char*& p, const char* end, T& value)
{
    const char* s = skipBlanks(p, end);
    if (s < end && *s == '+') ++s;
    const char* d = (s < end && *s == '-') ? s + 1 : s;
    if (d == end || !((*d >= '0' && *d <= '9') || *d == '.')) return false;
    const auto [q, ec] = std::from_chars(s, end, value, std::chars_format::general);
    if (ec != std::errc() || !endsItem(q, end) || !std::isfinite(value)) return false;
    p = pastSeparator(q, end);
    return true;
}

// The mesh code item: an integer, or a number with a fraction or exponent that an integer variable
// takes rounded half to even.
bool readMesh(const char*& p, const char* end, int32_t& mesh)
{
    const char* s = skipBlanks(p, end);
    const char* digits = (s < end && *s == '+') ? s + 1 : s;
    const auto [q, ec] = std::from_chars(digits, end, mesh);
    if (ec == std::errc() && endsItem(q, end)) {
        p = pastSeparator(q, end);
        return true;
    }
    double value;
    if (!readReal(s, end, value)) return false;
    value = rt::roundHalfEven(value);
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
        return false;
    mesh = static_cast<int32_t>(value);
    p = s;
    return true;
}

// The first `count` characters (code points) of a UTF-8 text from byte `from`.
std::string utf8Chars(const std::string& text, size_t from, size_t count)
{
    size_t end = from;
    size_t chars = 0;
    while (end < text.size()) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            if (chars == count) break;
            ++chars;
        }
        ++end;
    }
    return text.substr(from, end - from);
}

std::string versionOf(const std::string& line1)
{
    const size_t at = line1.find(versionMarker);
    if (at == std::string::npos) return std::string();
    return utf8Chars(line1, at, versionChars);
}

void setBusy(bool busy) { platform::current().setBusyCursor(busy); }

// Once, before the records are first written.
void adviseGridPages()
{
    static const bool advised = [] {
        rt::adviseHugePages(parMesh, sizeof parMesh);
        rt::adviseHugePages(parDB, sizeof parDB);
        rt::adviseHugePages(parDL, sizeof parDL);
        return true;
    }();
    (void)advised;
}

// Runs on every way out of a load; a load that is already running makes a nested call return at once.
bool loadRunning = false;

struct LoadGuard {
    LoadGuard() { loadRunning = true; }
    ~LoadGuard() { loadRunning = false; }
};

}  // namespace

std::optional<ParKind> parKindOf(std::string_view line1)
{
    if (isHeightLine(line1)) return ParKind::HeightShift;
    if (line1.starts_with(datumShiftPrefix)) return ParKind::DatumShift;
    if (line1.starts_with(crustalShiftPrefix)) return ParKind::CrustalShift;
    return std::nullopt;
}

int parHeaderLineCount(std::string_view line1)
{
    return line1.starts_with(crustalShiftPrefix) ? longHeaderLines : shortHeaderLines;
}

bool parseParRecord(std::string_view line, ParRecord& record)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    ParRecord r;
    if (!readMesh(p, end, r.mesh) || !readReal(p, end, r.value1) || !readReal(p, end, r.value2)) return false;
    record = r;
    return true;
}

std::string parTooManyRecordsMessage()
{
    return "パラメータファイルのレコード数が" + rt::formatNumber(parCapacity, "###,###,###") +
           "を超えています。\r\n先頭の" + rt::formatNumber(parCapacity, "###,###,###") +
           "レコードだけを読み込みました。";
}

std::string loadParFile(const std::string& path)
{
    parLoadCompleted = false;
    if (loadRunning) return std::string();
    LoadGuard guard;
    GridView* view = gridView();

    // A stop pressed after the previous load or run had ended is not meant for this one.
    breakFlag = false;

    rt::TextFileReader file;
    try {
        file.open(path);
    } catch (const rt::RuntimeError&) {
        if (view) view->hideBreakButton();
        return std::string();
    }

    bool recordsTouched = false;
    // Ends a load that was stopped or failed while reading, or whose index could not have its memory:
    // what was read stays, header line 1 marks the grid as absent. Without memory for the index it stays
    // suspended, and the lookups scan the records as they stand.
    auto abandon = [&](bool outOfMemory = false) {
        file.close();
        setBusy(false);
        if (view) view->setProgressValue(0);
        parHeader[1].clear();
        breakFlag = false;
        if (recordsTouched && !outOfMemory) {
            try {
                rebuildParIndex();
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
        }
        if (view) view->hideBreakButton();
        if (outOfMemory)
            platform::msgBox(parOutOfMemoryMessage, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, appTitle);
        return std::string();
    };

    // An error that none of the handlers below catches ends the load as a failed one, without the index
    // (the lookups scan the records as they stand) and without a message: the last resort shows the error.
    const rt::UndoOnEscape abandonOnEscape([&] {
        parHeader[1].clear();
        breakFlag = false;
        setBusy(false);
        file.close();
        if (view) view->setProgressValue(0);
        if (view) view->hideBreakButton();
    });
    bool tooManyRecords = false;
    try {
        setBusy(true);
        const uint64_t size = file.size();
        if (view) {
            view->setProgressMax(static_cast<int>(size / progressUnit));
            view->setFileSizeCaption(rt::formatNumber(static_cast<double>(size), "###,###,###") + " Bytes");
        }

        parHeaderPrev = parHeader[1];
        std::string line1;
        file.readLine(line1);  // a file without lines gives an empty line 1

        if (isHeightLine(line1) && elevationMode == 0) {
            platform::msgBox(heightParRefusedMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, appTitle);
            setBusy(false);
            if (view) {
                view->clearPointList();
                view->hideBreakButton();
            }
            parPath = parPathPrev;
            parHeader[1] = parHeaderPrev;
            return std::string();
        }

        parHeader[1] = line1;
        const int headerLines = parHeaderLineCount(line1);
        for (int k = 2; k <= headerLines; ++k) {
            if (!file.readLine(parHeader[k])) parHeader[k].clear();  // a short file leaves them empty
        }

        suspendParIndex();
        adviseGridPages();
        recordsTouched = true;
        parCount = 0;
        std::string line;
        line.reserve(256);
        while (file.readLineRaw(line)) {
            if (parCount == parCapacity) {
                tooManyRecords = true;
                break;
            }
            ++parCount;
            ParRecord r;
            if (parseParRecord(line, r)) {
                parMesh[parCount] = r.mesh;
                parDB[parCount] = r.value1;
                parDL[parCount] = r.value2;
            } else {
                parMesh[parCount] = parBadRecordMesh;
                parDB[parCount] = static_cast<float>(noGridValue);
                parDL[parCount] = static_cast<float>(noGridValue);
            }
            if (parCount % recordsPerYield == 0) {
                if (view) view->setProgressValue(static_cast<int>(file.position() / progressUnit));
                if (breakFlag) return abandon();
                platform::pumpEvents();
            }
        }
        // the stop button may have been pressed in the last pump, after the last 2,000-record step
        if (breakFlag) return abandon();
    } catch (const rt::RuntimeError&) {
        return abandon();
    }

    file.close();
    try {
        rebuildParIndex();
    } catch (const std::bad_alloc&) {
        return abandon(true);
    }
    parLoadCompleted = true;
    if (view) view->setProgressValue(0);
    setBusy(false);
    if (tooManyRecords)
        platform::msgBox(parTooManyRecordsMessage(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         appTitle);

    const std::string& line1 = parHeader[1];
    const std::string version = versionOf(line1);
    parVersion = version;
    parFileName = extractFileName(parPath);
    if (view) view->setParFileToolTip(std::string());

    if (!version.empty()) {
        if (view) {
            view->setParFileCaption(parFileName + " (" + version + ")");
            if (line1.starts_with(datumShiftPrefix)) {
                view->selectWorkOption(optWorkDatumChange);
                view->setWorkOptionEnabled(optWorkCrustalCorrection, false);
            }
            if (line1.starts_with(crustalShiftPrefix)) {
                view->setWorkOptionEnabled(optWorkCrustalCorrection, true);
                view->selectWorkOption(optWorkCrustalCorrection);
            }
        }
    } else if (view) {
        view->selectWorkOption(optWorkPlaneGeographic);
        view->setWorkOptionEnabled(optWorkCrustalCorrection, false);
    }
    if (view) view->hideBreakButton();
    return version;
}

}  // namespace core
