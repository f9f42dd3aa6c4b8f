// The tools library holds the tools' computations, readers and writers, which need no window. The tools
// library test calls this to show that the library links with the core alone, without Qt.
namespace tools {
void toolsLibraryAnchor() {}
}  // namespace tools
