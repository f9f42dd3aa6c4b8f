/*
 * Writes APA lines into a caller's string and reads point lines back: appendBody lays down the
 * body that full and bare point lines share and returns where it began, so that appendApaPoint
 * computes the check character over exactly that body before it closes the line; the header and
 * end lines are fixed text plus the version numbers.
 */
#include "batch/apa.h"

#include "batch/record_text.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "platform/version.h"

namespace batch {

namespace {

// Appends the body of a point line; returns where it starts in `out`.
size_t appendBody(std::string& out, const ApaPoint& point)
{
    // Taken before anything is appended, so the body can be viewed from here to the end of `out`,
    // whatever `out` already held.
    const size_t start = out.size();
    out.append(apaPointPrefix).append(core::commaSafeName(point.name)).append(1, ',');
    out.append(point.x).append(1, ',').append(point.y).append(",,");
    return start;
}

}  // namespace

char apaCheckChar(std::string_view body)
{
    unsigned sum = 0;  // only the sum modulo 64 matters, so wrapping around is harmless
    // Each byte counts as unsigned (0 to 255), so CP932 bytes above 0x7F add their full value
    // rather than a negative one.
    for (const char c : body) sum += static_cast<unsigned char>(c);
    return static_cast<char>(sum % 64 + 32);
}

void appendApaHeader(std::string& out)
{
    out.append("A,02,").append(core::appTitle).append(",Ver.");
    out.append(std::to_string(platform::kVersionMajor)).append(1, '.');
    out.append(std::to_string(platform::kVersionMinor)).append(1, '.');
    out.append(std::to_string(platform::kVersionRevision)).append(1, ',').append(recordEnd);
}

void appendApaPoint(std::string& out, const ApaPoint& point)
{
    const size_t start = appendBody(out, point);
    const char check = apaCheckChar(std::string_view(out).substr(start));
    out.append(1, check).append(1, ',').append(recordEnd);
}

void appendApaBarePoint(std::string& out, const ApaPoint& point)
{
    appendBody(out, point);
    out.append(recordEnd);
}

void appendApaEnd(std::string& out) { out.append(apaEndLine).append(recordEnd); }

std::optional<ApaPoint> readApaPoint(std::string_view line, int fieldCount)
{
    if (!line.starts_with(apaPointPrefix)) return std::nullopt;
    const core::Fields f = core::splitRecord(line, fieldCount);
    return ApaPoint{f[2], withoutLeadingBlanks(f[3]), withoutLeadingBlanks(f[4])};
}

}  // namespace batch
