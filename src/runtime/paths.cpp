#include "runtime/paths.h"

namespace rt {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string s;
    s.reserve(folder.size() + name.size() + 1);
    s.append(folder);
    s += '/';
    s.append(name);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i > 1 && s[i - 1] == '/' && !out.empty() && out.back() == '/') continue;
        if (s[i] == '/' && i == 1 && s[0] == '/') {  // a leading "//" stays
            out += '/';
            continue;
        }
        out += s[i];
    }
    return out;
}

}  // namespace rt
