/*
 * Formats a time with zero-padded two-digit fields, such as 09:05:07.
 */
#include "ui/breaks/BreakLayout.h"

#include <cstdio>

std::string ClockText(const LocalDateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return text;
}
