// A second instance of the program for the tests, as far as its work files go: it makes its session
// folder in the work folder it is given, with a run's work file in it, says the folder's path on a line of
// its output, and keeps it until its input ends; then it removes its work file, and the folder when
// nothing else is left in it, as the program's exit does.
#include "core/work_files.h"
#include "runtime/errors.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    try {
        const std::string work = core::workFilePath(argv[1], "temp");
        std::ofstream(work) << "the second instance's run\r\n";
        std::printf("%s\n", std::filesystem::path(work).parent_path().c_str());
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        core::removeSessionFolders();
        return 0;
    } catch (const rt::RuntimeError& e) {
        std::fprintf(stderr, "%d %s\n", e.number(), e.description().c_str());
        return 1;
    }
}
