// The tools library holds the tools' computations, readers and writers, which need no window. This file
// keeps the library whole while a tool has no such file yet.
namespace tools {
void toolsLibraryAnchor() {}
}  // namespace tools
