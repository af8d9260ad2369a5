#pragma once
// The main window's items for the break choices: "Take a break now", and
// "Break options", a submenu of check items, one per option.
#include "monitor/BreakChoices.h"
#include "monitor/Monitor.h"
#include "text/Translate.h"

inline constexpr const char* kTakeBreakNowText = N_("Take a &break now");
inline constexpr const char* kBreakOptionsText = N_("Break &options");

struct BreakOptionItem {
  BreakOption option;
  const char* text;  // with its access key
  const char* name;  // the item's object name
};

// The submenu's check items, in their order.
inline constexpr BreakOptionItem kBreakOptionItems[] = {
    {BreakOption::Postpone, N_("Offer to &postpone breaks by 5 minutes"), "mnuPostpone"},
    {BreakOption::Strict, N_("&Strict breaks"), "mnuStrict"},
    {BreakOption::Sound, N_("S&ound at the start and end of a break"), "mnuSound"},
    {BreakOption::Lock, N_("&Lock the screen during breaks"), "mnuLock"},
};

class IBreakOptionsMenuEvents {
 public:
  virtual ~IBreakOptionsMenuEvents() = default;
  virtual void mnuTakeBreakNow_Click() = 0;
  virtual void mnuBreakOption_Click(BreakOption option, bool checked) = 0;
};

class IBreakOptionsMenuView {
 public:
  virtual ~IBreakOptionsMenuView() = default;
  virtual void SetBreakOptionsEvents(IBreakOptionsMenuEvents* events) = 0;
  virtual void SetBreakOptionChecked(BreakOption option, bool checked) = 0;
};

class BreakOptionsMenu : public IBreakOptionsMenuEvents {
 public:
  BreakOptionsMenu(IBreakOptionsMenuView& view, BreakChoices& choices, Monitor& monitor);
  ~BreakOptionsMenu() override;
  BreakOptionsMenu(const BreakOptionsMenu&) = delete;
  BreakOptionsMenu& operator=(const BreakOptionsMenu&) = delete;

  // The check marks as the options stand (after loading).
  void Refresh();

  void mnuTakeBreakNow_Click() override;
  void mnuBreakOption_Click(BreakOption option, bool checked) override;

 private:
  IBreakOptionsMenuView& view_;
  BreakChoices& choices_;
  Monitor& monitor_;
};
