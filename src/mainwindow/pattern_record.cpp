#include "mainwindow/pattern_record.h"

#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"

#include <cmath>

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
        if (at == std::string_view::npos) break;
        found.push_back(at);
        from = at + 1;
    }
    return found;
}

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

}  // namespace mainwindow
