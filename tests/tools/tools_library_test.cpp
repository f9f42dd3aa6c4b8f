// The tools library stands without Qt: this suite links it with the core alone.
#include <gtest/gtest.h>

#ifdef QT_VERSION
#error "the tools library is reached without Qt"
#endif

namespace tools {
void toolsLibraryAnchor();
}

TEST(ToolsLibrary, LinksWithoutQt) { tools::toolsLibraryAnchor(); }
