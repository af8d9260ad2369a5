/*
 * Takes a break window from creation to result: the factory makes the view, a handler attaches to
 * it, Form_Load sets the starting state and ShowModal holds the caller until the window closes.
 */
#include "ui/breaks/BreakWindows.h"

#include "ui/breaks/BreakLayout.h"
#include "ui/breaks/frmMicroPauze.h"
#include "ui/breaks/frmPauze.h"

BreakWindows::BreakWindows(IToolkit& toolkit, IClock& clock, IRuntime& runtime,
                           IBreakViewFactory& views)
    : toolkit_(toolkit), clock_(clock), runtime_(runtime), views_(views) {}

BreakOutcome BreakWindows::ShowPauzeModal(const BreakScreenChoices& choices) {
  std::unique_ptr<IPauzeView> view = views_.CreatePauzeView();
  // As designed, the window comes up centred on the screen holding the cursor.
  const ScreenRect screen = toolkit_.Screen();
  // Screen left 1920 and width 1920 with a view 400 wide give 1920 + 760 = 2680.
  view->SetLeft(screen.Left + HalfDown(screen.Width - view->Width()));
  view->SetTop(screen.Top + HalfDown(screen.Height - view->Height()));
  // Declared after view, so it is destroyed first: its destructor still calls the view.
  frmPauze form(*view, toolkit_, clock_, covers_, choices);
  form.Form_Load();
  view->ShowModal();
  return form.outcome();
}

void BreakWindows::ShowMicroPauzeModal() {
  std::unique_ptr<IMicroPauzeView> view = views_.CreateMicroPauzeView();
  frmMicroPauze form(*view, toolkit_, runtime_);
  form.Form_Load();
  view->ShowModal();
}
