#pragma once
// Locks the screen through the desktop's own locker.
#include <functional>
#include <string>

class IScreenLocker {
 public:
  virtual ~IScreenLocker() = default;
  // Asks the desktop to lock the screen and returns at once. When the
  // desktop cannot lock (no locker, a refusal), failed runs later on the
  // user-interface thread with why, in a few words.
  virtual void Lock(std::function<void(const std::string& why)> failed) = 0;
};
