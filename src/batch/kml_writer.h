// KML documents of the program (the converter's point and parcel documents, the parameter analysis's
// picture): one writer that puts a document line by line into a work file, and the delivery that saves
// such a work file as the user's .kml file.
//
// The work file is UTF-8 without a byte-order mark, every line ended by CR LF; the delivery copies its
// bytes, so a character that Shift_JIS cannot hold (typed into the converter's table) reaches the user's
// file unchanged.
//
// Escaping, so that whatever a user typed gives a document every reader opens:
// - element text and attribute values: "&", "<", ">" (and '"', "'" in attributes) as entities;
// - an id that is not a plain XML name takes a safe form (safeXmlId), used alike in the element that
//   defines it and in every reference to it;
// - a file name part of a link address is percent-encoded (UTF-8 bytes);
// - text inside a CDATA section stays as typed (it is HTML the user wrote), but every "]]>" is split
//   across two sections so that it cannot end the section early;
// - a control character that XML does not admit (all below 0x20 but TAB, LF and CR) becomes U+FFFD.
#pragma once

#include "runtime/textfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace batch {

// The OGC KML 2.2 namespace, and the two the parcel document also declares.
inline constexpr std::string_view kmlNamespace = "http://www.opengis.net/kml/2.2";
inline constexpr std::string_view kmlExtNamespace = "http://www.google.com/kml/ext/2.2";
inline constexpr std::string_view atomNamespace = "http://www.w3.org/2005/Atom";
inline constexpr std::string_view kmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string escapeXmlText(std::string_view text);
std::string escapeXmlAttribute(std::string_view text);
// The text with every "]]>" split, for the inside of a CDATA section.
std::string cdataSafe(std::string_view text);
// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%HH".
std::string percentEncode(std::string_view utf8);
// An id as it is written: a name of ASCII letters, digits, "-", "." and "_" that begins with a letter
// stays as it is; any other text becomes "_" followed by its letters and digits, every other byte as
// "-HH". Two different texts never give the same id.
std::string safeXmlId(std::string_view name);

// Writes a document's lines into its work file (created or emptied). Lines are markup as given; the
// callers build their text parts through the escaping functions above.
class KmlWriter {
public:
    explicit KmlWriter(const std::string& workPath);
    // The document appended to *sink (kept by the caller) instead of a work file.
    explicit KmlWriter(std::string* sink);

    void line(std::string_view markup);
    // indent, "<tag>", the escaped text, "</tag>".
    void textElement(std::string_view indent, std::string_view tag, std::string_view text);
    // Flushes and closes the work file; raises 61 on a full disk.
    void close();

private:
    rt::TextFileWriter out_;
    std::string buffer_;
};

// The delivery of a closed work file (writeUtf8Kml): the save dialog "KML保存" (filter "KMLﾌｧｲﾙ (*.kml)",
// the preset name, the overwrite question), then the work file's bytes copied over the chosen file by the
// replacing copy, then, when `openAfter` is set, the saved file opened with the desktop's program for it.
// The work file is deleted in every case. Returns the chosen path when the file was saved, nothing after
// a cancel (silent) or a failure (reported by copyFailedMessage). A failed opening is reported
// with the open-failed message; the file stays saved.
std::optional<std::string> writeUtf8Kml(const std::string& workPath, const std::string& presetName, bool openAfter);

// The main window's member (frmMain.utf8), for the parameter analysis: after a stopped run (runStopped)
// nothing, the work file stays; otherwise "kml.txt" of the work folder delivered with the parameter
// file's name preset (every ".par" removed, exact case) and nothing opened: the caller opens the result
// when its own box is ticked.
std::optional<std::string> deliverMainKml();
// That preset: the file name of the path with every ".par" removed.
std::string mainKmlPresetName(std::string_view parPath);

}  // namespace batch
