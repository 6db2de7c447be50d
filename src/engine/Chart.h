#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"

#include <string>
#include <vector>

// A line chart drawn by the game. Lines, dots and grid are painted into one picture the size of
// the plot, only when what the chart shows changes; the tick texts are Labels in the margins
// around it, so a frame draws one picture and a few texts whose textures are kept.
//
// Fill the fields, then call redraw(). Its object's rectangle holds the plot and the margins;
// the chart makes its children itself: "plot" (an Image) and the tick Labels "xTick",
// "leftTick" and "rightTick".
class Chart : public ComponentOf<Chart> {
public:
    Chart();
    Chart(const Chart& o);
    ~Chart() override;
    Chart& operator=(const Chart&) = delete;

    struct Axis {
        float min = 0, max = 1;
        // Values grow downwards: the smallest at the top (a place in a table: 1st at the top).
        bool inverted = false;
        std::vector<float> ticks;
        std::vector<std::string> tickTexts; // one per tick; missing ones show the value
        Color color = Color::white();       // the tick texts
        bool operator==(const Axis&) const = default;
    };
    struct Series {
        std::vector<Vec2> points; // in axis values, joined in this order
        Color color = Color::white();
        float width = 8; // line width, reference pixels
        float dot = 12;  // dot radius; 0 for none
        bool onRight = false;
        bool operator==(const Series&) const = default;
    };

    Axis x, left, right;
    bool useRight = false;
    std::vector<Series> series;
    Color gridColor{1, 1, 1, 0.2f};
    Color axisColor{1, 1, 1, 0.6f};
    // Behind the dots' outline, so crossing lines stay apart: the colour the chart stands on.
    Color backColor = Color::black();
    float textSize = kMinTextSize;
    float marginLeft = 110, marginRight = 100, marginTop = 30, marginBottom = 70;

    // Paints the plot and sets the tick labels from the fields; does nothing when they are what
    // was drawn last.
    void redraw();
    // Where a value lands within the plot, in the plot's pixels (0, 0 its top left).
    Vec2 toPlot(Vec2 value, bool onRight = false) const;
    // The plot's size in reference pixels as last drawn.
    Vec2 plotSize() const { return {plotW_, plotH_}; }
    const std::string& pictureName() const { return picture_; }
    // Space kept inside the plot so a dot on its edge is drawn whole.
    float inset() const;

private:
    struct Drawn {
        Axis x, left, right;
        bool useRight = false;
        std::vector<Series> series;
        Color grid, axis, back;
        float w = 0, h = 0;
        bool operator==(const Drawn&) const = default;
    };
    Drawn state() const;
    void placeTicks(const std::string& name, const Axis& axis, int kind);
    int id_;
    int flip_ = 0;
    float plotW_ = 0, plotH_ = 0;
    std::string picture_;
    Drawn drawn_;
    bool hasDrawn_ = false;
};
