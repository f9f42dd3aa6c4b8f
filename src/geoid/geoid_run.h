// The stand-in geoid program as a routine: tolv-geoid INPUT OUTPUT MODEL.
//
// The three paths are taken relative to the working folder or absolute. Every input line (CR LF or LF;
// a last line without line end counts) gives exactly one output line, in order: the line's bytes and its
// geoid height column (appendGeoidLine), ended by CR LF. No options and never a prompt.
#pragma once

#include <string>
#include <vector>

namespace geoid {

// Runs the program; 0 on success, otherwise a non-zero code with the reason in `why` (one line):
// 2 a wrong argument count, 3 an unreadable or malformed model, 4 an unreadable input, 5 an output that
// cannot be written.
int runGeoid(const std::vector<std::string>& arguments, std::string& why);

}  // namespace geoid
