/*
 * Declares the dialog views and a factory that hands each one out as a unique_ptr to its
 * interface, so the caller owns the view and its window goes with it. A view holds its native
 * window by value and exposes it through Form(). Where a view raises events, the receiver is set
 * after construction through SetHandlers and kept as a raw pointer.
 */
#pragma once
// The settings dialog, the About box and the exercise tips window on
// Windows, and the factory the main window's menu uses.
#include "adapters/win32/Win32Controls.h"
#include "adapters/win32/Win32Window.h"
#include "ui/info/Dialogs.h"

class Win32InstellingenView : public IInstellingenView {
 public:
  Win32InstellingenView();
  IWindow& Form() override { return form_; }
  IComboBox& cmbMicropauzes() override { return cmbMicropauzes_; }
  ITextBox& txtMiniBreak() override { return txtMiniBreak_; }
  ITextBox& txtMinimumPauze() override { return txtMinimumPauze_; }
  IComboBox& cmbIgnoreTime() override { return cmbIgnoreTime_; }
  ITextBox& txtPauzeKreet() override { return txtPauzeKreet_; }
  ICheckBox& chkMaxBreakScreen() override { return chkMaxBreakScreen_; }
  ICheckBox& chkStartup() override { return chkStartup_; }
  void SetHandlers(IInstellingenEvents* handlers) override;

 private:
  // Declared before the controls, so it is constructed first and destroyed last: the controls go
  // while the window object still exists.
  Win32Window form_;
  // Not owned, and null until SetHandlers supplies a receiver.
  IInstellingenEvents* handlers_ = nullptr;
  Win32ComboBox cmbMicropauzes_, cmbIgnoreTime_;
  Win32TextBox txtMiniBreak_, txtMinimumPauze_, txtPauzeKreet_;
  Win32CheckBox chkMaxBreakScreen_, chkStartup_;
};

class Win32AboutView : public IAboutView {
 public:
  Win32AboutView();
  IWindow& Form() override { return form_; }
  void SetHandlers(IAboutEvents* handlers) override;

 private:
  Win32Window form_;
  IAboutEvents* handlers_ = nullptr;
};

class Win32OefeningenView : public IOefeningenView {
 public:
  Win32OefeningenView();
  IWindow& Form() override { return form_; }

 private:
  Win32Window form_;
};

class Win32DialogViews : public IDialogViews {
 public:
  std::unique_ptr<IInstellingenView> CreateInstellingen() override;
  std::unique_ptr<IAboutView> CreateAbout() override;
  std::unique_ptr<IOefeningenView> CreateOefeningen() override;
};
