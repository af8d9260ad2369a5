// The idle-notification sources' rules and the detector's queries answered
// from them.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "adapters/activity/IdleActivity.h"
#include "adapters/activity/IdleInput.h"
#include "monitor/clsInputCheck.h"

namespace {

// An idle notification ends the activity, but a resume is remembered until the next query takes
// it, so input that came and went between two polls still counts once.
TEST(IdleState, ActiveWhileNotIdleOrOnceAfterAResume) {
  IdleState s;
  EXPECT_TRUE(s.TakeActiveSincePoll()) << "a new notification is not idle";
  s.Idled();
  EXPECT_FALSE(s.TakeActiveSincePoll());
  EXPECT_FALSE(s.TakeActiveSincePoll());
  s.Resumed();
  EXPECT_TRUE(s.TakeActiveSincePoll());
  EXPECT_TRUE(s.TakeActiveSincePoll()) << "still not idle";
  s.Idled();
  s.Resumed();
  s.Idled();
  EXPECT_TRUE(s.TakeActiveSincePoll()) << "the resume between two polls counts";
  EXPECT_FALSE(s.TakeActiveSincePoll()) << "and only once";
}

// The cases fit a limit of one second or the time since the previous poll, whichever is longer:
// 999 ms idle counts even 300 ms after the last poll, 1000 ms does not, and 4000 ms counts after a
// 300000 ms gap.
TEST(ActiveByIdleTime, InputAfterThePreviousPollOrWithinTheTimeOut) {
  struct Case {
    uint64_t idleMs, sincePollMs;
    bool active;
  } cases[] = {
      {0, 1000, true},        {999, 1000, true},     {1000, 1000, false},
      {5000, 1000, false},    {1200, 1000, false},   {999, 300, true},    // polled early
      {1000, 300, false},     {4000, 300000, true},  // input during a long break window
      {300001, 300000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ActiveByIdleTime(c.idleMs, c.sincePollMs), c.active)
        << "idle " << c.idleMs << " ms, " << c.sincePollMs << " ms since the previous poll";
}

// Gives one scripted answer per poll. front() on an empty deque is undefined, so a test must
// script at least as many answers as it causes polls.
class ScriptedSource : public IActivitySource {
 public:
  explicit ScriptedSource(std::deque<bool> answers) : answers_(std::move(answers)) {}
  bool ActiveSincePoll() override {
    ++polls;
    const bool a = answers_.front();
    answers_.pop_front();
    return a;
  }
  int polls = 0;

 private:
  std::deque<bool> answers_;
};

TEST(IdleInput, OnePollTakesOneAnswerAndReportsItAsOneKeyPress) {
  auto owned = std::make_unique<ScriptedSource>(std::deque<bool>{true, false, true});
  // Taken before the move, which leaves owned null; it is used below to count the polls.
  ScriptedSource* source = owned.get();
  IdleInput input(std::move(owned));

  // Starts away from 0,0 so that the checks show both coordinates being overwritten.
  POINTAPI pt{5, 7};
  EXPECT_TRUE(input.GetCursorPos(pt));
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, 0);
  EXPECT_EQ(input.GetAsyncKeyState(0), 0x0001) << "pressed since the previous query";
  EXPECT_EQ(input.GetAsyncKeyState(1), 0) << "reported once";
  EXPECT_EQ(input.GetAsyncKeyState(0), 0);

  input.GetCursorPos(pt);
  for (int vk = 0; vk <= 255; ++vk) EXPECT_EQ(input.GetAsyncKeyState(vk), 0) << vk;
  EXPECT_EQ(source->polls, 2) << "key queries do not ask the source";

  // The third answer is true. Codes outside 0 to 255 get 0 without using up the press, so 37 still
  // finds it.
  input.GetCursorPos(pt);
  EXPECT_EQ(input.GetAsyncKeyState(-1), 0);
  EXPECT_EQ(input.GetAsyncKeyState(256), 0);
  EXPECT_EQ(input.GetAsyncKeyState(37), 0x0001);
}

// Each InputCheck takes one answer, five for five calls, and a true leaves nothing behind for the
// false after it.
TEST(IdleInput, TheDetectorSeesTheSourcesAnswersPollByPoll) {
  IdleInput input(std::make_unique<ScriptedSource>(std::deque<bool>{true, true, false, true, false}));
  clsInputCheck check(input);
  bool seen[5];
  for (bool& s : seen) s = check.InputCheck();
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
  EXPECT_FALSE(seen[2]);
  EXPECT_TRUE(seen[3]);
  EXPECT_FALSE(seen[4]);
}

TEST(IdleInput, ClockOnlyEverySecondActive) {
  IdleInput input(std::make_unique<ClockOnlySource>());
  clsInputCheck check(input);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(check.InputCheck()) << i;
}

}  // namespace
