#pragma once
// The settings dialog: filled from the shared record when it is activated;
// its Ok takes the entries into the record, validates them, restarts the work
// countdown, refreshes two labels of the main window, saves and closes. The
// close box closes it without saving.
#include <functional>

#include "platform/Controls.h"
#include "platform/Toolkit.h"

class IInstellingenEvents : public IFormEvents {
 public:
  virtual void btnOK_Click() = 0;
};

class IInstellingenView {
 public:
  virtual ~IInstellingenView() = default;
  virtual IWindow& Form() = 0;
  virtual IComboBox& cmbMicropauzes() = 0;  // items "0" to "600", each with its number
  virtual ITextBox& txtMiniBreak() = 0;     // work time
  virtual ITextBox& txtMinimumPauze() = 0;  // minimum break
  virtual IComboBox& cmbIgnoreTime() = 0;   // items "30", "60", "120", "180"
  virtual ITextBox& txtPauzeKreet() = 0;    // break message
  virtual ICheckBox& chkMaxBreakScreen() = 0;
  virtual ICheckBox& chkStartup() = 0;
  // Window events and btnOK's click go to these handlers.
  virtual void SetHandlers(IInstellingenEvents* handlers) = 0;
};

class frmInstellingen : public IInstellingenEvents {
 public:
  // Saves the six settings and enters or removes the run-at-log-on entry by
  // the state of chkStartup (0 cleared: remove); reports its own failures.
  using SafeGlobalsToRegistryFn = std::function<void(int chkStartup)>;
  // Whether the run-at-log-on value exists now.
  using RunAtLogonFn = std::function<bool()>;

  // runAtLogon sets chkStartup when the dialog is activated, so that the box
  // shows what is in force; without it the box keeps its design state.
  frmInstellingen(IInstellingenView& view, IToolkit& toolkit, IControl& lblBreak,
                  IControl& lblPauzeTijd, SafeGlobalsToRegistryFn safeGlobalsToRegistry,
                  RunAtLogonFn runAtLogon = {});
  ~frmInstellingen() override;

  void Form_Activate() override;
  void btnOK_Click() override;

 private:
  // An entry whose number does not fit 32 bits refuses Ok before anything is
  // taken; returns false after telling the user which field it is.
  bool NumbersFit();

  IInstellingenView& view_;
  IToolkit& toolkit_;
  IControl& lblBreak_;
  IControl& lblPauzeTijd_;
  SafeGlobalsToRegistryFn safeGlobalsToRegistry_;
  RunAtLogonFn runAtLogon_;
};
