// The conversion options of a run, as the main window's controls hold them at the moment a conversion
// starts: the kind and direction of the conversion, the route from input to output coordinates, the
// datum-change method, the save format and side, and the extraction pattern by which text input files
// are read (delimiter, columns, first line, excluded first characters) with the naming of the points.
//
// The window fills a BatchOptions from its controls on every call (frmMain::batchOptions()); nothing
// keeps a copy between runs. The numbers of the enumerators are the indexes of the controls in their
// arrays, or the values stored in the settings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// optWork indexes 0, 1, 2 and 5; indexes 3 and 4 of the same array are the PlaneDatum.
enum class ConversionKind : int16_t {
    DatumChange = 0,        // "測地系の変換"
    CrustalCorrection = 1,  // "地殻変動の補正"
    PlaneGeographic = 2,    // "平面直角座標 ⇔ 緯度・経度 変換"
    FormatConversion = 5,   // "ﾌｫｰﾏｯﾄ変換"
};

// The datum of a plane/geographic conversion: optWork indexes 3 and 4.
enum class PlaneDatum : int16_t {
    Jgd2000 = 3,  // "世界測地系", GRS-80 (EllipsoidNo 2)
    Tokyo = 4,    // "日本測地系", Bessel (EllipsoidNo 1)
};

enum class CoordinateRoute : int16_t {
    XyToXyAndBl,  // optXy: X, Y in; X, Y, latitude, longitude out ("XY -> BL" in PlaneGeographic)
    XyToXy,       // optXy2 "XY -> XY"
    BlToBlAndXy,  // optBl "BL -> BLXY" ("BL -> XY" in PlaneGeographic)
    BlToBl,       // optBl2 "BL -> BL"
};

enum class DatumMethod : int16_t {
    RegionalThen3Par,  // optR3, stored "R3": the grid, the 3-parameter shift where the grid has no value
    RegionalOnly,      // optR, stored "R": the grid only
    All3Par,           // opt3, stored "3": every point by the 3-parameter shift
};

enum class SaveFormat : int16_t { Space = 0, Comma = 1, Tab = 2, Sima = 3, Apa = 4 };

// Whose coordinates go into SIMA and APA output of a datum change or crustal-deformation correction:
// Option1 indexes 5 and 6.
enum class SaveSide : int16_t { InputSide = 5, OutputSide = 6 };

// The data of a format conversion: Option7 indexes 0 and 1.
enum class FormatDataKind : int16_t { Xy = 0, Bl = 1 };

// The field separator of text input files: Option6 indexes 0 to 2.
enum class Delimiter : int16_t { Space = 0, Comma = 1, Tab = 2 };

// Lines skipped by the class of their first character (Check9).
enum class LeadCharClass : int16_t {
    FullWidth = 0,  // a double-byte first character
    HalfWidth = 1,  // a single-byte first character
    None = 2,
};

struct BatchOptions {
    ConversionKind conversionKind = ConversionKind::DatumChange;
    PlaneDatum planeDatum = PlaneDatum::Jgd2000;
    CoordinateRoute route = CoordinateRoute::XyToXyAndBl;
    bool inverse = false;  // chkInv: JGD2000 -> Tokyo, or after -> before the deformation
    DatumMethod datumMethod = DatumMethod::RegionalThen3Par;
    SaveFormat saveFormat = SaveFormat::Space;
    SaveSide saveSide = SaveSide::OutputSide;
    FormatDataKind formatDataKind = FormatDataKind::Xy;

    // Extraction pattern. The columns are the numbers their boxes begin with, rounded to whole numbers;
    // the first line is the number its box begins with, unrounded (line 3 is read from a start row of
    // 2.5 on). A box without a number gives 0.
    Delimiter delimiter = Delimiter::Space;
    int32_t nameColumn = 3;
    int32_t xbColumn = 1;  // X or latitude
    int32_t ylColumn = 2;  // Y or longitude
    double startRow = 1;
    LeadCharClass leadCharClass = LeadCharClass::None;
    std::array<std::string, 5> excludeChars{"#", "", "", "", ""};  // one character each; empty = none

    // Point naming.
    bool serialNumbering = false;  // Check2 "連番"
    // Text7(4) "開始番号": the number its text begins with, as it stands ("1.5" names 1.5, 2.5, 3.5 …; a
    // box without a number starts at 0).
    double startNumber = 1;
    std::string namePrefix;        // Text4(0) "先頭"
    std::string nameSuffix;        // Text4(1) "末尾"
};

// The settings text of a datum method ("R3", "R", "3") and back; no value for any other text.
inline const char* datumMethodKey(DatumMethod method)
{
    switch (method) {
    case DatumMethod::RegionalOnly: return "R";
    case DatumMethod::All3Par: return "3";
    case DatumMethod::RegionalThen3Par: break;
    }
    return "R3";
}

inline std::optional<DatumMethod> datumMethodFromKey(std::string_view key)
{
    if (key == "R3") return DatumMethod::RegionalThen3Par;
    if (key == "R") return DatumMethod::RegionalOnly;
    if (key == "3") return DatumMethod::All3Par;
    return std::nullopt;
}

// The ellipsoid of a plane/geographic conversion: 2 (GRS-80) for JGD2000, 1 (Bessel) for Tokyo.
inline int planeDatumEllipsoid(PlaneDatum datum) { return datum == PlaneDatum::Tokyo ? 1 : 2; }

// The separator character of an input delimiter.
inline char delimiterChar(Delimiter delimiter)
{
    switch (delimiter) {
    case Delimiter::Comma: return ',';
    case Delimiter::Tab: return '\t';
    case Delimiter::Space: break;
    }
    return ' ';
}

}  // namespace core
