// SIMA bytes -> the converter's parcel pipeline -> ParcelKml. The document must be well-formed XML
// whatever the file holds: QXmlStreamReader reads it, and any error aborts. The bytes are read and the
// document written in memory, by the same reader and writer that the files go through.
#include "batch/kml_writer.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "tools/simakml/parcel_kml.h"

#include "xml_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rt::TextFileReader in;
    in.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    tools::simakml::KmlProjection projection;
    projection.keiset(static_cast<int>(size % 19));
    std::string document;
    batch::KmlWriter out(&document);
    try {
        tools::simakml::runParcelKml(in, projection, tools::simakml::parcelColour(static_cast<int>(size % 4)), "<&>", out);
    } catch (const rt::RuntimeError&) {
        return 0;
    }
    requireWellFormedXml(document, "ParcelKml");
    return 0;
}
