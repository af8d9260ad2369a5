#pragma once
// The platform services of pause, warning and waiting break as fakes: a
// recording notifier, a full-screen state the test sets, recording covers.
#include <string>
#include <vector>

#include "platform/CoverWindows.h"
#include "platform/FullScreenProbe.h"
#include "platform/Notifier.h"

class FakeNotifier : public INotifier {
 public:
  void Notify(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class FakeFullScreenProbe : public IFullScreenProbe {
 public:
  bool ActiveWindowIsFullScreen() override {
    ++asked;
    return fullScreen;
  }
  bool fullScreen = false;
  int asked = 0;
};

class FakeCoverWindows : public ICoverWindows {
 public:
  void CoverAllBut(const ScreenRect& keep) override {
    covering = true;
    kept.push_back(keep);
  }
  void Uncover() override {
    if (covering) ++uncovered;
    covering = false;
  }
  bool covering = false;
  int uncovered = 0;
  std::vector<ScreenRect> kept;
};
