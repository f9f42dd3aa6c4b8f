#include "core/grid.h"

#include "core/grid_view.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"

#include <cmath>

namespace core {

namespace {

// First-order meshes are 40' of latitude by 1 degree of longitude, split 8 x 8 into second-order and
// those 10 x 10 into third-order meshes.
constexpr double firstOrderRowsPerDegree = 1.5;
constexpr double boundaryNudge = 1e-11;  // lifts a third digit that rounding left just below a whole
constexpr double domainLatMin = 20, domainLatMax = 46;
constexpr double domainLonMin = 120, domainLonMax = 154;
constexpr const char* meshMessageTitle = "LatLon2MeshCode";
constexpr int markerPictureSize = 1000;  // twips of the cell picture in the detail panel
constexpr int markerHalfSize = 50;

// Fix: the value with its fraction cut off. The cast truncates toward zero as Fix does and needs no
// call into the maths library; it is only defined for values that fit.
inline double fix(double value)
{
    if (value > -2147483648.0 && value < 2147483648.0) return static_cast<double>(static_cast<int32_t>(value));
    return std::trunc(value);
}

// A 16-bit digit or code from an integral double; a value that does not fit (or NaN) is the overflow
// error.
inline int16_t toDigit(double value)
{
    if (value >= -32768.0 && value <= 32767.0) return static_cast<int16_t>(value);
    return rt::toInt16(value);  // raises
}

inline int16_t toCode(int32_t value)
{
    if (value < -32768 || value > 32767) rt::raiseError(rt::errOverflow);
    return static_cast<int16_t>(value);
}

struct MeshDigits {
    int16_t lat1, lon1, lat2, lon2, lat3, lon3;
    double fracLat, fracLon;
};

void reportDigit(const char* message, int16_t digit)
{
    platform::msgBox(std::string(message) + rt::strText(digit), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, meshMessageTitle);
}

MeshDigits meshDigits(double B, double L)
{
    MeshDigits m;
    const double b15 = B * firstOrderRowsPerDegree;
    m.lat1 = toDigit(fix(b15));
    m.lon1 = toDigit(fix(L) - 100);
    const double lonInDegree = L - (m.lon1 + 100.0);
    m.lat2 = toDigit(fix((b15 - m.lat1) * 8));
    m.lon2 = toDigit(fix(lonInDegree * 8));
    m.lat3 = toDigit(fix((B * 12 - m.lat1 * 8.0 - m.lat2) * 10 + boundaryNudge));
    m.lon3 = toDigit(fix((lonInDegree * 8 - m.lon2) * 10 + boundaryNudge));

    if (m.lat3 == 10) {
        m.lat3 = 0;
        if (++m.lat2 == 8) {
            m.lat2 = 0;
            m.lat1 = toDigit(m.lat1 + 1.0);
        }
    }
    if (m.lon3 == 10) {
        m.lon3 = 0;
        if (++m.lon2 == 8) {
            m.lon2 = 0;
            m.lon1 = toDigit(m.lon1 + 1.0);
        }
    }

    m.fracLat = B * 120 - m.lat1 * 80.0 - m.lat2 * 10.0 - m.lat3;
    m.fracLon = (L - (m.lon1 + 100.0)) * 80 - m.lon2 * 10.0 - m.lon3;

    if (m.lat2 < 0 || m.lat2 > 7) reportDigit("緯度の2次メッシュコードが0-7の範囲にありません。 ", m.lat2);
    if (m.lon2 < 0 || m.lon2 > 7) reportDigit("経度の2次メッシュコードが0-7の範囲にありません。 ", m.lon2);
    if (m.lat3 < 0 || m.lat3 > 9) reportDigit("緯度の3次メッシュコードが0-9の範囲にありません。 ", m.lat3);
    if (m.lon3 < 0 || m.lon3 > 9) reportDigit("経度の3次メッシュコードが0-9の範囲にありません。 ", m.lon3);
    return m;
}

// "0000-00-00"; the masks only for codes that do not fit the usual widths.
std::string meshText(int16_t code1, int16_t code2, int16_t code3)
{
    if (code1 >= 0 && code1 <= 9999 && code2 >= 0 && code2 <= 99 && code3 >= 0 && code3 <= 99) {
        char t[10] = {char('0' + code1 / 1000),     char('0' + code1 / 100 % 10), char('0' + code1 / 10 % 10),
                      char('0' + code1 % 10),       '-',
                      char('0' + code2 / 10),       char('0' + code2 % 10),       '-',
                      char('0' + code3 / 10),       char('0' + code3 % 10)};
        return std::string(t, sizeof t);
    }
    return rt::formatNumber(code1, "0000") + "-" + rt::formatNumber(code2, "00") + "-" +
           rt::formatNumber(code3, "00");
}

struct Codes {
    int16_t code1, code2, code3;
    int32_t mesh() const { return code1 * 10000 + code2 * 100 + code3; }
};

Codes codesOf(int32_t lat1, int32_t lon1, int32_t lat2, int32_t lon2, int32_t lat3, int32_t lon3)
{
    return Codes{toCode(lat1 * 100 + lon1), toCode(lat2 * 10 + lon2), toCode(lat3 * 10 + lon3)};
}

// One step east (or north) on the digits of one axis: third digit 9 -> 0 carries into the second,
// second digit 7 receiving a carry -> 0 carries into the first.
inline void stepDigits(int32_t& d1, int32_t& d2, int32_t& d3)
{
    if (d3 == 9) {
        d3 = 0;
        if (d2 == 7) {
            d2 = 0;
            ++d1;
        } else {
            ++d2;
        }
    } else {
        ++d3;
    }
}

inline int32_t meshOf(int32_t lat1, int32_t lon1, int32_t lat2, int32_t lon2, int32_t lat3, int32_t lon3)
{
    return (lat1 * 100 + lon1) * 10000 + (lat2 * 10 + lon2) * 100 + lat3 * 10 + lon3;
}

void neighbourCodes(const Codes& sw, Codes& east, Codes& north, Codes& northEast)
{
    const int32_t lat1 = sw.code1 / 100, lon1 = sw.code1 % 100;
    const int32_t lat2 = sw.code2 / 10, lon2 = sw.code2 % 10;
    const int32_t lat3 = sw.code3 / 10, lon3 = sw.code3 % 10;

    int32_t eLon1 = lon1, eLon2 = lon2, eLon3 = lon3;
    stepDigits(eLon1, eLon2, eLon3);
    int32_t nLat1 = lat1, nLat2 = lat2, nLat3 = lat3;
    stepDigits(nLat1, nLat2, nLat3);

    east = codesOf(lat1, eLon1, lat2, eLon2, lat3, eLon3);
    north = codesOf(nLat1, lon1, nLat2, lon2, nLat3, lon3);
    northEast = codesOf(nLat1, eLon1, nLat2, eLon2, nLat3, eLon3);
}

MeshRecord toMeshRecord(const Codes& c)
{
    MeshRecord r;
    r.code1 = c.code1;
    r.code2 = c.code2;
    r.code3 = c.code3;
    r.mesh = c.mesh();
    r.text = meshText(c.code1, c.code2, c.code3);
    return r;
}

// The corners' codes are those of cells inside the domain: 8 digits, none negative.
void showDetail(GridView& view, const int32_t (&corner)[4], const ParCorners& at, double dB, double dL,
                double fracLat, double fracLon)
{
    static const rt::NumberMask valueMask("###0.0000");
    auto fill = [&](BilinearCorner& c, int32_t mesh, int32_t record) {
        c.meshText = meshText(static_cast<int16_t>(mesh / 10000), static_cast<int16_t>(mesh / 100 % 100),
                              static_cast<int16_t>(mesh % 100));
        c.value1 = valueMask.format(parDB[record]);
        c.value2 = valueMask.format(parDL[record]);
    };
    BilinearDetail d;
    fill(d.southWest, corner[0], at.southWest);
    fill(d.east, corner[1], at.east);
    fill(d.north, corner[2], at.north);
    fill(d.northEast, corner[3], at.northEast);
    d.dB = valueMask.format(dB);
    d.dL = valueMask.format(dL);
    d.dBCaption = "dB=";
    d.dLCaption = "dL=";
    d.lonSpacing = "45秒";
    d.latSpacing = "30秒";
    d.markerLeft = static_cast<int>(std::floor(fracLon * markerPictureSize + 0.5)) - markerHalfSize;
    d.markerTop = static_cast<int>(std::floor((1 - fracLat) * markerPictureSize + 0.5)) - markerHalfSize;
    view.showBilinearDetail(d);
}

}  // namespace

MeshRecord LatLon2MeshCode(double B, double L)
{
    const MeshDigits m = meshDigits(B, L);
    MeshRecord r = toMeshRecord(codesOf(m.lat1, m.lon1, m.lat2, m.lon2, m.lat3, m.lon3));
    r.fracLat = m.fracLat;
    r.fracLon = m.fracLon;
    return r;
}

void calcNeighbourMeshCodes(const MeshRecord& sw, MeshRecord& east, MeshRecord& north, MeshRecord& northEast)
{
    Codes e, n, ne;
    neighbourCodes(Codes{sw.code1, sw.code2, sw.code3}, e, n, ne);
    east = toMeshRecord(e);
    north = toMeshRecord(n);
    northEast = toMeshRecord(ne);
}

void interpolateBilinear(double f00, double f10, double f01, double f11, double u, double v, double& result)
{
    result = f00 + (f10 - f00) * u + (f01 - f00) * v + (f00 + f11 - f10 - f01) * u * v;
}

ParShift interpolateParGrid(double B, double L)
{
    ParShift shift;
    // written so that a NaN falls outside
    if (!(B >= domainLatMin && B <= domainLatMax && L >= domainLonMin && L <= domainLonMax)) return shift;

    const MeshDigits m = meshDigits(B, L);
    // Inside the domain every digit is in its range (lat1 30..69, lon1 20..54), so the codes cannot
    // overflow and the neighbours step the digits directly, as calcNeighbourMeshCodes does on the codes.
    int32_t eLon1 = m.lon1, eLon2 = m.lon2, eLon3 = m.lon3;
    stepDigits(eLon1, eLon2, eLon3);
    int32_t nLat1 = m.lat1, nLat2 = m.lat2, nLat3 = m.lat3;
    stepDigits(nLat1, nLat2, nLat3);
    const int32_t corner[4] = {
        meshOf(m.lat1, m.lon1, m.lat2, m.lon2, m.lat3, m.lon3),
        meshOf(m.lat1, eLon1, m.lat2, eLon2, m.lat3, eLon3),
        meshOf(nLat1, m.lon1, nLat2, m.lon2, nLat3, m.lon3),
        meshOf(nLat1, eLon1, nLat2, eLon2, nLat3, eLon3),
    };

    ParCorners at;
    if (!findParCorners(corner[0], corner[1], corner[2], corner[3], at)) return shift;

    interpolateBilinear(parDB[at.southWest], parDB[at.east], parDB[at.north], parDB[at.northEast], m.fracLon,
                        m.fracLat, shift.dB);
    interpolateBilinear(parDL[at.southWest], parDL[at.east], parDL[at.north], parDL[at.northEast], m.fracLon,
                        m.fracLat, shift.dL);

    if (batchMode == 0) {
        if (GridView* view = gridView()) showDetail(*view, corner, at, shift.dB, shift.dL, m.fracLat, m.fracLon);
    }
    return shift;
}

}  // namespace core
