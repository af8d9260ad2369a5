/*
 * Connects in-memory controls to the view interfaces, so a test can drive a dialog without a
 * toolkit. SetHandlers stores the pointer, through which a test can raise a button's click, and
 * passes the same pointer to the form, which raises the window events itself.
 */
#pragma once
// The settings dialog's, the About box's and the tips window's views in
// memory, each in its design state.
#include "FakeControls.h"
#include "FakeInputControls.h"
#include "settings/frmInstellingen.h"
#include "ui/info/frmAbout.h"
#include "ui/info/frmOefeningen.h"

// Both lists without a selection, both check boxes checked.
struct FakeInstellingenView : IInstellingenView {
  FakeWindow form;
  // The order matters: frmInstellingen selects index 4, here 240, when the minimum break is 0.
  FakeComboBox micro{{0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600}};
  FakeComboBox ignore{{30, 60, 120, 180}};
  FakeTextBox work, minimum, message;
  FakeCheckBox maxBreak{1}, startup{1};
  // Null until a dialog attaches itself, and null again once frmInstellingen is destroyed.
  IInstellingenEvents* handlers = nullptr;

  IWindow& Form() override { return form; }
  IComboBox& cmbMicropauzes() override { return micro; }
  ITextBox& txtMiniBreak() override { return work; }
  ITextBox& txtMinimumPauze() override { return minimum; }
  IComboBox& cmbIgnoreTime() override { return ignore; }
  ITextBox& txtPauzeKreet() override { return message; }
  ICheckBox& chkMaxBreakScreen() override { return maxBreak; }
  ICheckBox& chkStartup() override { return startup; }
  void SetHandlers(IInstellingenEvents* h) override {
    handlers = h;
    form.SetEvents(h);
  }
};

struct FakeAboutView : IAboutView {
  FakeWindow form;
  IAboutEvents* handlers = nullptr;
  IWindow& Form() override { return form; }
  void SetHandlers(IAboutEvents* h) override {
    handlers = h;
    form.SetEvents(h);
  }
};

// Takes no handlers, so its form raises no events unless a test sets them on it.
struct FakeOefeningenView : IOefeningenView {
  FakeWindow form;
  IWindow& Form() override { return form; }
};
