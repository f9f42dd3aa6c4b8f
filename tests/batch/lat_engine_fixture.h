// Running the latitude/longitude engines on small files we write: a scratch folder, a context with the
// settings a test chooses, the written bytes cut into lines, and rows read back in the point list's
// layout.
#pragma once

#include "batch/batch_run.h"
#include "core/ellipsoid.h"
#include "core/point_list_row.h"
#include "point_file_fixture.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "support/stub_file_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace batch_test {

inline std::vector<std::string> splitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(pos, text.size()) << "every line ends with CR LF";
    return lines;
}

// A text repeated n times, and n blanks: the banners and blank runs of the typed header lines.
inline std::string rep(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The values of a row once its delimiters are blanks.
inline std::vector<std::string> rowValuesOf(std::string row, char delimiter, core::RowLayout layout)
{
    if (delimiter != ' ') std::replace(row.begin(), row.end(), delimiter, ' ');
    return core::rowValues(row, layout);
}

class LatEngineTest : public PointFileTest {
protected:
    core::BatchOptions options;
    batch::RunSettings settings;
    testing_support::RecordingView view;
    testing_support::FakeClock clock;
    batch::RunResult result;

    LatEngineTest()
    {
        core::fillEllipsoids();  // as the program does at start
        settings.versionMajor = 4;
        settings.versionMinor = 7;
        settings.versionRevision = 0;
        settings.parPath = "C:\\par\\TKY2JGD.par";
        settings.parVersion = "Ver.2.1.1";
    }

    batch::RunContext context(const std::string& input, rt::TextFileWriter* writer = nullptr)
    {
        batch::RunContext c;
        c.options = options;
        c.settings = settings;
        c.inputPath = input;
        c.output = writer;
        c.view = &view;
        c.clock = &clock;
        return c;
    }

    // Runs the engine over the CP932 bytes of an input file; the output's lines (CP932, without CR LF).
    std::vector<std::string> run(batch::FileEngine engine, const std::string& inputBytes,
                                 const std::string& inputName = "in.txt")
    {
        const std::string in = writeBytes(inputName, inputBytes);
        const std::string out = path("temp");
        rt::TextFileWriter writer(out, rt::TextFileWriter::Mode::Output);
        result = engine(context(in, &writer));
        EXPECT_FALSE(writer.isOpen());
        return splitCrLf(bytesOf(out));
    }
};

// An engine test with the grid empty before and after it (loadGrid writes and loads a synthetic .par) and
// batchMode set, as the driver runs the engines.
class GridEngineTest : public LatEngineTest {
protected:
    void SetUp() override
    {
        LatEngineTest::SetUp();
        core::fillEllipsoids();
        core::batchMode = 1;
        clearGrid();
    }
    void TearDown() override
    {
        clearGrid();
        core::batchMode = 0;
        LatEngineTest::TearDown();
    }
    static void clearGrid()
    {
        core::parCount = 0;
        core::rebuildParIndex();
    }
    void loadGrid(const testing_support::ParFileOptions& o)
    {
        const std::string file = path("grid.par");
        testing_support::writeFileBytes(file, testing_support::generateParFile(o).bytes);
        ASSERT_FALSE(core::loadParFile(file).empty());
    }
    // The rows after a header of `headerLines`.
    std::vector<std::string> rows(batch::FileEngine engine, const std::string& input, size_t headerLines)
    {
        std::vector<std::string> lines = run(engine, input);
        EXPECT_GE(lines.size(), headerLines);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(headerLines, lines.size())));
        return lines;
    }
    testing_support::ScriptedPlatform platform_;
};

}  // namespace batch_test
