// Reading a printed PDF back with poppler's tools (pdftotext, pdfinfo): the tests that print for real
// skip themselves where the tools are not installed.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui_test {

// The standard output of one of poppler's tools run with the arguments.
inline QString popplerOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString pdfText(const QStringList& args) { return popplerOutput("pdftotext", args); }

inline bool popplerInstalled()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

// A word of `pdftotext -bbox`: its box in points from the top left corner of the page.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf)
{
    std::vector<PdfWord> out;
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    const QString bbox = pdfText({"-bbox", pdf, "-"});
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

}  // namespace ui_test
