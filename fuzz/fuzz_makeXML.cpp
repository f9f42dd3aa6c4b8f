// Listing bytes -> AnalysisKml. The document must be well-formed XML whatever the rows hold:
// QXmlStreamReader reads it, and any error aborts. A row of too many fields or a number too large to
// read is a reported failure, not a crash.
#include "batch/kml_writer.h"
#include "batch/param_analysis.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = "/tmp/fuzz_makeXML_" + std::to_string(::getpid());
    const std::string listing = base + ".temp2";
    const std::string work = base + ".temp";
    {
        std::ofstream out(listing, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        rt::TextFileReader in(listing);
        batch::KmlWriter out(work);
        batch::writeAnalysisKml(in, out, size % 2 == 0 ? 9 : 13);
        out.close();
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::errSubscript && e.number() != rt::errOverflow) std::abort();
        return 0;
    }
    const std::string document = rt::readFileBytes(work);
    QXmlStreamReader xml(QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
        std::fprintf(stderr, "malformed AnalysisKml: %s\n", xml.errorString().toStdString().c_str());
        std::abort();
    }
    return 0;
}
