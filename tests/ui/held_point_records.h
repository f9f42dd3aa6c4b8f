// The point records a tool's file run cannot read (X or Y not a number), as a table for the chain and
// Hokkaido tools' runs and saves, and the SIMA save they expect: the save of the same file without them,
// with each record written back, byte for byte, before the point it stood before.
#pragma once

#include "runtime/sjis.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ui_test {

struct HeldRecord {
    const char* line;  // UTF-8
    size_t before;     // the index of the good point it stands before; the number of them: after the last
};

struct HeldRecordCase {
    const char* what;
    std::vector<HeldRecord> held;
};

inline const std::vector<HeldRecordCase>& heldRecordCases()
{
    static const std::vector<HeldRecordCase> cases = {
        {"X not a number, first", {{"A01,9,BAD,12x,200000,", 0}}},
        {"no Y field, between", {{"A01,10,SHORT", 1}}},
        {"empty Y, last", {{"A01,11,NOY,500000.000,,", 2}}},
        {"all three and a double-byte name",
         {{"A01,9,BAD,12x,200000,", 0}, {"A01,10,SHORT", 1}, {"A01,12,境界杭,abc,1,,", 1}, {"A01,11,NOY,500000.000,,", 2}}},
    };
    return cases;
}

// The point file: `head`, the good points with the held records among them, `tail`.
inline std::vector<std::string> linesWithHeld(const std::vector<std::string>& head, const std::vector<std::string>& points,
                                              const std::vector<std::string>& tail, const std::vector<HeldRecord>& held)
{
    std::vector<std::string> lines = head;
    for (size_t i = 0; i <= points.size(); ++i) {
        for (const HeldRecord& h : held)
            if (h.before == i) lines.push_back(h.line);
        if (i < points.size()) lines.push_back(points[i]);
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// `reference`, the SIMA save (CP932 bytes) of the good points alone, with the held records put back.
inline std::string simaWithHeld(const std::string& reference, const std::vector<HeldRecord>& held)
{
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < reference.size(); at = end + 2) {
        end = reference.find("\r\n", at);
        if (end == std::string::npos) end = reference.size();
        lines.push_back(reference.substr(at, end - at));
    }
    std::string out;
    size_t point = 0;
    for (const std::string& line : lines) {
        const bool isPoint = line.rfind("A01,", 0) == 0;
        if (isPoint || line == "A99,") {
            for (const HeldRecord& h : held)
                if (h.before == point) out += rt::utf8ToCp932(h.line) + "\r\n";
            if (isPoint) ++point;
            else point = static_cast<size_t>(-1);  // nothing twice
        }
        out += line + "\r\n";
    }
    return out;
}

}  // namespace ui_test
