/*
 * Collects the result block lines in the order of the writer calls. These are titles wrapped in
 * 【】, point lines with a 16-byte name field and X and Y in the input or output mask, free lines
 * and closing rules. The static helpers format lengths and angle fields.
 */
#include "tools/cogo/result_block.h"

#include "core/angles.h"
#include "runtime/format.h"

namespace tools::cogo {

std::string_view digitsMask(int index)
{
    static constexpr std::string_view masks[] = {"0.00", "0.000", "0.0000", "0.00000000"};
    // An index outside 0 to 3 falls back to index 1, "0.000".
    return masks[index >= 0 && index <= 3 ? index : 1];
}

void ResultBlockWriter::title(std::string_view name) { lines_.push_back("【" + std::string(name) + "】"); }

void ResultBlockWriter::point(std::string_view label, std::string_view name, double x, double y,
                              std::string_view mask)
{
    std::string text(label);
    text += nameField(name);
    text += ") X = ";
    text += rt::formatNumber(x, mask);
    text += " Y = ";
    text += rt::formatNumber(y, mask);
    lines_.push_back(std::move(text));
}

void ResultBlockWriter::inputPoint(std::string_view label, std::string_view name, double x, double y)
{
    point(label, name, x, y, inputMask_);
}

void ResultBlockWriter::computedPoint(std::string_view label, std::string_view name, double x, double y)
{
    point(label, name, x, y, outputMask_);
}

void ResultBlockWriter::line(std::string text) { lines_.push_back(std::move(text)); }

void ResultBlockWriter::rule() { lines_.push_back(" " + std::string(68, '-')); }

std::string ResultBlockWriter::length(double value) { return rt::formatNumber(value, "0.000"); }

std::string ResultBlockWriter::angleField(std::string_view text, size_t width)
{
    // A longer text keeps its leftmost characters. A shorter one is right-aligned: an 8-character
    // angle in a width of 13 gets 5 leading blanks.
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string ResultBlockWriter::nameField(std::string_view name)
{
    // Fits the name to the same 16 bytes as a registered row's name.
    return core::padToByteWidthAsTyped(name, 16);
}

}  // namespace tools::cogo
