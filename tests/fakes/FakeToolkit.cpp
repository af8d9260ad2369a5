/*
 * Hands out timers that the caller owns while keeping raw pointers to them for the test, and turns
 * event pumping and message boxes into counts, records and scripted answers.
 */
#include "FakeToolkit.h"

#include <algorithm>

namespace {
// A timer that removes itself from the toolkit's list when destroyed.
class TrackedTimer : public FakeTimer {
 public:
  TrackedTimer(std::vector<FakeTimer*>& list, int interval, bool enabled,
               std::function<void()> onTimer)
      : FakeTimer(interval, enabled, std::move(onTimer)), list_(list) {}
  // The entry is nulled, not erased, so the indexes of later timers stay put. The list belongs to
  // the toolkit, which must therefore outlive its timers.
  ~TrackedTimer() override { std::replace(list_.begin(), list_.end(), static_cast<FakeTimer*>(this), static_cast<FakeTimer*>(nullptr)); }

 private:
  std::vector<FakeTimer*>& list_;
};
}  // namespace

std::unique_ptr<ITimer> FakeToolkit::CreateTimer(int interval, bool enabled,
                                                 std::function<void()> onTimer) {
  auto timer = std::make_unique<TrackedTimer>(timers, interval, enabled, std::move(onTimer));
  timers.push_back(timer.get());
  return timer;
}

void FakeToolkit::RunPendingEvents() {
  ++pendingEventsCount;
  if (onPendingEvents) onPendingEvents(pendingEventsCount);
}

int FakeToolkit::MsgBox(const std::string& prompt, int style, const std::string& title) {
  boxes.push_back({prompt, style, title});
  if (answers.empty()) return box::Ok;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}
