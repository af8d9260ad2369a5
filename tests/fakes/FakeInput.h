#pragma once
// A scripted cursor and key source that records every query.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/User32.h"

class FakeInput : public IInput {
 public:
  bool GetCursorPos(POINTAPI& pt) override {
    ++cursorQueries;
    pt = cursor;
    return true;
  }
  int16_t GetAsyncKeyState(int32_t vKey) override {
    queried.push_back(vKey);
    auto it = keys.find(vKey);
    if (it == keys.end()) return 0;
    const int16_t state = it->second;
    // Bit 0 reports a press once: the next query no longer sees it.
    it->second = static_cast<int16_t>(state & ~0x0001);
    return state;
  }
  POINTAPI cursor{};
  std::map<int32_t, int16_t> keys;  // virtual-key code -> state
  std::vector<int32_t> queried;
  int cursorQueries = 0;
};
