#pragma once
// The break's sounds and the screen lock on Windows: the system's event
// sounds through PlaySound, and LockWorkStation.
#include "platform/ScreenLocker.h"
#include "platform/Sound.h"

class Win32Sound : public ISound {
 public:
  void Play(SoundEvent event) override;
};

class Win32ScreenLocker : public IScreenLocker {
 public:
  void Lock(std::function<void(const std::string& why)> failed) override;
};
