/*
 * Builds and delivers KML text. The escaping helpers prepare text, attributes, CDATA, link names
 * and ids, and KmlWriter builds each line in a reused buffer and writes its raw bytes to a work
 * file or a caller's string. writeUtf8Kml asks where to save, copies the work file over the chosen
 * file and deletes the work file on every path. deliverMainKml presets the parameter file's name
 * unless the run was stopped.
 */
#include "batch/kml_writer.h"

#include "batch/batch_driver.h"
#include "core/angles.h"
#include "core/parfile.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"

namespace batch {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The high nibble comes first: 0x3A gives "3A".
void appendHex(std::string& out, unsigned char byte)
{
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

bool isAsciiAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// XML admits no control character but TAB, LF and CR; one typed or read from a file becomes U+FFFD.
constexpr std::string_view replacementChar = "\xEF\xBF\xBD";
// The cast keeps bytes of 0x80 and above, such as UTF-8 lead bytes, from reading as negative and
// being taken for controls.
bool isForbiddenControl(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// Quotes are escaped only in attributes. For example, a<"b gives a&lt;"b as text and a&lt;&quot;b
// as an attribute.
std::string escape(std::string_view text, bool attribute)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            if (attribute) out += "&quot;"; else out += c;
            break;
        case '\'':
            if (attribute) out += "&apos;"; else out += c;
            break;
        default:
            if (isForbiddenControl(c)) out += replacementChar;
            else out += c;
        }
    }
    return out;
}

}  // namespace

std::string escapeXmlText(std::string_view text) { return escape(text, false); }
std::string escapeXmlAttribute(std::string_view text) { return escape(text, true); }

// Controls are replaced first so that the "]]>" search runs on the final text.
std::string cdataSafe(std::string_view input)
{
    std::string clean;
    for (const char c : input) {
        if (isForbiddenControl(c)) clean += replacementChar;
        else clean += c;
    }
    const std::string_view text = clean;
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // For example, x]]>y becomes x]]]]><![CDATA[>y: the first section ends after "x]]", and ">y"
    // opens the next one.
    for (size_t at = text.find("]]>"); at != std::string_view::npos; at = text.find("]]>", from)) {
        // "]]" ends this section, ">" opens the next one.
        out.append(text.substr(from, at + 2 - from));
        out += "]]><![CDATA[";
        from = at + 2;
    }
    out.append(text.substr(from));
    return out;
}

// Each byte is encoded separately, so a space gives "%20" and a two-byte UTF-8 character gives two
// triplets.
std::string percentEncode(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            appendHex(out, c);
        }
    }
    return out;
}

// A name that starts with a digit or holds another byte gets the escaped form. For example, "a b"
// gives "_a-20b", "1x" gives "_1x", and an empty name gives "_".
std::string safeXmlId(std::string_view name)
{
    bool plain = !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!(isAsciiAlnum(c) || c == '-' || c == '.' || c == '_')) plain = false;
    }
    if (plain) return std::string(name);
    // Plain ids begin with a letter, these with "_"; "-" always leads two hex digits, so the form is
    // read back unambiguously.
    std::string out = "_";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c)) {
            out += ch;
        } else {
            out += '-';
            appendHex(out, c);
        }
    }
    return out;
}

KmlWriter::KmlWriter(const std::string& workPath) : out_(workPath, rt::TextFileWriter::Mode::Output) {}

KmlWriter::KmlWriter(std::string* sink) { out_.openBytes(*sink); }

// The reused buffer lets each line go out in one raw write with its CR LF.
void KmlWriter::line(std::string_view markup)
{
    buffer_.assign(markup);
    buffer_ += "\r\n";
    out_.writeRaw(buffer_);
}

// Only the text is escaped, so the indent and tag must already be valid markup.
void KmlWriter::textElement(std::string_view indent, std::string_view tag, std::string_view text)
{
    buffer_.assign(indent);
    buffer_ += '<';
    buffer_ += tag;
    buffer_ += '>';
    buffer_ += escapeXmlText(text);
    buffer_ += "</";
    buffer_ += tag;
    buffer_ += ">\r\n";
    out_.writeRaw(buffer_);
}

void KmlWriter::close() { out_.close(); }

std::optional<std::string> writeUtf8Kml(const std::string& workPath, const std::string& presetName, bool openAfter)
{
    platform::CommonDialog dialog;
    dialog.dialogTitle = "KML保存";
    dialog.filter = "KMLﾌｧｲﾙ (*.kml)|*.kml";
    dialog.filterIndex = 1;
    dialog.fileName = presetName;
    dialog.overwritePrompt = true;
    // neither the work file itself (copied onto itself, then deleted) nor a run's work file
    if (!showSaveOutsideWorkFiles(dialog, workPath)) {
        rt::removeIfPresentQuietly(workPath);
        return std::nullopt;
    }
    const std::string chosen = dialog.fileName;
    try {
        rt::replaceFileCopy(workPath, chosen);
    } catch (const rt::RuntimeError& e) {
        // The message is built from both paths before the work file is removed, then shown.
        const DriverMessage failed = copyFailedMessage(e, workPath, chosen, core::workFolder);
        rt::removeIfPresentQuietly(workPath);
        showMessage(failed);
        return std::nullopt;
    }
    rt::removeIfPresentQuietly(workPath);
    // A failed opening is reported, but the chosen path is still returned because the file is
    // saved.
    if (openAfter && !platform::openFile(chosen)) core::showOpenFailed(chosen);
    return chosen;
}

std::string mainKmlPresetName(std::string_view parPath)
{
    std::string name = core::extractFileName(parPath);
    // Every case-exact ".par" is removed, so "site.par" gives "site" and "x.PAR" stays as it is.
    for (size_t at = name.find(".par"); at != std::string::npos; at = name.find(".par", at)) name.erase(at, 4);
    return name;
}

std::optional<std::string> deliverMainKml()
{
    // After a stopped run nothing is delivered and kml.txt stays in the work folder.
    if (core::runStopped) return std::nullopt;
    return writeUtf8Kml(core::workFilePath("kml.txt"), mainKmlPresetName(core::parPath), false);
}

}  // namespace batch
