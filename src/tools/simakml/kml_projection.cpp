/*
 * Converts plane X and Y to latitude and longitude from the zone origin that KmlProjection holds.
 * keiset picks the origin from the table, and each tolv unpacks it and runs the closed-form
 * series; the text overload formats the result with degreeText. The origin pair is the only state,
 * so a tolv before any keiset works from a zero origin.
 */
#include "tools/simakml/kml_projection.h"

#include "runtime/format.h"
#include "runtime/readers.h"

#include <cmath>

namespace tools::simakml {

namespace {

struct ZoneOrigin {
    double cB1;
    double cL1;
};

// Zone k is entry k - 1.
constexpr ZoneOrigin zoneOrigins[kmlZoneCount] = {
    {330000, 1293000}, {330000, 1310000}, {360000, 1321000}, {330000, 1333000}, {360000, 1342000},
    {360000, 1360000}, {360000, 1371000}, {360000, 1383000}, {360000, 1395000}, {400000, 1405000},
    {440000, 1401500}, {440000, 1421500}, {440000, 1441500}, {260000, 1420000}, {260000, 1273000},
    {260000, 1240000}, {260000, 1310000}, {200000, 1360000}, {260000, 1540000},
};

constexpr double pi = 3.14159265358979;
constexpr double rho = pi / 180;
constexpr double m0 = 0.9999;
constexpr double a = 6378137;
constexpr double f = 1 / 298.257222101;

// Meridian arc series.
constexpr double arcA = 1.00505250181309;
constexpr double arcB = 0.005063108622224;
constexpr double arcC = 0.000010627590263;
constexpr double arcD = 2.0820379e-08;
constexpr double arcE = 3.9324e-11;
constexpr double arcF = 7.1e-14;

// Footpoint latitude series.
constexpr double k1 = 1.00167851427;
constexpr double k2 = 0.0025188266;
constexpr double k3 = 3.70095e-06;
constexpr double k4 = 8.45577e-06;
constexpr double k5 = 7.45e-09;
constexpr double k6 = 2.485e-08;
constexpr double k7 = -1.419e-08;
constexpr double k8 = 2e-11;
constexpr double k9 = 7e-11;
constexpr double k10 = -8e-11;
constexpr double k11 = -2e-11;

}  // namespace

void KmlProjection::keiset(int index)
{
    // An index outside 0 to 18 is ignored, which leaves the previous origin (zero before any
    // call).
    if (index < 0 || index >= kmlZoneCount) return;
    cB1_ = zoneOrigins[index].cB1;
    cL1_ = zoneOrigins[index].cL1;
}

void KmlProjection::tolv(double X, double Y, double& latitude, double& longitude) const
{
    // e2 is the first eccentricity squared, and ed is the second eccentricity, sqrt(e2 / (1 -
    // e2)), written in terms of 1/f.
    const double e = std::sqrt(2 * f - f * f);
    const double e2 = e * e;
    const double ed = std::sqrt(2 / f - 1) / (1 / f - 1);

    // The latitude origin is cB1 / 10000 degrees. The integer part of cL1 / 10000 gives the
    // longitude's degrees and the next two digits its minutes, so {330000, 1293000} gives 33° and
    // 129 + 30/60 = 129.5°.
    const double phi0 = (cB1_ / 10000) * rho;
    const double v = cL1_ / 10000;
    const double d = std::floor(v);
    const double m = (v - d) * 100;
    const double lambda0 = (d + m / 60) * rho;

    const double S0 = a * (1 - e2) *
                      (arcA * phi0 - (arcB / 2) * std::sin(2 * phi0) + (arcC / 4) * std::sin(4 * phi0) -
                       (arcD / 6) * std::sin(6 * phi0) + (arcE / 8) * std::sin(8 * phi0) -
                       (arcF / 10) * std::sin(10 * phi0));
    // s is the meridian arc to the point (the origin's arc plus X / m0) divided by a; the
    // footpoint series takes it as its argument.
    const double s = (S0 + X / m0) / a;

    double phi1 = k1 * s;
    phi1 += k2 * std::sin(2 * s);
    phi1 += k3 * std::sin(4 * s);
    phi1 += k4 * s * std::cos(2 * s);
    phi1 += k5 * std::sin(6 * s);
    phi1 += k6 * s * std::cos(4 * s);
    phi1 += k7 * s * s * std::sin(2 * s);
    phi1 += k8 * std::sin(8 * s);
    phi1 += k9 * s * std::cos(6 * s);
    phi1 += k10 * s * s * std::sin(4 * s);
    phi1 += k11 * s * s * s * std::cos(2 * s);

    // eta2 is e'^2 cos^2 phi1, and c is the polar radius of curvature a·sqrt(1 + e'^2); M1 and N1
    // are the meridian and prime vertical radii at the footpoint.
    const double cos1 = std::cos(phi1);
    const double eta2 = ed * ed * cos1 * cos1;
    const double c = a * std::sqrt(1 + ed * ed);
    const double M1 = c / std::sqrt((1 + eta2) * (1 + eta2) * (1 + eta2));
    const double N1 = c / std::sqrt(1 + eta2);
    const double t = std::tan(phi1);
    const double y = Y / m0;
    const double t2 = t * t;
    const double N3 = N1 * N1 * N1;
    const double N5 = N3 * N1 * N1;

    const double phi = phi1 - t / (2 * M1 * N1) * y * y +
                       t / (24 * M1 * N3) * (5 + 3 * t2 + eta2 - 9 * eta2 * t2 - 4 * eta2 * eta2) * y * y * y * y -
                       t / (720 * M1 * N5) * (61 + 90 * t2 + 45 * t2 * t2) * y * y * y * y * y * y;
    const double dLambda = y / (N1 * cos1) - (1 + 2 * t2 + eta2) / (6 * N3 * cos1) * y * y * y +
                           (5 + 28 * t2 + 24 * t2 * t2) / (120 * N5 * cos1) * y * y * y * y * y;

    // Both results are in radians and are turned back into degrees; the longitude is the origin's
    // meridian plus the computed offset.
    latitude = phi / rho;
    longitude = (lambda0 + dLambda) / rho;
}

void KmlProjection::tolv(std::string_view newX, std::string_view newY, std::string& newB, std::string& newL) const
{
    // Both texts are converted before anything is assigned, so a text that is not a number leaves
    // newB and newL as they were.
    const double x = rt::strictNumber(newX);
    const double y = rt::strictNumber(newY);
    double latitude = 0;
    double longitude = 0;
    tolv(x, y, latitude, longitude);
    newB = degreeText(latitude);
    newL = degreeText(longitude);
}

std::string degreeText(double degrees)
{
    static const rt::NumberMask mask("0.000000");
    return mask.format(degrees);
}

std::string metreText(double metres)
{
    static const rt::NumberMask mask("0.000");
    return mask.format(metres);
}

}  // namespace tools::simakml
