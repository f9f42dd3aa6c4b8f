// A printer for tests: records every call, with the page it falls on, and answers the queries from
// sizes the test sets (a fixed-pitch face: every Shift_JIS byte one half-width advance).
#pragma once

#include "platform/platform.h"
#include "runtime/sjis.h"

#include <cmath>
#include <string>
#include <vector>

namespace testing_support {

struct PrintedText {
    int page;  // from 1
    double x;
    double top;
    std::string text;
};

class RecordingPrinter : public platform::Printer {
public:
    // The answers to the queries.
    double pageWidth = 289.94;   // A4 landscape as Qt's PDF printer gives it
    double pageHeight = 202.94;
    double lineHeight = 3.10;    // IPAMincho at 8 pt
    double halfWidth = 1.41;     // mm per Shift_JIS byte at stretch 100
    // Failures to act out.
    bool failBegin = false;
    bool failNewPage = false;
    bool failEnd = false;
    // The file the print goes to (empty: a printer).
    std::string file;

    std::vector<std::string> calls;   // "begin", "font IPAMincho 8 0", "newPage", "end", "abort" ...
    std::vector<PrintedText> texts;
    int page = 0;                     // the page being printed, 0 before begin
    int orientationNow = platform::cdlPortrait;
    double points = 0;
    int stretch = 100;

    void setOrientation(int orientation) override
    {
        orientationNow = orientation;
        calls.push_back("orientation " + std::to_string(orientation));
    }
    int orientation() override { return orientationNow; }
    void setPaper(platform::Paper) override { calls.push_back("paper A4"); }
    std::string fileTarget() override { return file; }
    bool begin() override
    {
        calls.push_back("begin");
        if (failBegin) return false;
        page = 1;
        return true;
    }
    void setFont(const std::string& face, double pt, bool bold) override
    {
        points = pt;
        calls.push_back("font " + face + " " + number(pt) + " " + (bold ? "1" : "0"));
    }
    void setStretch(int percent) override
    {
        stretch = percent;
        calls.push_back("stretch " + std::to_string(percent));
    }
    void drawText(double x, double top, const std::string& text) override { texts.push_back({page, x, top, text}); }
    void drawLine(double x1, double y1, double x2, double y2, int widthDots) override
    {
        calls.push_back("line " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) + " " +
                        std::to_string(widthDots));
    }
    bool newPage() override
    {
        calls.push_back("newPage");
        if (failNewPage) return false;
        ++page;
        return true;
    }
    bool end() override
    {
        calls.push_back("end");
        return !failEnd;
    }
    void abort() override { calls.push_back("abort"); }
    platform::SizeMm printableSize() override { return {pageWidth, pageHeight}; }
    double fontHeight() override { return lineHeight; }
    double fontSize() override { return points * 25.4 / 72; }
    double textWidth(const std::string& text) override
    {
        return rt::sjisByteWidth(text) * halfWidth * stretch / 100.0;
    }

    // The texts of one page, in order.
    std::vector<std::string> pageTexts(int p) const
    {
        std::vector<std::string> out;
        for (const PrintedText& t : texts)
            if (t.page == p) out.push_back(t.text);
        return out;
    }

    // The lines of page p by their places: each text stands at its distance from the page's first text in
    // pitches (the smallest step between two tops), so a place where nothing was drawn, an empty line,
    // reads as "".
    std::vector<std::string> pageLines(int p) const
    {
        std::vector<const PrintedText*> on;
        for (const PrintedText& t : texts)
            if (t.page == p) on.push_back(&t);
        if (on.empty()) return {};
        double pitch = 0;
        for (size_t i = 1; i < on.size(); ++i) {
            const double step = on[i]->top - on[i - 1]->top;
            if (step > 0 && (pitch == 0 || step < pitch)) pitch = step;
        }
        std::vector<std::string> out;
        for (const PrintedText* t : on) {
            const double steps = pitch > 0 ? (t->top - on[0]->top) / pitch : static_cast<double>(out.size());
            const size_t line = static_cast<size_t>(std::lround(steps));
            if (out.size() <= line) out.resize(line + 1);
            out[line] = t->text;
        }
        return out;
    }

private:
    static std::string number(double v)
    {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

}  // namespace testing_support
