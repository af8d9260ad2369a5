#pragma once
// The statistics window's bar chart as plain shapes: per day a bar of the
// active time and two narrow bars of the breaks taken and ignored, a time
// axis on the left, a count axis on the right, day labels below and a
// legend above. Each view paints the shapes with its own tools.
#include <cstdint>
#include <string>
#include <vector>

#include "log/DayFigures.h"

// What a shape is painted with; the view maps each to a colour.
enum class ChartInk { Text, Axis, Grid, Active, Taken, Ignored };

struct ChartRect {
  int x, y, width, height;
  ChartInk ink;
};
struct ChartLine {
  int x1, y1, x2, y2;
  ChartInk ink;
};
struct ChartText {
  enum class Align { Left, Centre, Right };
  int x, y;  // the anchor: y is the text's vertical middle
  Align align;
  std::string text;
};

struct ChartModel {
  int width = 0, height = 0;
  std::vector<ChartRect> rects;
  std::vector<ChartLine> lines;
  std::vector<ChartText> texts;
  // What the chart shows as text, a day to a line, for a screen reader.
  std::string summary;
};

// The chart of the days in a box of width x height pixels (at 96 dpi),
// with text of textHeight pixels.
ChartModel BuildChart(const std::vector<DayFigures>& days, int width, int height, int textHeight);

// A colour as 0xRRGGBB.
using Rgb = uint32_t;
struct ChartColours {
  Rgb background, text, axis, grid, active, taken, ignored;
};
// Colours for a chart on the window's background with the window's text
// colour: darker bars on a light background, lighter ones on a dark one.
ChartColours ChartColoursFor(Rgb background, Rgb text);
Rgb InkColour(const ChartColours& colours, ChartInk ink);

// "H:MM" of a number of seconds, for the time axis.
std::string HoursMinutes(int64_t seconds);
