// The text of the parameter-file detail panel while no file is loaded. The panel leaves it as the first
// header line until the next load, so it also tells that line from a file's own.
#pragma once

namespace mainwindow {

inline constexpr const char* noParFileText = "パラメータファイルが読み込まれていません。";

}  // namespace mainwindow
