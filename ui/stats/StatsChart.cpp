/*
 * Turns the figures of a list of days into rectangles, lines and texts at pixel positions, and
 * draws nothing itself. BuildChart finds the largest active time and break count, picks a step and
 * a top value for each axis, and places everything in the plot by those two scales. Positions grow
 * downwards, so a larger value has a smaller y. Shapes carry an ink instead of a colour; InkColour
 * looks it up in the set that ChartColoursFor derives from the window's background and text.
 */
#include "ui/stats/StatsChart.h"

#include <algorithm>
#include <cstdio>

#include "monitor/fnTijd.h"
#include "ui/stats/StatsTexts.h"
#include "text/Format.h"
#include "text/Translate.h"

namespace {

// A step of the time axis (seconds) that gives at most five lines.
int64_t TimeStep(int64_t most) {
  static const int64_t kSteps[] = {900, 1800, 3600, 7200, 10800, 14400, 21600, 43200};
  // Takes the smallest step of which five reach the largest value: 18000 seconds give 3600, one
  // second more gives 7200.
  for (const int64_t step : kSteps)
    if (most <= step * 5) return step;
  return 86400;
}

// The same for numbers of breaks: for 12, five steps of 2 reach only 10, so the step is 5.
int CountStep(int most) {
  for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500})
    if (most <= step * 5) return step;
  return 1000;
}

std::string DayLabel(const CivilDate& date) {
  char month[8], day[8];
  std::snprintf(month, sizeof month, "%02d", date.month);
  std::snprintf(day, sizeof day, "%02d", date.day);
  // TRANSLATORS: a day under the statistics chart's bars: the month, then the
  // day of the month, each of two digits ("01-05"); reorder them with %2$s.
  return text::Format(tx("%1$s-%2$s"), {month, day});
}

// From 0 for black to 1 for white, with green weighing most and blue least, roughly as the eye
// sees them.
double Lightness(Rgb c) {
  return (0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF)) / 255.0;
}

Rgb Mix(Rgb a, Rgb b, double share) {  // share of b
  Rgb out = 0;
  for (int shift : {16, 8, 0}) {
    // Adding 0.5 below rounds each channel to the nearest whole number. White mixed with a 0.2
    // share of black gives 255 * 0.8 = 204, so 0xCCCCCC.
    const double x = ((a >> shift) & 0xFF) * (1 - share) + ((b >> shift) & 0xFF) * share;
    out |= static_cast<Rgb>(x + 0.5) << shift;
  }
  return out;
}

}  // namespace

std::string HoursMinutes(int64_t seconds) {
  char buf[32];
  // Seconds are cut off, not rounded, and hours run on past 24: 5399 gives "1:29", 90000 gives
  // "25:00".
  std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds % 3600 / 60));
  return buf;
}

ChartModel BuildChart(const std::vector<DayFigures>& days, int width, int height, int textHeight) {
  ChartModel chart;
  chart.width = width;
  chart.height = height;
  // The margins follow the text height, so that labels keep their room: 16 pixels give 64 on the
  // left, 48 on the right, 40 above and 32 below.
  const int line = std::max(textHeight, 8);
  const int left = line * 4, right = line * 3, top = line * 2 + line / 2, bottom = line * 2;
  const int plotWidth = std::max(width - left - right, 1);
  const int plotHeight = std::max(height - top - bottom, 1);
  const int baseY = top + plotHeight;

  int64_t mostActive = 0;
  int mostBreaks = 0;
  for (const DayFigures& d : days) {
    mostActive = std::max(mostActive, d.activeSeconds);
    mostBreaks = std::max({mostBreaks, d.breaksTaken, d.breaksIgnored});
  }
  const int64_t timeStep = TimeStep(mostActive);
  // Rounds up to a whole step: 10000 seconds have a step of 3600 and a top of 10800. Without any
  // activity the rounding gives 0, and the max keeps one step, since timeY divides by this value.
  const int64_t timeTop = std::max<int64_t>(timeStep, (mostActive + timeStep - 1) / timeStep * timeStep);
  const int countStep = CountStep(mostBreaks);
  const int countTop = std::max(countStep, (mostBreaks + countStep - 1) / countStep * countStep);
  // Multiplies before dividing, as whole-number division first would turn nearly every value into
  // 0. The product is 64 bits wide.
  const auto timeY = [&](int64_t s) { return baseY - static_cast<int>(s * plotHeight / timeTop); };
  const auto countY = [&](int n) { return baseY - n * plotHeight / countTop; };

  // Legend: a square and its text for each kind of bar.
  const struct { ChartInk ink; const char* text; } kLegend[] = {
      {ChartInk::Active, statstext::kLegendActive},
      {ChartInk::Taken, statstext::kLegendTaken},
      {ChartInk::Ignored, statstext::kLegendIgnored}};  // shown through tx()
  const int legendY = line;
  for (int i = 0; i < 3; ++i) {
    const int x = left + i * (plotWidth / 3);
    chart.rects.push_back({x, legendY - line / 2, line, line, kLegend[i].ink});
    chart.texts.push_back({x + line + line / 2, legendY, ChartText::Align::Left, tx(kLegend[i].text)});
  }

  // Grid and the time axis's labels; the count axis's labels on the right.
  for (int64_t s = 0; s <= timeTop; s += timeStep) {
    const int y = timeY(s);
    chart.lines.push_back({left, y, left + plotWidth, y, s == 0 ? ChartInk::Axis : ChartInk::Grid});
    chart.texts.push_back({left - line / 2, y, ChartText::Align::Right, HoursMinutes(s)});
  }
  for (int n = 0; n <= countTop; n += countStep)
    chart.texts.push_back({left + plotWidth + line / 2, countY(n), ChartText::Align::Left,
                           std::to_string(n)});
  chart.lines.push_back({left, top, left, baseY, ChartInk::Axis});
  chart.lines.push_back({left + plotWidth, top, left + plotWidth, baseY, ChartInk::Axis});

  // The bars; a day label wherever one fits (each label is about five digits wide).
  const int count = std::max<int>(static_cast<int>(days.size()), 1);
  const int labelWidth = line * 3;
  const int slotWidth = plotWidth / count;
  // Rounded up, so that labels do not overlap: 30 days in 600 pixels have slots of 20, and labels
  // 48 wide go under every third day. The inner max avoids a division by zero when there are more
  // days than pixels.
  const int labelEvery = std::max(1, (labelWidth + slotWidth - 1) / std::max(slotWidth, 1));
  for (int i = 0; i < static_cast<int>(days.size()); ++i) {
    const DayFigures& d = days[i];
    const int x = left + i * plotWidth / count;
    // The difference of two rounded edges, not a fixed width: 7 days in 100 pixels get slots of 14
    // or 15, which meet without gaps and end exactly at the plot's right edge.
    const int slot = (i + 1) * plotWidth / count - i * plotWidth / count;
    // In percent of the slot, the active bar covers 10 to 55, the taken bar 57 to 72 and the
    // ignored bar 74 to 89; the rest separates the days.
    const int activeWidth = std::max(1, slot * 45 / 100);
    const int narrow = std::max(1, slot * 15 / 100);
    const int y = timeY(d.activeSeconds);
    // A time too short for the scale still shows as one pixel, while a day without activity gets
    // no bar.
    if (d.activeSeconds > 0)
      chart.rects.push_back({x + slot / 10, y, activeWidth, std::max(baseY - y, 1), ChartInk::Active});
    if (d.breaksTaken > 0)
      chart.rects.push_back({x + slot * 57 / 100, countY(d.breaksTaken), narrow,
                             baseY - countY(d.breaksTaken), ChartInk::Taken});
    if (d.breaksIgnored > 0)
      chart.rects.push_back({x + slot * 74 / 100, countY(d.breaksIgnored), narrow,
                             baseY - countY(d.breaksIgnored), ChartInk::Ignored});
    const int fromEnd = static_cast<int>(days.size()) - 1 - i;  // today always labelled
    if (fromEnd % labelEvery == 0)
      chart.texts.push_back({x + slot / 2, baseY + line, ChartText::Align::Centre, DayLabel(d.date)});
    const std::string active = fnTijd(static_cast<int32_t>(std::min<int64_t>(d.activeSeconds, INT32_MAX)));
    // The plural form follows the breaks taken; the wording for the ignored ones is the same in
    // both.
    chart.summary += LogDateText(d.date) +
                     // Read aloud with the day's bar, after its date:
                     // "2008-01-5: active 01:20:00, 3 breaks taken, 1 ignored".
                     text::Format(ntx(": active %s, %d break taken, %d ignored",
                                      ": active %s, %d breaks taken, %d ignored",
                                      static_cast<unsigned long>(d.breaksTaken)),
                                  {active, std::to_string(d.breaksTaken), std::to_string(d.breaksIgnored)}) +
                     "\n";
  }
  return chart;
}

ChartColours ChartColoursFor(Rgb background, Rgb text) {
  const bool dark = Lightness(background) < 0.5;
  ChartColours c{};
  c.background = background;
  c.text = text;
  // Axis and grid are blends of the two given colours, so they stay between background and text in
  // a light or a dark theme.
  c.axis = Mix(background, text, 0.8);
  c.grid = Mix(background, text, 0.2);
  // Blue, green and red that stand out from the background in both themes.
  c.active = dark ? 0x6CA6E8 : 0x2A6FB8;
  c.taken = dark ? 0x6FD08C : 0x1E8A3C;
  c.ignored = dark ? 0xF08070 : 0xC0392B;
  return c;
}

Rgb InkColour(const ChartColours& c, ChartInk ink) {
  switch (ink) {
    case ChartInk::Text: return c.text;
    case ChartInk::Axis: return c.axis;
    case ChartInk::Grid: return c.grid;
    case ChartInk::Active: return c.active;
    case ChartInk::Taken: return c.taken;
    case ChartInk::Ignored: return c.ignored;
  }
  // Reached only by a value that no case above handles.
  return c.text;
}
