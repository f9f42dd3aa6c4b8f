// The fuzz targets' check that a written document is well-formed XML: QXmlStreamReader reads it to the
// end, and any error aborts with the reader's own message. One reader serves every execution, so that its
// buffers are not made again each time.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <string>

inline void requireWellFormedXml(const std::string& document, const char* what)
{
    static QXmlStreamReader xml;
    xml.clear();
    xml.addData(QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    // fed piecemeal, the reader takes an unfinished document for a premature end: an error too
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) {
        std::fprintf(stderr, "malformed %s: %s\n", what, xml.errorString().toStdString().c_str());
        std::abort();
    }
}
