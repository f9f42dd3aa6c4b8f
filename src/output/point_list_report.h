// The point list written to a file: the report header and the rows of a text save (blank, comma or tab
// delimited), or a SIMA or APA coordinate file. The save ("保存(&E)") writes it to the file the user
// chooses, the hand-over ("転送(&L)") to the work file "temp.txt"; both build the same bytes here, the
// hand-over with seven header lines of its own (ReportForm::HandOver).
//
// Nothing is recomputed: every value is cut out of the list row as the list shows it. A row is the name
// in 16 Shift_JIS bytes and a blank, then the value tail of its layout (184, 68 or 92 single-byte
// characters: each value right-aligned in its width and followed by a blank), then the note "3par" of a
// point the datum change moved by the 3-parameter shift. The name field is the first 16 CP932 bytes of
// the row, blanks included; the values are cut from the end of the row (the "3par" mark taken off
// first), so a name of any width never shifts them. A row shorter than its layout gives short or empty
// fields.
//
// Header lines are built from the line builders of batch/listing.h and the approval texts of
// core/approval_notice.h; the column titles of each variant are tables here (pointListColumnTitles),
// which the printed headers reuse where their titles agree.
//
// The rows are UTF-8 (the list's texts); the output is CP932 bytes with CR LF, ready for writeRaw.
// Speed: a FullPair row costs a few hundred nanoseconds in every format (bench/bench_save.cpp).
#pragma once

#include "batch/batch_run.h"

#include "batch/listing.h"
#include "core/batch_options.h"
#include "core/point_list_row.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class ReplacingFileWriter;
}

namespace output {

// Which file the list goes to: the save's, or the hand-over's "temp.txt", whose header has its own
// FullPair Space titles, ShortPair rule, FullSingle banners, latitude-first titles and FullSingle rule.
enum class ReportForm { Save, HandOver };

// The report header above the rows of a text save. The variant follows the rows' layout: FullPair 16
// lines, ShortPair 15 (XyToXy) or 16 (BlToBl), FullSingle 13. Only the column titles depend on the
// delimiter.
// The settings printed (zone, notations, parameter file, version) are those of batch::RunSettings.
struct PointListHeader : batch::RunSettings {
    core::ConversionKind kind = core::ConversionKind::DatumChange;
    core::PlaneDatum planeDatum = core::PlaneDatum::Jgd2000;
    core::CoordinateRoute route = core::CoordinateRoute::XyToXyAndBl;
    bool inverse = false;  // chkInv
    core::SaveFormat format = core::SaveFormat::Space;

    // The header as it stands now: the options of the list, the core's zone, notations and parameter
    // file, the platform's version numbers.
    static PointListHeader current(const core::BatchOptions& options);

    // The layout of the rows the header stands above (FullPair for a kind without rows of its own).
    core::RowLayout layout() const;
    // The header lines, UTF-8, without line ends.
    std::vector<std::string> lines(ReportForm form) const;
};

// The column titles of a variant: the layout, the route (XY or latitude first) and the form. The
// FullPair titles of the save are also the printed wide titles; the ShortPair BlToBl titles the printed
// narrow BL titles.
std::span<const batch::ColumnTitle> pointListColumnTitles(core::RowLayout layout, core::CoordinateRoute route,
                                                          ReportForm form);

// One list row cut into its parts.
struct CutRow {
    std::string name;                     // the first 16 CP932 bytes of the row, blanks included
    bool threePar = false;                // the row ended with "3par" (pair kinds only)
    std::vector<std::string_view> fields; // the values by the layout, blanks included (views into the row)
};
// Cuts a row (UTF-8, as the list holds it). `fields` views the row, which must outlive the result.
void cutRow(std::string_view row, core::RowLayout layout, bool pairKind, CutRow& cut);

// Writes the list in the header's format and form: the header and the text rows, or the SIMA or APA
// file with the coordinates of `side` (ignored in PlaneGeographic, whose rows have one pair). The
// route BlToBl has no plane coordinates and always writes text.
class PointListWriter {
public:
    PointListWriter(PointListHeader header, core::SaveSide side, ReportForm form);

    // Appends CP932 bytes with CR LF.
    void appendHead(std::string& out) const;
    // Row `index` (from 0, the SIMA point number less one).
    void appendRow(std::string& out, std::string_view row, size_t index);
    void appendEnd(std::string& out) const;

    // The whole file: head, rows, end.
    void write(rt::ReplacingFileWriter& file, std::span<const std::string> rows);

private:
    PointListHeader header_;
    core::SaveSide side_;
    ReportForm form_;
    core::RowLayout layout_;
    core::SaveFormat format_;  // Space for SIMA or APA of the route BlToBl
    bool pairKind_;
    char delimiter_;
    int xField_ = 0;  // the SIMA/APA X and Y among the fields
    CutRow cut_;
    std::string name_;
    std::string xText_;
    std::string yText_;
};

}  // namespace output
