/*
 * Splits, names, checks, builds and stores extraction-pattern records, which are one-line texts of
 * twelve blank-separated fields. parsePatternRecord and patternName both find fields at the first
 * eleven blanks, so a name may hold blanks but earlier fields may not. makePatternRecord keeps
 * that rule by stripping blanks from every field it writes. readStoreLines and writePatternStore
 * load and replace the store file whole, the latter through a temporary file beside it.
 */
#include "mainwindow/data/pattern_record.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace mainwindow {

namespace {
constexpr int patternBlanks = 11;

// The positions of the first `count` blanks, each searched from just after the one before.
std::vector<size_t> blanks(std::string_view record, int count)
{
    std::vector<size_t> found;
    size_t from = 0;
    while (static_cast<int>(found.size()) < count) {
        const size_t at = record.find(' ', from);
        // A record with fewer blanks ends the search early; callers tell a short record by the
        // count returned.
        if (at == std::string_view::npos) break;
        found.push_back(at);
        from = at + 1;
    }
    return found;
}

// On a value that does not read, or lies outside 0..2 once rounded, this clears ok and gives -1
// for the caller to replace. It only ever clears ok, so the caller must set ok before each call.
int smallCode(std::string_view field, bool& ok)
{
    const auto value = rt::tryStrictNumber(field);
    if (!value) {
        ok = false;
        return -1;
    }
    const double whole = rt::roundHalfEven(*value);
    if (whole < 0 || whole > 2) {
        ok = false;
        return -1;
    }
    return static_cast<int>(whole);
}
}  // namespace

PatternFields parsePatternRecord(std::string_view record)
{
    PatternFields p;
    const std::vector<size_t> at = blanks(record, patternBlanks);
    p.wellFormed = at.size() == patternBlanks;
    // field k (1..11) lies between blank k-1 and blank k; after the last blank found, the rest of the
    // line is one field and the fields after it are empty
    auto field = [&](size_t k) -> std::string_view {
        // Example: with only 3 blanks found, field 4 is everything after blank 3, and fields 5 to
        // 11 come back empty.
        if (k > at.size() + 1) return {};
        const size_t begin = k == 1 ? 0 : at[k - 2] + 1;
        if (k - 1 < at.size()) return record.substr(begin, at[k - 1] - begin);
        return record.substr(begin);
    };

    bool ok = true;
    const int delimiter = smallCode(field(1), ok);
    p.delimiter = ok ? delimiter : 0;
    p.wellFormed = p.wellFormed && ok;
    for (size_t i = 0; i < 4; ++i) p.columns[i] = std::string(field(i + 2));
    // Reset because smallCode never sets ok back; without this, a bad delimiter would also make
    // the class read as none.
    ok = true;
    const int leadClass = smallCode(field(6), ok);
    p.leadCharClass = ok ? leadClass : 2;
    p.wellFormed = p.wellFormed && ok;
    for (size_t i = 0; i < 5; ++i) {
        std::string text(field(i + 7));
        p.exclude[i] = text == "*" ? std::string() : text;
    }
    return p;
}

std::string patternName(std::string_view record)
{
    const std::vector<size_t> at = blanks(record, patternBlanks);
    if (at.size() < patternBlanks) return std::string(record);
    return std::string(record.substr(at.back() + 1));
}

std::vector<std::string> readStoreLines(const std::string& path)
{
    std::vector<std::string> lines;
    rt::TextFileReader reader(path);
    std::string line;
    while (reader.readLine(line)) lines.push_back(line);
    return lines;
}

namespace {
constexpr std::string_view ideographicSpace = "\u3000";

// The text without blanks (ASCII and ideographic) and without any of `also`.
std::string withoutBlanks(std::string_view text, std::string_view also = {})
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // The ideographic space is matched as its whole multi-byte sequence before single bytes
        // are tested, so its bytes are never compared one by one with `also`.
        if (text.substr(i).starts_with(ideographicSpace)) {
            i += ideographicSpace.size();
            continue;
        }
        const char c = text[i++];
        if (c != ' ' && also.find(c) == std::string_view::npos) out += c;
    }
    return out;
}
}  // namespace

double patternBoxNumber(std::string_view text)
{
    try {
        return rt::leadingNumber(text);
    } catch (const rt::RuntimeError&) {
        return std::nan("");
    }
}

int firstBadColumn(const std::array<std::string, 3>& columns)
{
    constexpr double lowest = 1, highest = 20;
    double value[3];
    for (size_t i = 0; i < 3; ++i) {
        value[i] = patternBoxNumber(columns[i]);
        // The negated test also rejects the NaN of an unreadable box, since NaN fails every
        // comparison.
        if (!(value[i] >= lowest && value[i] <= highest)) return static_cast<int>(i);
    }
    // Example: name 3, X 3, Y 2 returns 1 (the X box); name 3, X 1, Y 3 returns 2 (the Y box).
    if (value[1] == value[0]) return 1;
    if (value[2] == value[0] || value[2] == value[1]) return 2;
    return -1;
}

std::string makePatternRecord(const PatternFields& p, std::string_view name)
{
    std::string record = std::to_string(p.delimiter);
    for (const std::string& column : p.columns) record += " " + withoutBlanks(column);
    record += " " + std::to_string(p.leadCharClass);
    for (const std::string& exclusion : p.exclude) {
        const std::string e = withoutBlanks(exclusion);
        // parsePatternRecord turns this "*" back into an empty exclusion.
        record += " " + (e.empty() ? std::string("*") : e);
    }
    return record + " " + withoutBlanks(name, "*");
}

void writePatternStore(const std::string& path, const std::vector<std::string>& records)
{
    if (records.empty()) {
        rt::removeIfPresent(path);
        return;
    }
    const std::string temporary = path + ".tmp";
    try {
        rt::TextFileWriter writer(temporary, rt::TextFileWriter::Mode::Output);
        for (const std::string& record : records) writer.writeLine(record);
        writer.close();
        // The rename is reached only after close, so the store is replaced only by a complete
        // file. A failed rename raises the file error for errno.
        if (std::rename(temporary.c_str(), path.c_str()) != 0) rt::raiseFileError(errno, false);
    } catch (...) {
        // Any failure, the rename's included, removes the temporary file before the error goes on,
        // leaving the old store as it was.
        rt::removeIfPresentQuietly(temporary);
        throw;
    }
}

}  // namespace mainwindow
