#pragma once
// A short desktop notification with the program's icon.
#include <string>

class INotifier {
 public:
  virtual ~INotifier() = default;
  // Shows text as a notification; never fails (a desktop without a
  // notification service shows it another way or not at all).
  virtual void Notify(const std::string& text) = 0;
};
