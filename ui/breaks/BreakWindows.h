#pragma once
// The two break windows as the monitor shows them: each showing makes a fresh
// window and handler, loads it, shows it modally and discards both when it
// has closed.
#include "monitor/BreakWindows.h"
#include "platform/Clock.h"
#include "platform/CoverWindows.h"
#include "platform/Runtime.h"
#include "platform/Toolkit.h"
#include "ui/breaks/BreakViewFactory.h"

class BreakWindows : public IBreakWindows {
 public:
  // runtime is the program's one run-time object: its generator draws the
  // microbreak lengths of the whole run.
  BreakWindows(IToolkit& toolkit, IClock& clock, IRuntime& runtime, IBreakViewFactory& views);
  // Covers for the other monitors in the break screen's full-screen layout.
  void SetCoverWindows(ICoverWindows* covers) { covers_ = covers; }
  BreakOutcome ShowPauzeModal(const BreakScreenChoices& choices) override;
  void ShowMicroPauzeModal() override;

 private:
  IToolkit& toolkit_;
  IClock& clock_;
  IRuntime& runtime_;
  IBreakViewFactory& views_;
  ICoverWindows* covers_ = nullptr;
};
