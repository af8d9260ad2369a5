#include "adapters/canberra/CanberraSound.h"

#include <canberra.h>

#include <string>

#include "text/Translate.h"

namespace {

// The sound theme's event names, and what they mean here (the sound server
// shows the description, as the name of the sound being played).
struct EventSound {
  const char* id;
  std::string description;
};

EventSound SoundOf(SoundEvent event) {
  switch (event) {
    case SoundEvent::BreakStarts: return {"bell", tx("A break begins")};
    case SoundEvent::BreakEnds: return {"complete", tx("The break is over")};
  }
  return {"bell", tx("A break begins")};
}

}  // namespace

CanberraSound::~CanberraSound() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void CanberraSound::Play(SoundEvent event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Sounds that could not be played in time are not piled up.
    if (queue_.size() >= 4) return;
    queue_.push_back(event);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void CanberraSound::Run() {
  ca_context* context = nullptr;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    const EventSound sound = SoundOf(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (!context && ca_context_create(&context) == CA_SUCCESS) {
      ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "RSI Tempolino",
                              CA_PROP_APPLICATION_ID, "rsitempolino",
                              CA_PROP_APPLICATION_ICON_NAME, "rsitempolino", nullptr);
    }
    if (context) {
      const int result =
          ca_context_play(context, 0, CA_PROP_EVENT_ID, sound.id, CA_PROP_EVENT_DESCRIPTION,
                          sound.description.c_str(), nullptr);
      // No server, or one that went away: silence now, and a fresh
      // connection at the next event (a server started later is found).
      if (result < 0 && result != CA_ERROR_NOTFOUND && result != CA_ERROR_DISABLED) {
        ca_context_destroy(context);
        context = nullptr;
      }
    }
    lock.lock();
  }
  lock.unlock();
  if (context) ca_context_destroy(context);
}
