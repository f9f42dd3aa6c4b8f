// Listing bytes -> AnalysisKml. The document must be well-formed XML whatever the rows hold:
// QXmlStreamReader reads it, and any error aborts. A row of too many fields or a number too large to
// read is a reported failure, not a crash.
#include "batch/kml_writer.h"
#include "batch/param_analysis.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"

#include "xml_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // the listing and the document are bytes in memory, read and written as their files would be
    static std::string document;
    document.clear();
    try {
        rt::TextFileReader in;
        in.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
        batch::KmlWriter out(&document);
        batch::writeAnalysisKml(in, out, size % 2 == 0 ? 9 : 13);
        out.close();
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::errSubscript && e.number() != rt::errOverflow) std::abort();
        return 0;
    }
    requireWellFormedXml(document, "AnalysisKml");
    return 0;
}
