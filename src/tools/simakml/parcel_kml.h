// ParcelKml: the parcels of a SIMA file as polygons. A parcel is a D00 record (its name in field 3)
// followed by B01 records (field 2 the boundary point's number); after an F00 record the B01 records are
// no boundary points until the next D00, and B01 records before the first D00 belong to no parcel. The
// points' X and Y come from the file's A01 records, looked up in one index of the file (the first A01 of
// a number wins).
//
// The run's steps work on records in memory: sima3 reads the parcels and keys (ParcelKeyList) together
// with the point index, sima4 finds each key's X and Y (ParcelXyList), sima5 converts them with the
// converter's own conversion into closed rings (ParcelRingList), kml3 writes the document work file. A
// parcel whose boundary points are not all found (or not all numeric), or that has fewer than three, is
// left out and named to the user; every ring that is written is closed by its first point.
#pragma once

#include "tools/simakml/kml_projection.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace batch {
class KmlWriter;
}
namespace rt {
class TextFileReader;
}

namespace tools::simakml {

// A parcel needs this many boundary points to be a polygon.
inline constexpr size_t minParcelPoints = 3;

struct ParcelKeys {
    std::string name;
    std::vector<std::string> keys;  // the boundary point numbers, in file order (the ring is closed later)
};
using ParcelKeyList = std::vector<ParcelKeys>;

struct SimaXy {
    std::string x;
    std::string y;
};
using SimaPointIndex = std::unordered_map<std::string, SimaXy>;

struct ParcelSource {
    ParcelKeyList parcels;
    SimaPointIndex points;
};

struct ParcelXy {
    std::string name;
    std::vector<SimaXy> xy;  // closed: the first point again at the end
};
using ParcelXyList = std::vector<ParcelXy>;

struct ParcelRing {
    std::string name;
    std::string coordinates;  // "lon,lat,0" per point, one blank between points
};
using ParcelRingList = std::vector<ParcelRing>;

// sima3 with the point index, in one pass over the file (read as a file from outside, so a UTF-8 file
// reads as its CP932 copy). Raises what the file raises.
ParcelSource sima3(const std::string& simaPath);
// The same over an open reader (a file or bytes in memory).
ParcelSource sima3(rt::TextFileReader& in);
// sima4: the X and Y of every key; the parcels that cannot be drawn go to `leftOut` by name.
ParcelXyList sima4(const ParcelSource& source, std::vector<std::string>& leftOut);
// sima5: the rings; a parcel with a point that is not numeric goes to `leftOut`.
ParcelRingList sima5(const ParcelXyList& parcels, const KmlProjection& projection, std::vector<std::string>& leftOut);

// The line colour of the option (0 to 3): translucent blue, red, green, opaque yellow.
std::string_view parcelColour(int option);
// kml3: the document with the colour and the width as typed.
void kml3(const ParcelRingList& rings, std::string_view colour, std::string_view width, const std::string& workPath);
// The same through a writer of the caller's; the writer ends closed.
void kml3(const ParcelRingList& rings, std::string_view colour, std::string_view width, batch::KmlWriter& out);

// The four steps over one file into the work file. Returns the names of the parcels left out.
std::vector<std::string> runParcelKml(const std::string& simaPath, const KmlProjection& projection,
                                      std::string_view colour, std::string_view width, const std::string& workPath);
// The same steps from an open reader through a writer of the caller's.
std::vector<std::string> runParcelKml(rt::TextFileReader& in, const KmlProjection& projection,
                                      std::string_view colour, std::string_view width, batch::KmlWriter& out);

// "次の区画は境界点がそろわないため出力しません。" and the names (at most 20, then how many more).
std::string parcelsLeftOutMessage(const std::vector<std::string>& names);

}  // namespace tools::simakml
