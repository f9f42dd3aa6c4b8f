/*
 * Builds SIMA records into a caller's string and reads point records back as views into the line.
 * Each append function adds whole records ending in recordEnd, so a file is the header, then one
 * appendSimaPoint per point, then appendSimaEnd. readSimaPoint checks the prefix, then splits by
 * position.
 */
#include "batch/sima.h"

#include "batch/record_text.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "runtime/sjis.h"

namespace batch {

void appendSimaHeader(std::string& out, const SimaHeader& header)
{
    out.append("Z00,/").append(core::appTitle).append(" DATA/,").append(recordEnd);
    // The program's UTF-8 texts are converted to CP932 here, while the fixed record text is
    // written as it stands.
    out.append("G00,03,").append(rt::utf8ToCp932(header.coordinateSystem)).append(recordEnd);
    out.append("Z00,/").append(rt::utf8ToCp932(header.dataTitle)).append("/,").append(recordEnd);
    out.append("A00,").append(recordEnd);
}

void appendSimaPoint(std::string& out, const SimaPoint& point)
{
    out.append(simaPointPrefix).append(1, ',').append(point.number).append(1, ',');
    // commaSafeName keeps a comma in the name from adding a field.
    out.append(core::commaSafeName(point.name)).append(1, ',');
    // X and Y are right-aligned to simaXyWidth to fill the fixed 16-byte fields.
    core::appendRightAligned(out, point.x, simaXyWidth);
    out.append(1, ',');
    core::appendRightAligned(out, point.y, simaXyWidth);
    out.append(1, ',').append(point.height).append(",").append(recordEnd);
}

void appendSimaEnd(std::string& out) { out.append(simaEndRecord).append(recordEnd); }

std::optional<SimaPoint> readSimaPoint(std::string_view line, std::string_view prefix, int fieldCount)
{
    if (!line.starts_with(prefix)) return std::nullopt;
    const core::Fields f = core::splitRecord(line, fieldCount);
    // X and Y lose their leading blanks so the right-aligned fields read as bare numbers. The
    // number, name and height stay as split.
    return SimaPoint{f[2], f[3], withoutLeadingBlanks(f[4]), withoutLeadingBlanks(f[5]), f[6]};
}

}  // namespace batch
