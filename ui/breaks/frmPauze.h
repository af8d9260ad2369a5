#pragma once
// The break screen's handlers: load, activation, the once-a-second tick, the
// Ignore and postpone buttons and unload. The screen counts the minimum break
// down with a shrinking bar, shows the clock and the remaining time, offers
// Ignore (and the postpone, when asked to) from its third tick on and closes
// itself when the break has passed. It knows how it ended.
#include <cstdint>
#include <memory>
#include <string>

#include "monitor/BreakWindows.h"
#include "platform/Clock.h"
#include "platform/CoverWindows.h"
#include "platform/Toolkit.h"
#include "ui/breaks/PauzeView.h"

// The postpone button's caption for a postpone of seconds: "Postpone 5 minutes".
std::string PostponeCaption(int32_t seconds);

class frmPauze : public IPauzeEvents {
 public:
  // Creates the window's timer tmrPauze (1000 ms, running) and takes the
  // view's events.
  // In the full-screen layout covers (when given) fill the other monitors
  // for as long as the window is loaded.
  // choices says which buttons it offers.
  frmPauze(IPauzeView& view, IToolkit& toolkit, IClock& clock, ICoverWindows* covers = nullptr,
           const BreakScreenChoices& choices = {});
  ~frmPauze() override;
  frmPauze(const frmPauze&) = delete;
  frmPauze& operator=(const frmPauze&) = delete;

  void Form_Load();
  void Form_Activate() override;
  void tmrPauze_Timer();
  void btnNegeren_Click() override;
  void btnPostpone_Click() override;
  void Form_Unload() override;

  int32_t m_nElapsed = 0;  // ticks since the window was loaded
  // Taken until a button says otherwise; a close by the system is a break taken.
  BreakOutcome outcome() const { return outcome_; }
  ITimer& tmrPauze() { return *tmrPauze_; }

 private:
  void FullScreenLayout();
  void Close();

  IPauzeView& view_;
  IToolkit& toolkit_;
  IClock& clock_;
  ICoverWindows* covers_;
  BreakScreenChoices choices_;
  BreakOutcome outcome_ = BreakOutcome::Taken;
  std::unique_ptr<ITimer> tmrPauze_;
  bool unloaded_ = false;
};
