#pragma once
// The microbreak window's handlers: load (draws the length), activation
// (places the window at the screen's centre, topmost), the once-a-second tick
// that fills the bar and closes the window, and unload.
#include <cstdint>
#include <memory>

#include "platform/Runtime.h"
#include "platform/Toolkit.h"
#include "ui/breaks/MicroPauzeView.h"

class frmMicroPauze : public IFormEvents {
 public:
  // Creates the window's timer tmrMicroPauze (1000 ms, running) and takes the
  // view's events.
  frmMicroPauze(IMicroPauzeView& view, IToolkit& toolkit, IRuntime& runtime);
  ~frmMicroPauze() override;
  frmMicroPauze(const frmMicroPauze&) = delete;
  frmMicroPauze& operator=(const frmMicroPauze&) = delete;

  void Form_Load();
  void Form_Activate() override;
  void tmrMicroPauze_Timer();
  void Form_Unload() override;

  int32_t m_nTotal = 0;      // the microbreak's length, seconds (6 to 11)
  int32_t m_nRemaining = 0;  // seconds still to run
  ITimer& tmrMicroPauze() { return *tmrMicroPauze_; }

 private:
  void Close();

  IMicroPauzeView& view_;
  IToolkit& toolkit_;
  IRuntime& runtime_;
  std::unique_ptr<ITimer> tmrMicroPauze_;
  bool unloaded_ = false;
};
