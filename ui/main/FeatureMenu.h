#pragma once
// The main window's menu items for the pause, the warning and the waiting
// break: "Pause reminders" with its four lengths, "Resume reminders" while
// paused, and two check items.
#include "monitor/Features.h"
#include "monitor/Monitor.h"
#include "text/Translate.h"

// The lengths "Pause reminders" offers, in menu order (0: until the user
// resumes).
struct PauseLength {
  const char* caption;
  int minutes;
};
inline constexpr PauseLength kPauseLengths[] = {
    {N_("&30 minutes"), 30}, {N_("&1 hour"), 60}, {N_("&2 hours"), 120}, {N_("&Until I resume"), 0}};

class IFeatureMenuEvents {
 public:
  virtual ~IFeatureMenuEvents() = default;
  virtual void mnuPause_Click(int minutes) = 0;  // 0: until the user resumes
  virtual void mnuResume_Click() = 0;
  virtual void mnuWarn_Click(bool checked) = 0;
  virtual void mnuFullScreen_Click(bool checked) = 0;
};

class IFeatureMenuView {
 public:
  virtual ~IFeatureMenuView() = default;
  virtual void SetFeatureEvents(IFeatureMenuEvents* events) = 0;
  // Paused: "Resume reminders" in place of "Pause reminders".
  virtual void ShowPaused(bool paused) = 0;
  virtual void SetWarnChecked(bool checked) = 0;
  virtual void SetFullScreenChecked(bool checked) = 0;
};

class FeatureMenu : public IFeatureMenuEvents {
 public:
  FeatureMenu(IFeatureMenuView& view, Features& features, Monitor& monitor);
  ~FeatureMenu() override;
  FeatureMenu(const FeatureMenu&) = delete;
  FeatureMenu& operator=(const FeatureMenu&) = delete;

  // The items as the features stand (after loading, and whenever a pause ends).
  void Refresh();

  void mnuPause_Click(int minutes) override;
  void mnuResume_Click() override;
  void mnuWarn_Click(bool checked) override;
  void mnuFullScreen_Click(bool checked) override;

 private:
  IFeatureMenuView& view_;
  Features& features_;
  Monitor& monitor_;
};
