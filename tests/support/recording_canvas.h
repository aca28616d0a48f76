// A canvas that writes down what is drawn on it, with fixed text metrics.
#pragma once

#include "chart/chart_canvas.h"

#include <string>
#include <vector>

namespace tarvelo::test {

// Stores each drawing call as one text line in calls, so that a test can compare the whole
// sequence of drawing against expected strings.
struct RecordingCanvas : ChartCanvas {
    // One entry per call, in call order; setPen and measure add none.
    std::vector<std::string> calls;
    PenState pen;
    FontState font;
    // measure() returns t.size()·charWidth by lineHeight, e.g. "abc" gives 30×20 with these
    // values; a test can change them before drawing.
    int charWidth = 10, lineHeight = 20;

    void setPen(const PenState& p) override { pen = p; }
    // Font changes are recorded, but pen changes are not; only the later circle calls show the
    // pen.
    void setFont(const FontState& f) override {
        font = f;
        calls.push_back("font " + f.family + " " + std::to_string(f.size) + " " +
                        std::to_string(f.style));
    }
    void moveTo(int x, int y) override { calls.push_back("move " + xy(x, y)); }
    void lineTo(int x, int y) override { calls.push_back("line " + xy(x, y)); }
    // t.size() counts bytes, so a multi-byte UTF-8 character is measured as several characters.
    TextSize measure(std::string_view t) override {
        return {static_cast<int>(t.size()) * charWidth, lineHeight};
    }
    void fillWhite(int l, int t, int r, int b) override {
        calls.push_back("white " + xy(l, t) + " " + xy(r, b));
    }
    void textTopLeft(int x, int y, std::string_view t) override {
        calls.push_back("text " + xy(x, y) + " " + std::string(t));
    }
    // The angle is cut to an integer, so 89.9° is written as 89.
    void textBaseline(int x, int y, std::string_view t, double deg) override {
        calls.push_back("baseline " + xy(x, y) + " " + std::string(t) + " " +
                        std::to_string(static_cast<int>(deg)));
    }
    // The entry includes the pen colour and width in force at the call, so it reflects the latest
    // setPen.
    void circle(int x, int y, int r, Rgb fill) override {
        calls.push_back("circle " + xy(x, y) + " " + std::to_string(r) + " " +
                        std::to_string(fill.r) + "," + std::to_string(fill.g) + "," +
                        std::to_string(fill.b) + " pen " + std::to_string(pen.colour.r) + "," +
                        std::to_string(pen.colour.g) + "," + std::to_string(pen.colour.b) + " w" +
                        std::to_string(pen.width));
    }
    void polygon(const std::vector<PuntoPixel>& p, Rgb fill, int opacity) override {
        std::string c = "polygon";
        for (const PuntoPixel& q : p)
            c += " " + xy(q.x, q.y);
        calls.push_back(c + " fill " + rgb(fill) + " a" + std::to_string(opacity));
    }
    void fillRect(int l, int t, int r, int b, Rgb fill, int opacity) override {
        calls.push_back("rect " + xy(l, t) + " " + xy(r, b) + " fill " + rgb(fill) + " a" +
                        std::to_string(opacity));
    }
    // Colours are written as "r,g,b" and points as "x,y", with no spaces, so that each field in an
    // entry stays separated by single spaces.
    static std::string rgb(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

} // namespace tarvelo::test
