/*
 * Runs one elevation correction over a SIMA or blank-separated text input. The Run class reads the
 * input line by line and corrects each point through correctElevationPoint. It writes the
 * corrected SIMA records to temp and one report line per point to temp2. Run reuses one row and
 * one output buffer for every point. For text input, the tool's zone and title records go to temp
 * before the points and "A99" goes after them. runElevationFile opens the three files and takes
 * the input kind from the path; runElevation runs on files already open and closes all three.
 */
#include "tools/height/elevation_run.h"

#include "batch/file_engine.h"
#include "batch/record_text.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"

#include <string_view>

namespace tools::height {

namespace {

// Number of fields the A01 split yields: the code reads the name from f[3] and X, Y and height
// from f[4] to f[6], and writes f[1] to f[3] back unchanged.
constexpr int simaRecordFields = 7;
// Number of fields in the text split: X, Y and height are read from f[1] to f[3] and the name from
// f[4], the rest of the line.
constexpr int textFields = 4;

// The lenient reading of an uncorrected record's X or Y: a number too large for a double reads 0.
double leadingOrZero(std::string_view text)
{
    try {
        return rt::leadingNumber(text);
    } catch (const rt::RuntimeError&) {
        // rt::leadingNumber raises a RuntimeError for such a value; catching it here still lets
        // the uncorrected row be built.
        return 0;
    }
}

// One pass over one input. row_ and out_ are overwritten for each point, so their storage is
// reused. result_ gathers the counts that run() returns.
class Run {
public:
    Run(rt::TextFileReader& input, rt::TextFileWriter& temp, rt::TextFileWriter& temp2, int zone,
        ElevationRunView& view)
        : input_(input), temp_(temp), temp2_(temp2), view_(view),
          zoneRecord_(elevationSimaZoneRecord(zone)), titleRecord_(elevationSimaTitleRecord())
    {
    }

    ElevationRunResult run(const std::vector<std::string>& reportHeader, bool simaInput)
    {
        result_.simaInput = simaInput;
        // SIMA input swaps in the tool's records wherever its own G00 and Z00 records stand, so
        // only text input gets them written first.
        if (!simaInput) temp_.writeRaw(zoneRecord_ + titleRecord_);
        // The report header goes to temp2 before any point row.
        for (const std::string& line : reportHeader) temp2_.writeLine(line);
        std::string line;
        while (input_.readLineRaw(line)) {
            if (simaInput) simaLine(line);
            else textLine(line);
            // rowsAdded_ stops growing once the list is full, so while it stands at 0, 5 or a
            // multiple of 200 the run yields after every line, even lines that add no row.
            if (rowsAdded_ == 5 || rowsAdded_ % 200 == 0) view_.yield();
        }
        // Only text input gets the closing "A99". A SIMA input's own closing record, if any, is
        // copied like any other unrecognised line.
        if (!simaInput) {
            temp_.writeRaw("A99");
            temp_.writeRaw(batch::recordEnd);
        }
        input_.close();
        temp_.close();
        temp2_.close();
        return result_;
    }

private:
    void simaLine(std::string_view line)
    {
        if (line.starts_with("A01")) {
            const core::Fields f = core::splitRecord(line, simaRecordFields);
            // a value wider than its field would be written cut, as another number: such a record is
            // left as it was, like one without a numeric height
            if (rt::isNumeric(f[4]) && rt::isNumeric(f[5]) && rt::isNumeric(f[6]) &&
                correctElevationPoint(f[3], rt::strictNumber(f[4]), rt::strictNumber(f[5]), rt::strictNumber(f[6]),
                                      row_)) {
                out_.assign(f[1]).append(1, ',').append(f[2]).append(1, ',').append(f[3]).append(1, ',');
                out_.append(row_.x).append(1, ',').append(row_.y).append(1, ',').append(row_.heightOut);
                out_.append(1, ',').append(batch::recordEnd);
                temp_.writeRaw(out_);
            } else {
                // no correction without a numeric height and position, or with a value that does not fit:
                // the record stays as it was
                uncorrectedElevationRow(f[3], leadingOrZero(f[4]), leadingOrZero(f[5]), f[6], row_);
                // The line goes to temp unchanged, but addRow below still sends the uncorrected
                // row to the report and the list.
                copy(line);
            }
            addRow();
        } else if (line.starts_with("G00")) {
            temp_.writeRaw(zoneRecord_);
        } else if (line.starts_with("Z00")) {
            temp_.writeRaw(titleRecord_);
        } else {
            copy(line);
        }
    }

    void textLine(std::string_view line)
    {
        // Blank and "#" lines return before the split and add no row and no count.
        if (line.empty() || line.front() == '#') return;
        const core::Fields f = core::splitFields(line, ' ', textFields);
        // An empty f[4] means the line has no name. A "(" in the height field skips the line
        // before the numeric tests.
        if (f[4].empty() || f[3].find('(') != std::string_view::npos) return;
        if (!rt::isNumeric(f[1]) || !rt::isNumeric(f[2]) || !rt::isNumeric(f[3])) return;
        // a line with a value wider than its field is skipped like one without a number there
        if (!correctElevationPoint(f[4], rt::strictNumber(f[1]), rt::strictNumber(f[2]), rt::strictNumber(f[3]), row_))
            return;
        // simaPoints_ counts only corrected points, so SIMA numbers run 1, 2, 3 with no gaps for
        // skipped lines. A point past core::maxSimaPoints still reaches the report and the list
        // through addRow, but it only adds to simaPointsLeftOut.
        ++simaPoints_;
        if (simaPoints_ <= core::maxSimaPoints) {
            out_.assign("A01,").append(std::to_string(simaPoints_)).append(1, ',');
            const std::string_view name(row_.name);
            // Trailing blanks are dropped before commaSafeName, and an all-blank name becomes
            // empty.
            const size_t last = name.find_last_not_of(' ');
            out_.append(core::commaSafeName(last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1)));
            out_.append(1, ',').append(row_.x).append(1, ',').append(row_.y).append(1, ',').append(row_.heightOut);
            out_.append(1, ',').append(batch::recordEnd);
            temp_.writeRaw(out_);
        } else {
            ++result_.simaPointsLeftOut;
        }
        addRow();
    }

    // Writes the line as read, then batch::recordEnd.
    void copy(std::string_view line)
    {
        temp_.writeRaw(line);
        temp_.writeRaw(batch::recordEnd);
    }

    // Every counted point reaches the report, and result_.points counts it. rowsAdded_ counts only
    // the rows the list took, and the yield test in run() reads that count.
    void addRow()
    {
        // appendReportLine appends, so the shared buffer is cleared first.
        out_.clear();
        row_.appendReportLine(out_);
        temp2_.writeRaw(out_);
        ++result_.points;
        if (view_.listCount() < elevationMaxListRows) {
            view_.appendRow(row_);
            ++rowsAdded_;
        }
    }

    rt::TextFileReader& input_;
    rt::TextFileWriter& temp_;
    rt::TextFileWriter& temp2_;
    ElevationRunView& view_;
    const std::string zoneRecord_;
    const std::string titleRecord_;
    // Filled by correctElevationPoint or uncorrectedElevationRow for the current point; read by
    // addRow.
    ElevationListRow row_;
    // The one line buffer for every write to temp and temp2.
    std::string out_;
    ElevationRunResult result_;
    int64_t rowsAdded_ = 0;
    int64_t simaPoints_ = 0;
};

}  // namespace

ElevationRunResult runElevationFile(const ElevationRunFiles& files, const std::vector<std::string>& reportHeader,
                                    int zone, ElevationRunView& view)
{
    rt::TextFileReader input(files.input, rt::FileOrigin::Outside);
    rt::TextFileWriter temp(files.temp, rt::TextFileWriter::Mode::Output);
    rt::TextFileWriter temp2(files.temp2, rt::TextFileWriter::Mode::Output);
    // The input kind comes from the path alone, through batch::inputKindOf, and never from the
    // file's content.
    return runElevation(input, batch::inputKindOf(files.input) == batch::InputKind::Sima, temp, temp2, reportHeader,
                        zone, view);
}

ElevationRunResult runElevation(rt::TextFileReader& input, bool simaInput, rt::TextFileWriter& temp,
                                rt::TextFileWriter& temp2, const std::vector<std::string>& reportHeader, int zone,
                                ElevationRunView& view)
{
    // Run lives only for this call and holds references to the caller's open files and view.
    Run run(input, temp, temp2, zone, view);
    return run.run(reportHeader, simaInput);
}

}  // namespace tools::height
