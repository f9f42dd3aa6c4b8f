// Paths: folder, "/" and name, with a doubled separator collapsed to one (a leading "//" is kept).
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace rt
