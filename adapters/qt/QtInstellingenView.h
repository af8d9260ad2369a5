/*
 * Declares the view that hands the settings logic its window and controls as interfaces, while
 * Window() and btnOK() give Qt-side code the concrete objects.
 */
#pragma once
// The settings dialog's window and controls on Qt, in their design state.
#include <QPushButton>

#include "adapters/qt/QtDialogControls.h"
#include "adapters/qt/QtWindow.h"
#include "settings/frmInstellingen.h"

class QtInstellingenView : public IInstellingenView {
 public:
  QtInstellingenView();

  IWindow& Form() override { return form_; }
  IComboBox& cmbMicropauzes() override { return cmbMicropauzes_; }
  ITextBox& txtMiniBreak() override { return txtMiniBreak_; }
  ITextBox& txtMinimumPauze() override { return txtMinimumPauze_; }
  IComboBox& cmbIgnoreTime() override { return cmbIgnoreTime_; }
  ITextBox& txtPauzeKreet() override { return txtPauzeKreet_; }
  ICheckBox& chkMaxBreakScreen() override { return chkMaxBreakScreen_; }
  ICheckBox& chkStartup() override { return chkStartup_; }
  void SetHandlers(IInstellingenEvents* handlers) override;

  QtWindow& Window() { return form_; }
  QPushButton* btnOK() const { return btnOK_; }

 private:
  // Declared first and so destroyed last: the wrappers below are gone before the window whose
  // controls they are bound to.
  QtWindow form_;
  QtComboBox cmbMicropauzes_;
  QtTextBox txtMiniBreak_;
  QtTextBox txtMinimumPauze_;
  QtComboBox cmbIgnoreTime_;
  QtTextBox txtPauzeKreet_;
  QtCheckBox chkMaxBreakScreen_;
  QtCheckBox chkStartup_;
  // Owned by its Qt parent, the client area, so it is not deleted here.
  QPushButton* btnOK_ = nullptr;
  // Borrowed; null until SetHandlers is called.
  IInstellingenEvents* handlers_ = nullptr;
};
