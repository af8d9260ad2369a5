#pragma once
// The break message as stored and as shown. The store keeps the message the
// user typed, or the default in the program's source language; the default
// is shown in the user's language, and a shown default is stored as the
// source text again, so that the store never depends on the language.
#include <string>

#include "text/Translate.h"

inline constexpr const char* kDefaultBreakMessage = N_("Break!");

inline std::string ShownBreakMessage(const std::string& stored) {
  return stored == kDefaultBreakMessage ? tx(kDefaultBreakMessage) : stored;
}

inline std::string StoredBreakMessage(const std::string& shown) {
  return shown == tx(kDefaultBreakMessage) ? std::string(kDefaultBreakMessage) : shown;
}
