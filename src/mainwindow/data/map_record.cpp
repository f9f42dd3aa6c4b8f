/*
 * Holds the built-in online-map record: a function-local static built on the first call and
 * returned by reference to every caller.
 */
#include "mainwindow/data/map_record.h"

namespace mainwindow {

const std::array<std::string, mapRecordLines>& builtInMapRecord()
{
    static const std::array<std::string, mapRecordLines> record = {
        "ウォッちず", "NE", std::string(builtInMapHost) + "/watchizu.aspx?b=", "&l=", "", "", "", ".", "5",
        "世界測地系"};
    return record;
}

}  // namespace mainwindow
