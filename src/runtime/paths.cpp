#include "runtime/paths.h"

namespace rt {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string s;
    s.reserve(folder.size() + name.size() + 1);
    s.append(folder);
    if (s.empty() || s.back() != '/') s += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    s.append(name);
    // collapse doubled separators, except a leading "//" that names a network share
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && out.size() > 1 && out.back() == '/') continue;
        if (s[i] == '/' && out.size() == 1 && out[0] == '/' && i == 1 && folder.size() > 2) {
            out += '/';
            continue;
        }
        if (s[i] == '/' && out.size() == 1 && out[0] == '/') continue;
        out += s[i];
    }
    return out;
}

}  // namespace rt
