#pragma once
// The desktop's sound theme through libcanberra: "bell" when a break
// begins, "complete" when it has run its course. A thread of its own talks
// to the sound server, so that a slow or missing server never holds up the
// user-interface thread; without a server nothing is heard.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Sound.h"

class CanberraSound : public ISound {
 public:
  CanberraSound() = default;
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  void Play(SoundEvent event) override;

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<SoundEvent> queue_;
  bool stopping_ = false;
  std::thread worker_;  // started by the first Play
};
