#pragma once
// winmm and user32 services for the break: the system's event sounds and
// the workstation lock.
#include <string>
#include <vector>

namespace native {

// Plays the first of the system's event sounds (registry aliases under
// AppEvents\Schemes\Apps\.Default) that has a sound set, asynchronously;
// false when none has one. Never blocks.
bool PlayEventSound(const std::vector<std::string>& aliases);

// LockWorkStation; false with the system's reason when the lock was refused.
bool LockTheWorkstation(std::string& why);

}  // namespace native
