// Table-file bytes -> the converter's point table -> PointKml (every row marked). The document must be
// well-formed XML whatever the rows hold: QXmlStreamReader reads it, and any error aborts, so that the
// fuzzer hunts escaping holes as well as crashes. The bytes are read and the document written in memory,
// by the same reader and writer that the files go through.
#include "batch/kml_writer.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "tools/simakml/point_kml.h"
#include "tools/simakml/point_table.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rt::TextFileReader in;
    in.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    simakml::PointTable t;
    try {
        t.load(in);
    } catch (const rt::RuntimeError&) {
        return 0;
    }
    t.markAll();
    const simakml::PointKmlOptions options{"http://icons.example/a&b<c>/", "p\"<&]]>", "", size % 2 == 0};
    std::string document;
    batch::KmlWriter out(&document);
    simakml::writePointKml(out, t.markedRows(), options);
    QXmlStreamReader xml(QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
        std::fprintf(stderr, "malformed PointKml: %s\n", xml.errorString().toStdString().c_str());
        std::abort();
    }
    return 0;
}
