/*
 * Turns the chart routine's pen, font, line, shape and text calls into QPainter calls, converting
 * each Windows-1252 string to a QString on the way. The canvas keeps state the painter lacks: the
 * current point for moveTo and lineTo, the text colour from the last setFont, and whether the last
 * pen had the stile::Nullo style. Shapes and text save and restore the painter around their own
 * brush or pen, so the pen set by setPen stays in force for lines.
 */
#include "ui/qt_chart_canvas.h"

#include "engine/text.h"

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace tarvelo::ui {

QString fromCp1252(std::string_view text) {
    const std::string utf8 = cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont chartFont(const FontState& f, double unitsPerPoint, const QString& defaultFamily) {
    QFont font(f.family.empty() ? defaultFamily : QString::fromStdString(f.family));
    // Points become device units, rounded and at least 1: at 96/72 units per point, 10 points give
    // 13.33, which rounds to 13.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * unitsPerPoint))));
    // Styles 0 to 3 each turn on one of bold, italic, underline or strike-out; any other value
    // gives a plain font.
    font.setBold(f.style == 0);
    font.setItalic(f.style == 1);
    font.setUnderline(f.style == 2);
    font.setStrikeOut(f.style == 3);
    font.setKerning(false);
    return font;
}

QtChartCanvas::QtChartCanvas(QPainter& painter, double unitsPerPoint, QString defaultFamily)
    : painter_(painter), unitsPerPoint_(unitsPerPoint), family_(std::move(defaultFamily)) {
    // Text drawn before any setFont uses a default FontState.
    painter_.setFont(chartFont(FontState{}, unitsPerPoint_, family_));
}

void QtChartCanvas::setPen(const PenState& p) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    QPen pen(QColor(p.colour.r, p.colour.g, p.colour.b));
    pen.setWidth(std::max(1, p.width));
    // Styles 0 to 5 index the table; any other value draws a solid line.
    pen.setStyle(p.style >= 0 && p.style <= 5 ? styles[p.style] : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    penNone_ = p.style == stile::Nullo;
}

void QtChartCanvas::setFont(const FontState& font) {
    painter_.setFont(chartFont(font, unitsPerPoint_, family_));
    textColour_ = QColor(font.colour.r, font.colour.g, font.colour.b);
}

void QtChartCanvas::circle(int x, int y, int r, Rgb fill) {
    painter_.save();
    painter_.setBrush(QColor(fill.r, fill.g, fill.b));
    painter_.drawEllipse(QPoint(x, y), r, r);
    painter_.restore();
}

void QtChartCanvas::polygon(const std::vector<PuntoPixel>& points, Rgb fill, int opacity) {
    // Fewer than two points draw nothing, and two points draw only the outline, because the fill
    // needs three.
    if (points.size() < 2)
        return;
    QPolygon poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const PuntoPixel& p : points)
        poly << QPoint(p.x, p.y);
    painter_.save();
    if (opacity > 0 && points.size() >= 3) {
        painter_.setPen(Qt::NoPen);
        // Opacity above 255 is drawn opaque.
        painter_.setBrush(QColor(fill.r, fill.g, fill.b, std::clamp(opacity, 0, 255)));
        painter_.drawPolygon(poly);
    }
    painter_.restore();
    // The outline uses the current pen and no brush, so it never refills the shape.
    if (!penNone_) {
        painter_.save();
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolygon(poly);
        painter_.restore();
    }
}

void QtChartCanvas::fillRect(int left, int top, int right, int bottom, Rgb fill, int opacity) {
    // Nothing is drawn for a non-positive opacity or an empty rectangle. right and bottom are
    // exclusive, so left 10 and right 20 fill 10 pixels.
    if (opacity <= 0 || right <= left || bottom <= top)
        return;
    painter_.fillRect(QRect(left, top, right - left, bottom - top),
                      QColor(fill.r, fill.g, fill.b, std::min(opacity, 255)));
}

void QtChartCanvas::moveTo(int x, int y) {
    // Only records the point. Each lineTo draws from it and then moves it, so a run of lineTo
    // calls draws a polyline.
    pen_ = QPoint(x, y);
}

void QtChartCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    painter_.drawLine(pen_, to);
    pen_ = to;
}

TextSize QtChartCanvas::measure(std::string_view text) {
    const QFontMetrics m(painter_.font());
    return {m.horizontalAdvance(fromCp1252(text)), m.height()};
}

void QtChartCanvas::fillWhite(int left, int top, int right, int bottom) {
    painter_.fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
}

// Text is written in the font's colour (black unless set), whatever the pen.
void QtChartCanvas::textTopLeft(int x, int y, std::string_view text) {
    const QFontMetrics m(painter_.font());
    painter_.save();
    painter_.setPen(textColour_);
    // Adding the ascent moves the baseline down so that the top of the text sits at y.
    painter_.drawText(QPoint(x, y + m.ascent()), fromCp1252(text));
    painter_.restore();
}

void QtChartCanvas::textBaseline(int x, int y, std::string_view text, double degrees) {
    painter_.save();
    painter_.setPen(textColour_);
    painter_.translate(x, y);
    // Rotates about (x, y). Qt's y axis grows downward, so the negated angle makes positive
    // degrees turn the text counterclockwise.
    painter_.rotate(-degrees);
    painter_.drawText(QPoint(0, 0), fromCp1252(text));
    painter_.restore();
}

TextSize QtTextMeasurer::measure(const FontState& font, std::string_view text) {
    // Uses no painter, only 96/72 pixels per point: a 9-point label measures at 12 pixels.
    const QFontMetrics m(chartFont(font, 96.0 / 72.0, QStringLiteral("Arial")));
    return {m.horizontalAdvance(fromCp1252(text)), m.height()};
}

} // namespace tarvelo::ui
