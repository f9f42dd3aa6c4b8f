// The shared part of the plane-coordinate engines: X and Y read wholly as numbers and rounded to
// inXyDecimals before anything uses them, the input texts of the rounded values, and the SIMA records of
// each kind of engine; then a small engine on the frame, so the rounding reaches every output kind.
#include "batch/plane_engine.h"
#include "lat_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

using batch_test::cp932;

TEST(PlaneXyRounding, WritesAndReadsBackWithThePlainMaskOfTheCode)
{
    struct Case {
        int16_t code;
        double in, out;
    } const cases[] = {
        {0, 1234.5678, 1234.57},    {1, 1234.5678, 1234.568},   {2, 1234.5678, 1234.5678},
        {3, 1234.567891234, 1234.56789123},                     {0, -0.126, -0.13},
        {1, -45678.12345, -45678.123}, {0, 100.0049, 100.00},   {3, 1e20, 1e20},
        {1, 7, 7},
    };
    for (const Case& c : cases) {
        batch::PlaneXyRounding rounding(c.code);
        EXPECT_EQ(rounding.round(c.in), c.out) << c.code << " " << c.in;
    }
}

TEST(PlaneSimaHeader, NamesTheSideWrittenForEveryDirection)
{
    using batch::PlaneSimaKind;
    struct Case {
        PlaneSimaKind kind;
        bool inverse;
        int side;
        const char *system, *title;
    } const cases[] = {
        {PlaneSimaKind::Datum, false, 0, "平面直角座標系：9系", "日本測地系 座標データ"},
        {PlaneSimaKind::Datum, false, 1, "平面直角座標系：9系", "世界測地系 座標データ"},
        {PlaneSimaKind::Datum, true, 0, "平面直角座標系：9系", "世界測地系 座標データ"},
        {PlaneSimaKind::Datum, true, 1, "平面直角座標系：9系", "日本測地系 座標データ"},
        {PlaneSimaKind::Crustal, false, 0, "世界測地系(9系)", "変動前 座標データ"},
        {PlaneSimaKind::Crustal, false, 1, "世界測地系(9系)", "変動後 座標データ"},
        {PlaneSimaKind::Crustal, true, 0, "世界測地系(9系)", "変動後 座標データ"},
        {PlaneSimaKind::Crustal, true, 1, "世界測地系(9系)", "変動前 座標データ"},
    };
    for (const Case& c : cases) {
        const batch::SimaHeader h = batch::planeSimaHeader(c.kind, 9, c.inverse, c.side);
        EXPECT_EQ(h.coordinateSystem, c.system);
        EXPECT_EQ(h.dataTitle, c.title);
    }
    EXPECT_EQ(batch::planeToGeographicSimaHeader(true, 13).coordinateSystem, "世界測地系(13系)");
    EXPECT_EQ(batch::planeToGeographicSimaHeader(false, 1).coordinateSystem, "日本測地系(1系)");
    EXPECT_EQ(batch::planeToGeographicSimaHeader(false, 1).dataTitle, "座標データ");
}

// A plane engine that moves every point by +1 m north and writes "X Y" rows: what it sees and writes is
// what the shared reader made of the input.
class ShiftEngine : public batch::PlaneEngineSpec {
public:
    explicit ShiftEngine(const batch::RunContext& context) : PlaneEngineSpec(context) {}
    void convert(const batch::PointTextPoint& point, batch::PointResult& result) override
    {
        setInputSide(point, result);
        setOutputSide(point.first + 1, point.second, result);
        seen.emplace_back(point.first, point.second);
    }
    void writeListingHeader(rt::TextFileWriter&, const batch::RunContext&) override {}
    void appendListingRow(std::string& out, std::string_view name, const batch::PointTextPoint&,
                          const batch::PointResult& result) override
    {
        out.append(name).append("|").append(result.x[0]).append(result.y[0]);
        out.append("|").append(result.x[1]).append(result.y[1]);
    }
    batch::SimaHeader simaHeader(const batch::RunContext& context, int side) const override
    {
        return batch::planeSimaHeader(batch::PlaneSimaKind::Datum, context.settings.zoneNo,
                                      context.options.inverse, side);
    }
    std::vector<std::pair<double, double>> seen;
};

class PlaneEngineRun : public batch_test::LatEngineTest {
protected:
    std::vector<std::string> runShift(const std::string& bytes, const std::string& name, ShiftEngine** seen)
    {
        const std::string in = writeBytes(name, bytes);
        const std::string out = path("temp");
        rt::TextFileWriter writer(out, rt::TextFileWriter::Mode::Output);
        const batch::RunContext c = context(in, &writer);
        engine_ = std::make_unique<ShiftEngine>(c);
        result = batch::runFileEngine(c, *engine_);
        if (seen) *seen = engine_.get();
        return batch_test::splitCrLf(bytesOf(out));
    }
    std::unique_ptr<ShiftEngine> engine_;
};

TEST_F(PlaneEngineRun, SkipsValuesThatAreNotWhollyNumbersAndRoundsTheRest)
{
    settings.inXyDecimals = 0;
    settings.outXyDecimals = 1;
    ShiftEngine* engine = nullptr;
    const auto lines = runShift("1.005 2.499 a\n1,234.5 3 b\n0x10 3 c\nnan 3 d\n 5 e\n1e300 1 f\n"
                                "-12.345678 7.994999 g\n",
                                "in.txt", &engine);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(engine->seen.size(), 3u);
    EXPECT_EQ(engine->seen[0].second, 2.50);
    EXPECT_EQ(engine->seen[1].first, 1e300);
    EXPECT_EQ(engine->seen[2], std::make_pair(-12.35, 7.99));
    // the input texts and the output are made from the rounded values
    EXPECT_EQ(lines[2], "g|          -12.35            7.99|         -11.350           7.990");
}

TEST_F(PlaneEngineRun, SimaAndApaPointsAreReadByPositionAndRounded)
{
    settings.inXyDecimals = 1;
    options.saveFormat = core::SaveFormat::Sima;
    options.saveSide = core::SaveSide::OutputSide;
    ShiftEngine* engine = nullptr;
    const auto sima = runShift("G00,03,x,\r\nZ00,/t/,\r\nA01,7,,100.12345,-20.0004,12.5,\r\nA01,8,P,1,x,\r\nA99,\r\n", "in.sim",
                               &engine);
    ASSERT_EQ(engine->seen.size(), 1u);
    EXPECT_EQ(engine->seen[0], std::make_pair(100.123, -20.0));
    // copy-through writes the converted side: the engine's own G00 and data title in place of the input's
    EXPECT_EQ(sima[0], cp932("G00,03,平面直角座標系：9系"));
    EXPECT_EQ(sima[1], cp932("Z00,/世界測地系 座標データ/,"));

    options.saveFormat = core::SaveFormat::Space;
    const auto apa = runShift("A,02,x,\r\nG,P1,10.0006,20.0004,,\r\nG,P2,abc,1,,\r\n", "in.apa", &engine);
    ASSERT_EQ(engine->seen.size(), 1u);
    EXPECT_EQ(engine->seen[0], std::make_pair(10.001, 20.0));
    ASSERT_EQ(apa.size(), 1u);
    EXPECT_EQ(apa[0], "P1|          10.001          20.000|          11.001          20.000");
}

// The input texts reuse the rounding's texts: over a sweep of magnitudes and signs, for every decimals
// code, they are what the input mask makes of the rounded value (small negatives that round to zero
// included, and values whose text is longer than the field).
TEST_F(PlaneEngineRun, InputTextsAreTheInputMaskOfTheRoundedValues)
{
    std::mt19937_64 random(6);
    std::vector<double> values = {-0.001, -0.004, -0.005, 0.0049, -0.00000000499, 999999.9995, -99999.99995,
                                  123456789.125, 1e15, -1e20, 1e300, 0.5e-8};
    for (int i = 0; i < 400; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-9, 9)(random));
        values.push_back(i % 2 ? -magnitude : magnitude);
    }
    std::string input;
    for (double v : values) {
        char text[40];
        std::snprintf(text, sizeof text, "%.12e 0 p\n", v);
        input += text;
    }
    for (int16_t code = 0; code < 4; ++code) {
        settings.inXyDecimals = code;
        ShiftEngine* engine = nullptr;
        const auto lines = runShift(input, "in.txt", &engine);
        ASSERT_EQ(lines.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const double read = engine->seen[i].first;
            std::string expected = rt::formatNumber(read, core::xyPattern(code));
            expected = expected.size() < 16 ? std::string(16 - expected.size(), ' ') + expected : expected.substr(0, 16);
            ASSERT_EQ(lines[i].substr(2, 16), expected) << code << " " << values[i];
        }
    }
}

}  // namespace
