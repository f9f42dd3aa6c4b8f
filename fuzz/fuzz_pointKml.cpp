// Table-file bytes -> the converter's point table -> PointKml (every row marked). The document must be
// well-formed XML whatever the rows hold: QXmlStreamReader reads it, and any error aborts, so that the
// fuzzer hunts escaping holes as well as crashes. The bytes are read and the document written in memory,
// by the same reader and writer that the files go through.
#include "batch/kml_writer.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "tools/simakml/point_kml.h"
#include "tools/simakml/point_table.h"

#include "xml_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rt::TextFileReader in;
    in.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    tools::simakml::PointTable t;
    try {
        t.load(in);
    } catch (const rt::RuntimeError&) {
        return 0;
    }
    t.markAll();
    const tools::simakml::PointKmlOptions options{"http://icons.example/a&b<c>/", "p\"<&]]>", "", size % 2 == 0};
    std::string document;
    batch::KmlWriter out(&document);
    tools::simakml::writePointKml(out, t.markedRows(), options);
    requireWellFormedXml(document, "PointKml");
    return 0;
}
