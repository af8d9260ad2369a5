/*
 * Pins the text forms of durations and signed numbers, and the state that ResetGlobals leaves
 * behind.
 */
#include "monitor/fnTijd.h"

#include <gtest/gtest.h>

#include "monitor/modGlobals.h"

// Hours, minutes and seconds each carry the sign: -3661 is -1 hour, -1 minute and -1 second. Hours
// do not wrap at 24 and may take more than two digits.
TEST(fnTijd, DurationTexts) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},       {59, "00:00:59"},         {3599, "00:59:59"},
      {3600, "01:00:00"},    {86400, "24:00:00"},      {360000, "100:00:00"},
      {-1, "00:00:-01"},     {-61, "00:-01:-01"},      {-3600, "-01:00:00"},
      {-3661, "-01:-01:-01"}, {2147483647, "596523:14:07"}, {INT32_MIN, "-596523:-14:-08"},
  };
  for (const auto& c : cases) EXPECT_EQ(fnTijd(c.seconds), c.text) << c.seconds;
}

TEST(fnTijd, SignPositionForm) {
  EXPECT_EQ(SignPosition(30), " 30");
  EXPECT_EQ(SignPosition(0), " 0");
  EXPECT_EQ(SignPosition(-5), "-5");
}

TEST(modGlobals, StartValuesAreZeroEmptyFalse) {
  // Two fields are dirtied first, so a reset that does nothing fails here.
  modGlobals.g_Message = "x";
  modGlobals.g_BreakScreenOpen = true;
  ResetGlobals();
  EXPECT_EQ(modGlobals.g_SecondsToBreak, 0);
  EXPECT_EQ(modGlobals.g_SecondsToMicroBreak, 0);
  EXPECT_EQ(modGlobals.g_Message, "");
  EXPECT_FALSE(modGlobals.g_BreakScreenOpen);
  EXPECT_FALSE(modGlobals.g_MicroBreakScreenOpen);
  EXPECT_FALSE(modGlobals.g_MaximizeBreakScreen);
}
