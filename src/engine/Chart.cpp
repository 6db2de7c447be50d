/*
 * Turns series of values into a painted picture with text labels around it. redraw() measures the
 * plot, compares the chart's state with what it last drew and, when they differ, registers a
 * painter under a new picture name, shows it in the "plot" child and places the tick labels. Grid,
 * points and labels all go through toPlot(), which reads plotW_ and plotH_, so these must be set
 * before it is called.
 */
#include "engine/Chart.h"

#include "engine/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
// Pictures are kept by name for as long as the game runs: a chart that goes (its scene closed)
// hands its number to the next one, which paints over its pictures instead of adding more.
std::vector<int>& freeIds() {
    static std::vector<int> ids;
    return ids;
}
int takeId() {
    static int next = 0;
    auto& free = freeIds();
    // The counter moves only when no number is free; with 2 and 0 free, 0 is taken and 2 stays.
    if (free.empty()) return next++;
    const auto lowest = std::min_element(free.begin(), free.end());
    const int id = *lowest;
    free.erase(lowest);
    return id;
}

// Paints straight into the picture's pixels (0xRRGGBBAA), which start transparent: only the
// pixels a line or a dot touches cost anything.
struct Painter {
    int w, h;
    Picture out;
    Painter(int width, int height) : w(width), h(height) {
        out.w = width;
        out.h = height;
        out.pixels.assign(static_cast<size_t>(width) * height, 0);
    }

    // Draws c over the pixel, each channel being the mean of both colours weighted by alpha.
    // Half-covering white on opaque black gives a = 0.5, oa = 1 and channels of 128. The position
    // must lie inside the picture: line() clips before it calls. Leaving when a is 0 also keeps oa
    // above zero for the division.
    void blend(int x, int y, Color c, float cover) {
        const float a = c.a * std::clamp(cover, 0.0f, 1.0f);
        if (a <= 0) return;
        uint32_t& px = out.pixels[static_cast<size_t>(y) * w + x];
        const float da = (px & 0xFF) / 255.0f;
        const float oa = a + da * (1 - a);
        auto mix = [&](float s, int shift) {
            const float d = ((px >> shift) & 0xFF) / 255.0f;
            return static_cast<uint32_t>(std::rint((s * a + d * da * (1 - a)) / oa * 255)) << shift;
        };
        px = mix(c.r, 24) | mix(c.g, 16) | mix(c.b, 8) | static_cast<uint32_t>(std::rint(oa * 255));
    }

    // A segment with round ends, `width` across, smoothed over one pixel at its edge.
    void line(Vec2 p, Vec2 q, float width, Color c) {
        const float half = width / 2;
        // The segment's box, grown by half the width and a pixel for the soft edge, then clipped
        // to the picture; a segment wholly outside leaves an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(p.x, q.x) - half - 1)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(p.x, q.x) + half + 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(p.y, q.y) - half - 1)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(p.y, q.y) + half + 1)));
        const Vec2 d = q - p;
        const float len2 = d.sqrLength();
        const Vec2 n = d.normalized();
        for (int y = y0; y <= y1; ++y) {
            // Only the stretch of the row near the line: a long slanted segment's box is mostly
            // empty.
            int from = x0, to = x1;
            // A nearly level segment keeps the full box, as dividing by a tiny n.y would give huge
            // numbers.
            if (std::abs(n.y) > 1e-3f) {
                const float cy = y + 0.5f - p.y;
                // mid is where the line crosses the centre of this row, and reach is the half
                // width measured along the row: a width of 3 at 45 degrees gives 3 / 0.707, about
                // 4.2 pixels to each side.
                const float mid = p.x + cy * n.x / n.y, reach = (half + 1.5f) / std::abs(n.y);
                from = std::max(x0, static_cast<int>(std::floor(mid - reach - 0.5f)));
                to = std::min(x1, static_cast<int>(std::ceil(mid + reach)));
            }
            for (int x = from; x <= to; ++x) {
                const Vec2 c0{x + 0.5f, y + 0.5f};
                float t = len2 > 0 ? Vec2::dot(c0 - p, d) / len2 : 0;
                // Clamping makes pixels beyond an end measure to the end point itself, which
                // rounds the ends; with no length t is 0 and the shape is a disc.
                t = std::clamp(t, 0.0f, 1.0f);
                const float dist = Vec2::distance(c0, p + d * t);
                // At width 3 the cover is full up to a distance of 1, half at 1.5 and gone at 2.
                blend(x, y, c, half + 0.5f - dist);
            }
        }
    }

    void dot(Vec2 p, float radius, Color c) { line(p, p, radius * 2, c); }

    // Moves the pixels out, so nothing may be painted after it.
    Picture picture() { return std::move(out); }
};

float unit(const Chart::Axis& a, float v) {
    // An axis without length puts every value in the middle. Values beyond the ends are not
    // clamped and give results outside 0 to 1.
    if (a.max == a.min) return 0.5f;
    return (v - a.min) / (a.max - a.min);
}

std::string tickText(const Chart::Axis& a, size_t i) {
    if (i < a.tickTexts.size()) return a.tickTexts[i];
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(a.ticks[i]));
    return buf;
}
} // namespace

Chart::Chart() : id_(takeId()) {}
// The copy takes its own number, since two charts sharing one would paint over each other's
// pictures.
Chart::Chart(const Chart& o)
    : ComponentOf<Chart>(o), x(o.x), left(o.left), right(o.right), useRight(o.useRight), series(o.series),
      gridColor(o.gridColor), axisColor(o.axisColor), backColor(o.backColor), textSize(o.textSize),
      marginLeft(o.marginLeft), marginRight(o.marginRight), marginTop(o.marginTop),
      marginBottom(o.marginBottom), id_(takeId()) {}
Chart::~Chart() {
    freeIds().push_back(id_);
}

float Chart::inset() const {
    // Room inside the plot so that marks on its edge are not cut: a dot of 10 needs 16, which
    // covers the ring of 3 painted around it.
    float r = 6;
    for (const Series& s : series)
        r = std::max({r, s.dot + 6, s.width / 2 + 2});
    return r;
}

Vec2 Chart::toPlot(Vec2 value, bool onRight) const {
    const float in = inset();
    const Axis& ay = onRight ? right : left;
    float ty = unit(ay, value.y);
    // Pixels run downwards, so larger values go up unless the axis is inverted. In a plot 200 tall
    // with an inset of 6, the axis maximum lands at 6 and the minimum at 194.
    if (!ay.inverted) ty = 1 - ty;
    return {in + unit(x, value.x) * (plotW_ - 2 * in), in + ty * (plotH_ - 2 * in)};
}

Chart::Drawn Chart::state() const {
    return {x, left, right, useRight, series, gridColor, axisColor, backColor, plotW_, plotH_};
}

void Chart::redraw() {
    GameObject* self = gameObject();
    if (!self) return;
    const Rect box = UISystem::rectOf(*self);
    // Whole pixels, since the picture is made at this size, and at least 1 even when the margins
    // are larger than the box.
    plotW_ = std::max(1.0f, std::round(box.w - marginLeft - marginRight));
    plotH_ = std::max(1.0f, std::round(box.h - marginTop - marginBottom));
    // Taken after the size is set, so a resize counts as a change too.
    Drawn now = state();
    if (hasDrawn_ && now == drawn_) return;
    drawn_ = now;
    hasDrawn_ = true;

    // A new name for new contents, so a frame that shows them differs from the one before; two
    // names in turn keep no more than two pictures per chart.
    flip_ ^= 1;
    picture_ = "chart" + std::to_string(id_) + (flip_ ? "a" : "b");
    std::vector<std::pair<Vec2, Vec2>> grid;
    std::vector<std::vector<Vec2>> lines;
    for (float t : left.ticks) {
        const float y = toPlot({x.min, t}).y;
        grid.push_back({{0, y}, {plotW_, y}});
    }
    // Dots shrink where the points crowd (twenty seasons), so the line between them still shows.
    std::vector<float> dots;
    for (const Series& s : series) {
        std::vector<Vec2> pts;
        float gap = 1e9f;
        for (Vec2 v : s.points) {
            pts.push_back(toPlot(v, s.onRight));
            // With fewer than two points the gap stays huge and the dot keeps its full size.
            if (pts.size() > 1) gap = std::min(gap, std::abs(pts.back().x - pts[pts.size() - 2].x));
        }
        // A dot of 10 shrinks to 6 where points are 30 apart, and to 4, the floor, at 15 apart. A
        // series without dots stays at 0.
        dots.push_back(std::min(s.dot, std::max(4.0f, gap * 0.2f)));
        lines.push_back(std::move(pts));
    }
    // The painter holds copies, so it does not depend on the chart staying alive or unchanged
    // until it runs.
    Pictures::addPainted(picture_, [now, grid, lines, dots]() {
        Painter p(static_cast<int>(now.w), static_cast<int>(now.h));
        for (const auto& [a, b] : grid)
            p.line(a, b, 2, now.grid);
        // The axes: the left edge and the floor of the plot.
        p.line({1.5f, 0}, {1.5f, now.h}, 3, now.axis);
        p.line({0, now.h - 1.5f}, {now.w, now.h - 1.5f}, 3, now.axis);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Series& s = now.series[i];
            for (size_t k = 1; k < lines[i].size(); ++k)
                p.line(lines[i][k - 1], lines[i][k], s.width, s.color);
        }
        // A second pass, so no line crosses another series' dots. Each series added one entry to
        // lines and dots, so one index serves all three.
        for (size_t i = 0; i < lines.size(); ++i) {
            const Series& s = now.series[i];
            if (s.dot <= 0) continue;
            for (Vec2 v : lines[i]) {
                // The wider disc in the background colour parts the dot from the lines under it.
                p.dot(v, dots[i] + 3, now.back);
                p.dot(v, dots[i], s.color);
            }
        }
        return p.picture();
    });

    GameObject* plot = self->find("plot");
    if (!plot) {
        plot = self->addChild("plot");
        plot->addComponent<Image>();
    }
    plot->rect.anchorMin = {0, 0};
    plot->rect.anchorMax = {0, 0};
    plot->rect.offsetMin = {marginLeft, marginTop};
    plot->rect.offsetMax = {marginLeft + plotW_, marginTop + plotH_};
    auto* img = plot->getComponent<Image>();
    img->color = Color::white();
    img->picture = picture_;

    placeTicks("xTick", x, 0);
    placeTicks("leftTick", left, 1);
    // Without a right axis an empty one is passed, which hides labels left from an earlier
    // drawing.
    placeTicks("rightTick", useRight ? right : Axis{}, 2);
}

// Labels are matched to ticks by their order among the children of this name: missing ones are
// added and spare ones hidden for later use. kind is 0 for the x axis, 1 for left and 2 for right.
void Chart::placeTicks(const std::string& name, const Axis& axis, int kind) {
    GameObject* self = gameObject();
    std::vector<GameObject*> have;
    for (auto& ch : self->children())
        if (ch->name == name && !ch->pendingDestroy()) have.push_back(ch.get());
    const Rect box = UISystem::rectOf(*self);
    for (size_t i = 0; i < std::max(have.size(), axis.ticks.size()); ++i) {
        if (i >= axis.ticks.size()) {
            have[i]->setActive(false);
            continue;
        }
        if (i >= have.size()) {
            GameObject* o = self->addChild(name);
            o->addComponent<Label>();
            have.push_back(o);
        }
        GameObject* o = have[i];
        o->setActive(true);
        auto* l = o->getComponent<Label>();
        l->text = tickText(axis, i);
        l->fontSize = textSize;
        l->color = axis.color;
        l->richText = false;
        const float v = axis.ticks[i];
        const float h = textSize + 16;
        Vec2 lo, hi;
        if (kind == 0) {
            const float cx = marginLeft + toPlot({v, left.min}).x;
            const float half = 50;
            // A label 100 wide is centred on its tick but kept in the box: a tick at 20 starts it
            // at 0, not -30. The inner max keeps the upper bound from falling below the lower one
            // in a box narrower than that.
            const float x0 = std::clamp(cx - half, 0.0f, std::max(0.0f, box.w - 2 * half));
            lo = {x0, marginTop + plotH_ + 6};
            hi = {x0 + 2 * half, marginTop + plotH_ + 6 + h};
            l->align = TextAlign::Center;
        } else {
            // Only the y of the result is used, so x.min merely fills the other place.
            const float cy = marginTop + toPlot({x.min, v}, kind == 2).y;
            if (kind == 1) {
                lo = {0, cy - h / 2};
                hi = {marginLeft - 14, cy + h / 2};
                l->align = TextAlign::Right;
            } else {
                lo = {marginLeft + plotW_ + 14, cy - h / 2};
                hi = {box.w, cy + h / 2};
                l->align = TextAlign::Left;
            }
        }
        o->rect.anchorMin = {0, 0};
        o->rect.anchorMax = {0, 0};
        o->rect.offsetMin = lo;
        o->rect.offsetMax = hi;
    }
}
