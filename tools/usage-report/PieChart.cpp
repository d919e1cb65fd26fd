/*
 * Turns a day's totals into a picture in two passes: WritePieChart reduces the brands to a short
 * list of slices, then DrawCard, DrawPie and DrawLegend paint onto one cairo context, background
 * first. Pie and legend walk the same list by index, so a slice and its legend row share a colour.
 * Positions are fixed pixels on the canvas. Line width, dashes and the current path live in the
 * context and carry over from one helper to the next.
 */
#include "tools/usage-report/PieChart.h"

#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "engine/cloud/RealtimeDatabaseKeys.h"

namespace usage {

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
// With the slice for the rest there are at most 11, one per entry of kSlices. The legend's last
// baseline is then 200 + 10 * 50 = 700, above the card's bottom edge at 752.
constexpr size_t kMaxSlices = 10;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xFFD23F gives 255/255 = 1.0, 210/255 = 0.82 and
// 63/255 = 0.25.
constexpr Rgb Hex(unsigned v) { return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0}; }

constexpr Rgb kInk = Hex(0x2D3047);
constexpr Rgb kCream = Hex(0xFFF7E6);
constexpr Rgb kSkyTop = Hex(0x7EC8F2);
constexpr Rgb kSkyBottom = Hex(0xBDE6FA);
// The palette first, then the cast's body colours; the last one is for "others".
constexpr Rgb kSlices[] = {Hex(0x7EC8F2), Hex(0x8BD46E), Hex(0xFFD23F), Hex(0xFF6B6B), Hex(0xB39DDB), Hex(0x5ED3B0),
                           Hex(0xFF8FB1), Hex(0xFF9F43), Hex(0x4D96FF), Hex(0xA47551), Hex(0xF25F5C)};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Only adds the outline; the caller fills or strokes it. cairo_arc draws a straight line from the
// previous corner to the next, which makes the sides. The new sub-path keeps an earlier point from
// being joined to the first corner.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb color, bool rightAligned = false,
          bool centered = false) {
    cairo_select_font_face(cr, "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (rightAligned) x -= ext.x_advance;
    if (centered) {
        // The bearing is the offset from the origin to the ink: width 40 and x_bearing 2 move x
        // left by 22, so the ink reaches 20 to either side of the given point.
        x -= ext.width / 2 + ext.x_bearing;
        y -= ext.height / 2 + ext.y_bearing;
    }
    SetColor(cr, color);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);  // text leaves a current point; the next shape must not join it
}

// Shortens a label to `max` characters (not bytes) with an ellipsis.
std::string Shorten(const std::string& text, size_t max) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // falls before a lead byte. With max 18, a name of 19 characters keeps 18 and gains the
        // ellipsis; one of 18 is unchanged.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++chars > max) return text.substr(0, i) + "\xE2\x80\xA6";
    }
    return text;
}

std::string MinutesText(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f min", static_cast<double>(seconds) / 60.0);
    return text;
}

void DrawCard(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kSkyBottom.r, kSkyBottom.g, kSkyBottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // A soft shadow: a few widening, faint layers stand in for a blur.
    for (int i = 4; i >= 1; --i) {
        // Works from the widest layer inwards: i = 4 is 1136 by 728 at (32, 40), i = 1 is 1124 by
        // 716 at (38, 46). Where layers overlap the shadow darkens, and it sits 8 pixels lower
        // than the card.
        RoundedRect(cr, 40 - i * 2, 48 - i * 2, 1120 + i * 4, 712 + i * 4, 32 + i * 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.02);
        cairo_fill(cr);
    }
    RoundedRect(cr, 40, 40, 1120, 712, 32);
    SetColor(cr, kCream);
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void DrawPie(cairo_t* cr, const std::vector<Total>& slices, int64_t total) {
    const double cx = 350, cy = 460, radius = 240;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    if (total <= 0) {
        const double dash[] = {18, 14};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        SetColor(cr, kInk);
        cairo_stroke(cr);
        // Switches dashing off again, or later strokes on this context would inherit it.
        cairo_set_dash(cr, nullptr, 0, 0);
        Text(cr, "No usage recorded", cx, cy, 36, kInk, false, true);
        return;
    }
    // Starts at twelve o'clock; y grows downwards, so growing angles run clockwise. Slices of 30
    // and 90 seconds out of 120 sweep a quarter turn, then three quarters.
    double angle = -kPi / 2;
    for (size_t i = 0; i < slices.size(); ++i) {
        const double sweep = 2 * kPi * static_cast<double>(slices[i].seconds) / static_cast<double>(total);
        // A lone slice is drawn as a plain circle, since a wedge would add a line from the centre
        // to the rim. Its label goes in the middle.
        if (slices.size() == 1) {
            cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
        } else {
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, radius, angle, angle + sweep);
            cairo_close_path(cr);
        }
        SetColor(cr, kSlices[std::min(i, std::size(kSlices) - 1)]);
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_stroke(cr);
        const double share = static_cast<double>(slices[i].seconds) / static_cast<double>(total);
        // Under 6% (a sweep of 21.6 degrees) only the legend names the slice. Shares are rounded
        // one by one, so three equal slices each read 33%.
        if (share >= 0.06) {
            const double mid = angle + sweep / 2;
            const double at = slices.size() == 1 ? 0 : radius * 0.64;
            Text(cr, std::to_string(static_cast<int>(std::lround(share * 100))) + "%", cx + at * std::cos(mid),
                 cy + at * std::sin(mid), 28, kInk, false, true);
        }
        angle += sweep;
    }
}

void DrawLegend(cairo_t* cr, const std::vector<Total>& slices) {
    double y = 200;
    for (size_t i = 0; i < slices.size(); ++i, y += 50) {
        cairo_arc(cr, 676, y - 12, 16, 0, 2 * kPi);
        SetColor(cr, kSlices[std::min(i, std::size(kSlices) - 1)]);
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Text(cr, Shorten(engine::RealtimeDatabaseKeys::Printable(slices[i].name), 18), 708, y, 32, kInk);
        Text(cr, MinutesText(slices[i].seconds), 1120, y, 28, kInk, true);
    }
}

}  // namespace

// Needs report.brands sorted by most seconds first, as ReadDay leaves them, because the first ten
// positive entries get the slices. With twelve, the last two are summed into "others"; with ten or
// fewer that slice does not appear.
engine::Result<void> WritePieChart(const DayReport& report, const std::filesystem::path& png) {
    std::vector<Total> slices;
    int64_t others = 0;
    for (const auto& brand : report.brands) {
        if (brand.seconds <= 0) continue;  // a pie has no room for nothing (or less)
        if (slices.size() < kMaxSlices) {
            slices.push_back(brand);
        } else {
            others += brand.seconds;
        }
    }
    if (others > 0) slices.push_back({"others", others});
    // Summed from the slices rather than taken from the report, so the sweeps add up to a full
    // circle even when brands were skipped above.
    int64_t total = 0;
    for (const auto& s : slices) total += s.seconds;

    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);

    DrawCard(cr);
    Text(cr, "Minutes per brand", 88, 118, 48, kInk);
    Text(cr, report.day + " (UTC)  \xC2\xB7  " + MinutesText(report.totalSeconds) + " in all", 1112, 118, 28, kInk, true);
    DrawPie(cr, slices, total);
    DrawLegend(cr, slices);
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // the calls above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return engine::Error{cairo_status_to_string(cairo_status(cr))};

    // Sits in the same folder as the target, so the rename stays on one file system and readers
    // see the old image or the whole new one. The process id keeps two concurrent runs apart.
    const std::filesystem::path temporary = png.string() + ".tmp-" + std::to_string(::getpid());
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), temporary.c_str());
    std::error_code ec;
    if (written != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(temporary, ec);
        return engine::Error{"cannot write " + png.string() + ": " + cairo_status_to_string(written)};
    }
    std::filesystem::rename(temporary, png, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return engine::Error{"cannot write " + png.string() + ": " + ec.message()};
    }
    return engine::Ok();
}

}  // namespace usage
