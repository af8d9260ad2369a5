#include "adapters/win32/Win32BreakViews.h"

#include <string>

#include "adapters/win32/native/NativeAccessible.h"
#include "ui/breaks/AccessibleNames.h"
#include "text/Translate.h"

namespace {

native::WindowDesign PauzeDesign() {
  native::WindowDesign design;
  design.clientWidth = 313;
  design.clientHeight = 162;
  design.sysMenu = false;  // no control box: no system menu, no close button
  design.noTaskbar = true;
  design.noMove = true;
  return design;
}

native::WindowDesign MicroPauzeDesign() {
  native::WindowDesign design;
  design.caption = tx("Microbreak....");
  design.clientWidth = 162;
  design.clientHeight = 65;
  design.dialogFrame = true;
  design.noTaskbar = true;
  // The system's window background, the colour behind text in a window.
  design.background = native::SystemWindowColour();
  return design;
}

// A bar read as a progress bar: its width against its track's, in percent.
void ReadAsProgressBar(native::Handle bar, native::Handle track, std::string name) {
  native::AccessibleDesign design;
  design.role = native::AccessibleRole::ProgressBar;
  design.name = [name] { return name; };
  design.value = [bar, track] {
    const int full = native::GetRect(track).width;
    const int now = native::GetRect(bar).width;
    return full > 0 ? std::to_string(100 * now / full) + "%" : std::string();
  };
  native::SetAccessible(bar, design);
}

// A label read as the name followed by what it shows; while it still shows
// its first text, which is no value yet, the name alone.
void ReadWithName(native::Handle label, std::string name) {
  native::SetAccessible(label, {native::AccessibleRole::StaticText,
                                [label, name, first = native::GetText(label)] {
                                  const std::string shown = native::GetText(label);
                                  return shown == first || shown.empty() ? name
                                                                         : name + " " + shown;
                                },
                                nullptr});
}

}  // namespace

Win32PauzeView::Win32PauzeView() : Win32Window(PauzeDesign()) {
  using native::ControlKind;
  const native::FontDesign big{"MS Sans Serif", 13.5, false, false};
  const native::FontDesign plain{"MS Sans Serif", 8.25, false, false};
  // The bar lies in front of the black frame: made later, stacked higher.
  fraPlaceHolder_.Bind(native::CreateControl(Handle(), ControlKind::Panel, 0, "",
                                             {27, 43, 259, 27}, nullptr, native::kNoColour,
                                             0x000000));
  fraPauze_.Bind(native::CreateControl(Handle(), ControlKind::Panel, 0, "", {28, 44, 257, 25},
                                       nullptr, native::kNoColour, 0xC0FFC0));
  lblTime_.Bind(native::CreateControl(Handle(), ControlKind::CentredLabel, 0, "00:00",
                                      {111, 11, 96, 25}, &big));
  Label1_.Bind(native::CreateControl(Handle(), ControlKind::CentredLabel, 0, tx("Break"),
                                     {80, 77, 160, 25}, &big));
  const int ignore = AddCommand([this] {
    if (pauzeEvents_ && !IsUnloaded()) pauzeEvents_->btnNegeren_Click();
  });
  // Enter does not press Ignore: typing that goes on as the screen comes up
  // must not end the break.
  btnNegeren_.Bind(native::CreateControl(Handle(), ControlKind::Button, ignore, tx("Ignore (30sec)"),
                                         {80, 112, 161, 25}, &plain));
  // The postpone button, hidden unless offered, in the strip below Ignore:
  // nothing of the design moves for it.
  const int postpone = AddCommand([this] {
    if (pauzeEvents_ && !IsUnloaded()) pauzeEvents_->btnPostpone_Click();
  });
  btnPostpone_.Bind(native::CreateControl(Handle(), ControlKind::Button, postpone,
                                          tx("Postpone 5 minutes"), {80, 139, 161, 21}, &plain));
  btnPostpone_.SetVisible(false);

  // Announced when it appears, with the time left and the bar read as a
  // progress bar; the black frame behind the bar is only drawn.
  native::SetAccessible(Handle(), {native::AccessibleRole::Alert, nullptr, nullptr});
  native::LeaveOutOfReading(fraPlaceHolder_.Handle());
  ReadAsProgressBar(fraPauze_.Handle(), fraPlaceHolder_.Handle(),
                    tx(accessible_names::kBreakProgress));
  ReadWithName(lblTime_.Handle(), tx(accessible_names::kClock));
  ReadWithName(Label1_.Handle(), tx(accessible_names::kTimeLeft));
}

Win32PauzeView::~Win32PauzeView() {
  pauzeEvents_ = nullptr;
  SetEvents(nullptr);
}

void Win32PauzeView::SetPauzeEvents(IPauzeEvents* events) {
  pauzeEvents_ = events;
  SetEvents(events);
}

bool Win32PauzeView::AllowClose(int unloadReason) {
  if (unloadReason != UnloadReason::SessionEnds) return false;
  return Win32Window::AllowClose(unloadReason);
}

void Win32PauzeView::MinimizedOutside() { SetState(WindowState::Normal); }

Win32MicroPauzeView::Win32MicroPauzeView() : Win32Window(MicroPauzeDesign()) {
  using native::ControlKind;
  const native::FontDesign word{"Verdana", 9.75, true, false};
  constexpr int kWord = 0x800000;
  // The bar lies in front of its background, at the same place; each holds
  // tx("Microbreak") in dark red, clipped by its frame.
  const native::Handle back = native::CreateControl(Handle(), ControlKind::Panel, 0, "",
                                                    {8, 16, 145, 25}, nullptr, native::kNoColour,
                                                    0xFFE0C0);
  const native::Handle label2 = native::CreateControl(back, ControlKind::Label, 0, tx("Microbreak"),
                                                      {32, 0, 113, 17}, &word, kWord);
  const native::Handle bar = native::CreateControl(Handle(), ControlKind::Panel, 0, "",
                                                   {8, 16, 1, 25}, nullptr, native::kNoColour,
                                                   0x80FF80);
  const native::Handle label1 = native::CreateControl(bar, ControlKind::Label, 0, tx("Microbreak"),
                                                      {32, 0, 129, 17}, &word, kWord);
  fraMicroPauze_.Bind(bar);
  fraMicroPauzeBack_.Bind(back);
  Label1_.Bind(label1);
  Label2_.Bind(label2);

  // Announced when it appears; the bar is read as a progress bar named by
  // its word, the background with the word's second copy is only drawn.
  native::SetAccessible(Handle(), {native::AccessibleRole::Alert, nullptr, nullptr});
  native::LeaveOutOfReading(back);
  ReadAsProgressBar(bar, back, native::GetText(label1));
}

Win32MicroPauzeView::~Win32MicroPauzeView() { SetEvents(nullptr); }

std::unique_ptr<IPauzeView> Win32BreakViewFactory::CreatePauzeView() {
  return std::make_unique<Win32PauzeView>();
}

std::unique_ptr<IMicroPauzeView> Win32BreakViewFactory::CreateMicroPauzeView() {
  return std::make_unique<Win32MicroPauzeView>();
}
