// Finding a parcel by its lot number: what is taken, and every way a parcel can be incomplete.
#include "tools/area/parcel_lookup.h"

#include "core/text_fields.h"
#include "runtime/readers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace tools::area;

// Turns the found points into their output rows, so the tests compare the "G,name,X,Y," text that
// a caller would write.
std::vector<std::string> rows(const ParcelLookup& r)
{
    std::vector<std::string> out;
    for (const auto& p : r.points) out.push_back(boundaryPointRow(p));
    return out;
}

// A point block shared by most cases: a header, five A01 points and the A99 end. Each case appends
// its parcel lines after it.
const std::vector<std::string> points = {
    "G00,01,テスト,", "A00,",
    "A01,1,K-1,100.000,200.000,0.0,",
    "A01,2, K-2 , 110.5 ,200.25,,",  // blanks kept in X and Y, trimmed from the name
    "A01,3,K-3,105,210,",
    "A01,4,K-1,999,999,",           // a second K-1: the first one counts
    "A01,5,境界点あ,1,2,",
    "A99,",
};

// Returns the shared points followed by the given parcel lines; the shared vector is copied and
// never changed.
std::vector<std::string> with(std::vector<std::string> tail)
{
    std::vector<std::string> lines = points;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

TEST(LookupParcel, FindsTheFirstParcelOfTheLotAndItsPoints)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string lot;
        std::vector<std::string> rows;
    };
    // In "lot field trimmed", the lot "  12-3 " matches "12-3", and "  K-3" and "K-1  " find their
    // A01 points, with the B01 order kept. In "first of two parcels", lot 7 occurs twice and only
    // the first block counts, so K-2 never appears.
    const Case cases[] = {
        {"plain", with({"D00,1,12-3,", "B01,1,K-1,", "B01,2,K-2,", "B01,3,K-3,", "D99,"}), "12-3",
         {"G,K-1,100.000,200.000,", "G,K-2, 110.5 ,200.25,", "G,K-3,105,210,"}},
        {"lot field trimmed, names trimmed",
         with({"D00,1,  12-3 ,", "B01,1,  K-3,", "B01,2,K-1  ,", "D99,"}), "12-3",
         {"G,K-3,105,210,", "G,K-1,100.000,200.000,"}},
        {"first of two parcels with the lot", with({"D00,1,7,", "B01,1,K-1,", "B01,3,K-3,", "D99,", "D00,2,7,",
                                                     "B01,2,K-2,", "B01,3,K-3,", "D99,"}),
         "7", {"G,K-1,100.000,200.000,", "G,K-3,105,210,"}},
        {"the second parcel", with({"D00,1,7,", "B01,1,K-1,", "B01,3,K-3,", "D99,", "D00,2,8,", "B01,2,K-2,",
                                    "B01,3,K-3,", "D99,"}),
         "8", {"G,K-2, 110.5 ,200.25,", "G,K-3,105,210,"}},
        {"other records in the block are passed over",
         with({"D00,1,9,", "Z00,comment,", "B01,1,K-1,", "C01,x,y,", "B01,3,K-3,", "D99,"}), "9",
         {"G,K-1,100.000,200.000,", "G,K-3,105,210,"}},
        {"a point twice, double-byte names", with({"D00,1,地番１,", "B01,5,境界点あ,", "B01,1,K-1,", "B01,5,境界点あ,", "D99,"}),
         "地番１", {"G,境界点あ,1,2,", "G,K-1,100.000,200.000,", "G,境界点あ,1,2,"}},
        {"points after the parcel", {"D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,", "A01,1,P,1,2,", "A01,2,Q,3,4,"}, "5",
         {"G,P,1,2,", "G,Q,3,4,"}},
        {"an unreadable A01 after the one sought", {"A01,1,P,1,2,", "A01,2,Q,3,4,", "A01,x", "D00,1,5,", "B01,1,P,",
                                                    "B01,2,Q,", "D99,"},
         "5", {"G,P,1,2,", "G,Q,3,4,"}},
    };
    // A successful lookup has an empty error and gives one row for each B01 line, in order and
    // with repeats kept.
    for (const auto& c : cases) {
        const ParcelLookup r = lookupParcel(c.lines, c.lot);
        EXPECT_EQ(r.error, "") << c.what;
        EXPECT_EQ(rows(r), c.rows) << c.what;
    }
}

TEST(LookupParcel, IncompleteParcelsGiveAMessageAndNoPoints)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string lot;
        std::string message;
    };
    const Case cases[] = {
        {"no lines", {}, "1", "地番「1」の区画が見つかりません。"},
        {"no such lot", with({"D00,1,12-3,", "B01,1,K-1,", "B01,3,K-3,", "D99,"}), "12-4",
         "地番「12-4」の区画が見つかりません。"},
        {"the lot typed with a blank", with({"D00,1,12-3,", "B01,1,K-1,", "B01,3,K-3,", "D99,"}), "12-3 ",
         "地番「12-3 」の区画が見つかりません。"},
        {"full-width and half-width differ", with({"D00,1,12-3,", "B01,1,K-1,", "B01,3,K-3,", "D99,"}), "１２-3",
         "地番「１２-3」の区画が見つかりません。"},
        {"the next parcel before D99", with({"D00,1,7,", "B01,1,K-1,", "B01,3,K-3,", "D00,2,8,", "B01,2,K-2,", "D99,"}),
         "7", "地番「7」の区画に終了レコード(D99)がありません。"},
        {"the end before D99", with({"D00,1,7,", "B01,1,K-1,", "B01,3,K-3,"}), "7",
         "地番「7」の区画に終了レコード(D99)がありません。"},
        {"no boundary point", with({"D00,1,7,", "D99,"}), "7", "地番「7」の区画の境界点が2点未満です。"},
        {"one boundary point", with({"D00,1,7,", "B01,1,K-1,", "Z00,x,", "D99,"}), "7",
         "地番「7」の区画の境界点が2点未満です。"},
        {"a point without A01", with({"D00,1,7,", "B01,1,K-1,", "B01,9,K-9,", "D99,"}), "7",
         "境界点「K-9」の座標(A01)がありません。"},
        {"X no number", {"A01,1,P,abc,2,", "A01,2,Q,3,4,", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"}, "5",
         "境界点「P」の座標が数値ではありません。"},
        {"Y empty", {"A01,1,P,1,2,", "A01,2,Q,3,,", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"}, "5",
         "境界点「Q」の座標が数値ではありません。"},
        {"beyond a double", {"A01,1,P,1e400,2,", "A01,2,Q,3,4,", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"}, "5",
         "境界点「P」の座標が数値ではありません。"},
        {"a number and more", {"A01,1,P,12abc,2,", "A01,2,Q,3,4,", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"}, "5",
         "境界点「P」の座標が数値ではありません。"},
        {"a parcel start without its lot field", {"D00,1", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"}, "5",
         "SIMAファイルの1行目の形式が正しくありません。"},
        {"a boundary line without its name field", {"A01,1,P,1,2,", "D00,1,5,", "B01,1,P,", "B01,2", "D99,"}, "5",
         "SIMAファイルの4行目の形式が正しくありません。"},
        {"the point's Y not closed", {"A01,1,P,1,2,", "A01,2,Q,3,4", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"},
         "5", "SIMAファイルの2行目の形式が正しくありません。"},
        {"an unreadable A01 before the one sought",
         {"A01,1,P,1,2,", "A01", "A01,2,Q,3,4,", "D00,1,5,", "B01,1,P,", "B01,2,Q,", "D99,"}, "5",
         "SIMAファイルの2行目の形式が正しくありません。"},
    };
    // Every failure gives an empty point list, so a caller never gets a partial parcel together
    // with its error.
    for (const auto& c : cases) {
        const ParcelLookup r = lookupParcel(c.lines, c.lot);
        EXPECT_EQ(r.error, c.message) << c.what;
        EXPECT_TRUE(r.points.empty()) << c.what;
    }
}

// The index answers what a scan of the lines from the first for every boundary point answers, also with
// names listed twice and point records whose name cannot be read.
TEST(LookupParcel, TheIndexAnswersAsTheLineByLineScan)
{
    // Reference model: for each B01 name it walks the lines from the first and looks only at A01
    // lines, comparing the trimmed name field. The first match wins and its X and Y text is copied
    // unchanged into the row. A malformed line or a non-numeric coordinate met before the match
    // ends the whole result with that single message, just as lookupParcel reports one error.
    auto scan = [](const std::vector<std::string>& lines, const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& name : names) {
            std::string row;
            for (size_t i = 0; i < lines.size() && row.empty(); ++i) {
                if (!lines[i].starts_with("A01")) continue;
                const auto f3 = core::nthCommaField(lines[i], 3);
                if (!f3) return std::vector<std::string>{malformedLineMessage(i + 1)};
                if (core::trimBlanks(*f3) != name) continue;
                const auto x = core::nthCommaField(lines[i], 4), y = core::nthCommaField(lines[i], 5);
                if (!x || !y) return std::vector<std::string>{malformedLineMessage(i + 1)};
                if (!rt::isNumeric(*x) || !rt::isNumeric(*y)) return std::vector<std::string>{pointNotNumericMessage(name)};
                row = "G," + name + "," + std::string(*x) + "," + std::string(*y) + ",";
            }
            if (row.empty()) return std::vector<std::string>{pointMissingMessage(name)};
            out.push_back(row);
        }
        return out;
    };
    // The fixed seed makes a failing trial reproduce with the same lines.
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<std::string> lines;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // Twelve names, each with a leading blank and sometimes a trailing one, so duplicate
            // names and trimming both come up often.
            const std::string name = " N" + std::to_string(random() % 12) + (random() % 2 ? " " : "");
            // One line in ten each has no name field, a name but no Y field, or a non-numeric X;
            // the rest are valid, with X equal to the index and a blank before Y.
            switch (random() % 10) {
            case 0: lines.push_back("A01," + std::to_string(i)); break;
            case 1: lines.push_back("A01,1," + name + ",5"); break;
            case 2: lines.push_back("A01,1," + name + ",x,1,"); break;
            default:
                lines.push_back("A01," + std::to_string(i) + "," + name + "," + std::to_string(i) + ", " +
                                std::to_string(random() % 100) + ",");
            }
        }
        std::vector<std::string> names;
        lines.push_back("D00,1,L,");
        // Two to six B01 names drawn from N0 to N13; N12 and N13 never get an A01 line, so they
        // test the missing-point message.
        for (int k = 0; k < 2 + static_cast<int>(random() % 5); ++k) {
            names.push_back("N" + std::to_string(random() % 14));
            lines.push_back("B01,1," + names.back() + ",");
        }
        lines.push_back("D99,");
        const ParcelLookup r = lookupParcel(lines, "L");
        // The model's first error is compared with the lookup's error, and otherwise the rows are
        // compared.
        const std::vector<std::string> got = r.error.empty() ? rows(r) : std::vector<std::string>{r.error};
        EXPECT_EQ(got, scan(lines, names)) << "trial " << trial;
    }
}

}  // namespace
