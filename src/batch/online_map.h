// The online map's texts: the packed latitude and longitude that the map panel holds, and the page
// address built from a map record's parts and those two values.
//
// The address shown to the user and put on the clipboard is the record's parts and the two value texts
// joined as they are. The browser gets a URL built from the same parts with everything a browser would
// misread escaped: the record's parts keep their reserved characters and %-escapes (they are the URL the
// user wrote) but blanks, control and non-ASCII characters become UTF-8 %-escapes; the value texts are
// %-encoded except their unreserved characters, so that a mark such as "&" or "#" stays part of the value.
#pragma once

#include "core/batch_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace batch {

// A latitude or longitude text, read in the notation (core::AngleFormat) the main window shows it in, as
// the packed text of the panel's boxes: PackedDms the number with "0.00000"; DotDms the number * 10000
// with "0.00000"; DecimalDeg a sign ("+" or "-"), degrees "#0", minutes "00" and seconds "00.00000"
// with the 60-second carry (35.5 gives "+353000.00000"); DashedDms read part by part as the point files
// read it ("35-9-29" gives "350929.00000", a negative text keeps its sign). Numbers are read leniently
// (a text without a number is 0) and the conversion never fails, whatever the text: a number too large
// to read, or whose packed value is too large for a number (a DotDms beyond 1.8e304), is 0.
std::string toMapDdmmss(std::string_view text, int angleFormat);

// The panel's record boxes as the address reads them.
struct MapAddressParts {
    std::string urlHead;    // after "http://", before the first value
    std::string urlMiddle;  // between the two values
    std::string urlTail;    // after the second value
    std::string degreeMark;
    std::string minuteMark;
    std::string secondMark;
    std::string decimals;       // the decimals box, read as its leading number
    bool longitudeFirst = false;
    bool degreeNotation = false;  // decimal degrees instead of degrees-minutes-seconds
};

struct MapAddress {
    std::string latitudeText;   // the value texts as they stand in the address
    std::string longitudeText;
    std::string address;        // "http://" and the parts joined as they are (shown, copied)
    std::string url;            // the same with its parts escaped (handed to the browser)
};

// Builds the address from the boxes' texts mapB and mapL (packed ddmmss.sssss). Each value is read as
// its leading number and written with "0.00000", then cut into whole degrees (all but the last ten
// characters, sign included), minutes, whole seconds and five second decimals; the first n decimals
// are kept, cut and not rounded. In decimal degrees the value's degrees are written with
// "0.000000000000", and its whole degrees (with the sign), the degree mark and the first n of its
// decimals make the value text: seconds that round to 60 carry into the degrees (355959.999999 is 36°).
// No value when a packed text is shorter than ten characters (a value under 0°10′), when a number is
// too large to read, or when the decimals count is negative.
std::optional<MapAddress> buildMapAddress(const MapAddressParts& parts, std::string_view mapB,
                                          std::string_view mapL);

// A record's address part for the URL: blanks, control bytes, non-ASCII bytes, the characters no URL may
// hold ('"', '<', '>', '\', '^', '`', '{', '|', '}') and a "%" that begins no %-escape as "%HH"; every
// other character, the reserved ones included, as it is.
std::string escapeAddressPart(std::string_view part);

// ---- Which of the main window's two rows holds the point for the map
//
// The main window shows its current point in an upper row (the typed side: Tokyo datum, or before the
// deformation) and a lower row (JGD2000, or after); the inverse direction swaps the datums of the rows.
// A plane/geographic conversion has the upper row only.
enum class PointRow { None, Upper, Lower };

// The row a list row's hand-over takes for the map's datum: the plane/geographic conversion the upper
// row; the other kinds the row of the map's datum.
PointRow handOverRow(core::ConversionKind kind, bool inverse, bool japanDatumMap);

// The taking of the current point when the map is opened: the row whose datum the map expects, no row
// where the kind shows no result on another datum (the boxes keep what they hold), or a refusal:
// WorldOnly for a "世界測地系" map with a plane conversion on the Tokyo datum, JapanOnly for a "日本測地系"
// map with the crustal-deformation correction or a plane conversion on JGD2000.
enum class MapRefusal { None, WorldOnly, JapanOnly };
struct PointTaking {
    MapRefusal refusal = MapRefusal::None;
    PointRow row = PointRow::None;
};
PointTaking currentPointTaking(core::ConversionKind kind, core::PlaneDatum planeDatum, bool inverse, bool japanDatumMap);

// The notation (core::AngleFormat) a row's latitude and longitude are shown in: the lower row in the
// output notation; the upper row in the input notation, but a plane/geographic conversion's computed
// values (every route but BL in) in the output notation.
int rowNotation(PointRow row, core::ConversionKind kind, core::CoordinateRoute route, int inFormat, int outFormat);

}  // namespace batch
