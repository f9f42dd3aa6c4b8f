// Table-file bytes -> the converter's point table -> PointKml (every row marked). The document must be
// well-formed XML whatever the rows hold: QXmlStreamReader reads it, and any error aborts, so that the
// fuzzer hunts escaping holes as well as crashes.
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "tools/simakml/point_kml.h"
#include "tools/simakml/point_table.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = "/tmp/fuzz_pointKml_" + std::to_string(::getpid());
    const std::string table = base + ".txt";
    const std::string work = base + ".kml";
    {
        std::ofstream out(table, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    simakml::PointTable t;
    try {
        t.load(table);
    } catch (const rt::RuntimeError&) {
        return 0;
    }
    t.markAll();
    const simakml::PointKmlOptions options{"http://icons.example/a&b<c>/", "p\"<&]]>", "", size % 2 == 0};
    simakml::writePointKml(work, t.markedRows(), options);
    const std::string document = rt::readFileBytes(work);
    QXmlStreamReader xml(QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
        std::fprintf(stderr, "malformed PointKml: %s\n", xml.errorString().toStdString().c_str());
        std::abort();
    }
    return 0;
}
