// SIMA bytes -> the converter's parcel pipeline -> ParcelKml. The document must be well-formed XML
// whatever the file holds: QXmlStreamReader reads it, and any error aborts.
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "tools/simakml/parcel_kml.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = "/tmp/fuzz_parcelKml_" + std::to_string(::getpid());
    const std::string sima = base + ".sim";
    const std::string work = base + ".kml";
    {
        std::ofstream out(sima, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    simakml::KmlProjection projection;
    projection.keiset(static_cast<int>(size % 19));
    try {
        simakml::runParcelKml(sima, projection, simakml::parcelColour(static_cast<int>(size % 4)), "<&>", work);
    } catch (const rt::RuntimeError&) {
        return 0;
    }
    const std::string document = rt::readFileBytes(work);
    QXmlStreamReader xml(QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
        std::fprintf(stderr, "malformed ParcelKml: %s\n", xml.errorString().toStdString().c_str());
        std::abort();
    }
    return 0;
}
