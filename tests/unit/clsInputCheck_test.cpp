/*
 * Checks how a poll decides whether the user did something: it compares the cursor with the
 * position of the previous poll, and only if that is unchanged asks for key codes from 0 upward
 * until one counts as pressed. The fake input records the codes asked for, so the tests also fix
 * where a poll stops.
 */
#include "monitor/clsInputCheck.h"

#include <gtest/gtest.h>

#include "fakes/FakeInput.h"

// A new checker holds (0, 0) as its previous position, so a cursor at (5, 7) counts as a move on
// the first poll.
TEST(clsInputCheck, FirstPollComparesAgainstOrigin) {
  FakeInput in;
  clsInputCheck atOrigin(in);
  EXPECT_FALSE(atOrigin.InputCheck());
  EXPECT_EQ(in.queried.size(), 256u);  // all codes 0..255 asked

  FakeInput in2;
  in2.cursor = {5, 7};
  clsInputCheck elsewhere(in2);
  EXPECT_TRUE(elsewhere.InputCheck());
  EXPECT_TRUE(in2.queried.empty());  // a move asks no key
  EXPECT_FALSE(elsewhere.InputCheck());  // still: previous position was taken over
}

TEST(clsInputCheck, MovesAndKeys) {
  struct Case {
    const char* what;
    POINTAPI second;
    std::map<int32_t, int16_t> keys;
    bool expected;
    // Codes are asked from 0, so a key found at code n takes n + 1 queries: 0x41 gives 0x42. Bits
    // 0x8000 and 0x0001 count as pressed, 0x0100 does not.
    size_t queries;
  } cases[] = {
      {"horizontal move", {11, 20}, {}, true, 0},
      {"vertical move", {10, 21}, {}, true, 0},
      {"held key", {10, 20}, {{0x41, static_cast<int16_t>(0x8000)}}, true, 0x42},
      {"pressed since last query", {10, 20}, {{0x20, 0x0001}}, true, 0x21},
      {"left mouse button (vk 1)", {10, 20}, {{1, static_cast<int16_t>(0x8000)}}, true, 2},
      {"other bits only", {10, 20}, {{0x30, 0x0100}}, false, 256},
      {"nothing", {10, 20}, {}, false, 256},
  };
  for (const auto& c : cases) {
    FakeInput in;
    in.cursor = {10, 20};
    clsInputCheck check(in);
    // This poll uses up the move from the origin to (10, 20). It asks for no keys, so queried
    // holds only the codes of the second poll.
    ASSERT_TRUE(check.InputCheck());
    in.cursor = c.second;
    in.keys = c.keys;
    EXPECT_EQ(check.InputCheck(), c.expected) << c.what;
    EXPECT_EQ(in.queried.size(), c.queries) << c.what;  // stops at the first key found
    if (!in.queried.empty()) {
      EXPECT_EQ(in.queried.front(), 0) << c.what;
    }
  }
}

TEST(clsInputCheck, HeldKeyIsSeenOnEveryPoll) {
  FakeInput in;
  clsInputCheck check(in);
  in.keys[0x10] = static_cast<int16_t>(0x8000);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(check.InputCheck());
  in.keys[0x10] = 0;
  EXPECT_FALSE(check.InputCheck());
}

// An exception from the input is caught inside the poll and reported as no input.
TEST(clsInputCheck, FailureReadsAsNoInput) {
  struct Throwing : IInput {
    bool GetCursorPos(POINTAPI&) override { throw std::runtime_error("gone"); }
    int16_t GetAsyncKeyState(int32_t) override { return 0; }
  } in;
  clsInputCheck check(in);
  EXPECT_FALSE(check.InputCheck());
}

TEST(clsInputCheck, Properties) {
  FakeInput in;
  clsInputCheck check(in);
  EXPECT_EQ(check.nSecondenIdle(), 0);
  EXPECT_FALSE(check.bUserIsActive());
  check.set_bUserIsActive(true);
  EXPECT_TRUE(check.bUserIsActive());
  check.set_bUserIsActive(false);
  EXPECT_FALSE(check.bUserIsActive());
  // Numbers other than 0 and 1 are accepted, and whatever is not zero reads back as true.
  check.set_bUserIsActive(-1);
  EXPECT_TRUE(check.bUserIsActive());
  check.set_bUserIsActive(7);
  EXPECT_TRUE(check.bUserIsActive());
  check.set_nSecondenIdle(42);
  EXPECT_EQ(check.nSecondenIdle(), 42);
}
