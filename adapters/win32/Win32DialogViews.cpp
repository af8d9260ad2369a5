#include "adapters/win32/Win32DialogViews.h"

#include <initializer_list>

#include "adapters/win32/native/NativeAccessible.h"
#include "text/Translate.h"

namespace {

using native::ControlKind;
using native::FontDesign;

native::WindowDesign InstellingenDesign() {
  // Title, close and minimize boxes, no maximize box; the border is sizable.
  native::WindowDesign design;
  design.caption = tx("Settings");
  design.clientWidth = 453;
  design.clientHeight = 262;
  design.minimizeBox = true;
  design.sizable = true;
  design.background = 0xC0C0C0;
  design.escapeCloses = true;
  return design;
}

native::WindowDesign AboutDesign() {
  // A fixed border with title and close box only.
  native::WindowDesign design;
  design.caption = tx("About RSI Tempolino");
  design.clientWidth = 356;
  design.clientHeight = 271;
  design.background = 0xFFC080;
  design.escapeCloses = true;
  return design;
}

native::WindowDesign OefeningenDesign() {
  // Sizable, with the usual title-bar buttons.
  native::WindowDesign design;
  design.caption = tx("RSI Tempolino Pro - Anti RSI Oefeningen");
  design.clientWidth = 662;
  design.clientHeight = 338;
  design.minimizeBox = true;
  design.maximizeBox = true;
  design.sizable = true;
  return design;
}

// Labels take control number 0 because they have no command to run.
native::Handle Label(Win32Window& form, const std::string& text, native::Rect r,
                     const FontDesign& font) {
  return native::CreateControl(form.Handle(), ControlKind::Label, 0, text, r, &font);
}

// Makes a drop-down list whose items show a number and carry the same number as item data, so the
// chosen value can be read without parsing text. The empty command only supplies a control number;
// choosing an item runs nothing.
native::Handle List(Win32Window& form, std::initializer_list<int> numbers, int left, int top,
                    const FontDesign& font) {
  const native::Handle box = native::CreateControl(form.Handle(), ControlKind::ComboList,
                                                   form.AddCommand([] {}), "", {left, top, 81, 21},
                                                   &font);
  for (int n : numbers) {
    // -1 appends, so items stay in the order given, and the returned index ties the data to the
    // item just added.
    const int index = native::ComboInsert(box, -1, std::to_string(n));
    native::ComboSetItemData(box, index, n);
  }
  return box;  // nothing selected until the dialog is activated
}

// Starts empty and runs nothing while the user types; the content has to be read from the control
// when it is needed.
native::Handle Edit(Win32Window& form, int left, int top, int width, const FontDesign& font) {
  return native::CreateControl(form.Handle(), ControlKind::Edit, form.AddCommand([] {}), "",
                               {left, top, width, 19}, &font);
}

// Left edge, width and height are shared, so only top sets the boxes apart.
native::Handle Check(Win32Window& form, const std::string& text, int top, const FontDesign& font) {
  const native::Handle box =
      native::CreateControl(form.Handle(), ControlKind::CheckBox, form.AddCommand([] {}), text,
                            {137, top, 177, 13}, &font, native::kNoColour, 0xC0C0C0);
  native::SetCheck(box, 1);  // checked when the form is created
  return box;
}

}  // namespace

Win32InstellingenView::Win32InstellingenView() : form_(InstellingenDesign()) {
  const FontDesign bold{"MS Sans Serif", 8.25, true, false};
  const FontDesign plain{"MS Sans Serif", 8.25, false, false};
  Label(form_, tx("Seconds to microbreak"), {16, 24, 161, 17}, bold);
  cmbMicropauzes_.Bind(List(form_, {0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600}, 213, 22,
                            plain));
  native::FocusFirst(form_.Handle(), cmbMicropauzes_.Handle());  // the first field, as on Linux
  Label(form_, tx("( 0 = off )"), {296, 26, 58, 17}, bold);
  Label(form_, tx("Worktime (seconds):"), {16, 48, 161, 17}, bold);
  txtMiniBreak_.Bind(Edit(form_, 213, 48, 81, plain));
  Label(form_, tx("Minimum breaktime every worktime (seconds):"), {16, 67, 182, 25}, bold);
  txtMinimumPauze_.Bind(Edit(form_, 213, 72, 81, plain));
  Label(form_, tx("Ignorebutton (seconds):"), {17, 97, 153, 25}, bold);
  cmbIgnoreTime_.Bind(List(form_, {30, 60, 120, 180}, 213, 95, plain));
  Label(form_, tx("Breakmessage:"), {16, 123, 145, 17}, bold);
  txtPauzeKreet_.Bind(Edit(form_, 144, 120, 161, plain));
  txtPauzeKreet_.SetMaxLength(50);
  chkMaxBreakScreen_.Bind(Check(form_, tx("Breakscreen is MAXimized"), 148, bold));
  chkStartup_.Bind(Check(form_, tx("Run on system startup"), 170, bold));
  Label(form_,
        tx("If you take breaks yourself the program will know this and start counting from the "
           "worktime again."),
        {17, 186, 289, 33}, FontDesign{"Tahoma", 8.25, true, false});
  const int ok = form_.AddCommand([this] { if (handlers_) handlers_->btnOK_Click(); });
  native::PressOnEnter(
      native::CreateControl(form_.Handle(), ControlKind::Button, ok, tx("Ok"), {264, 223, 178, 32}, &plain));
  native::SetAccessible(form_.Handle(), {native::AccessibleRole::Dialog, nullptr, nullptr});
}

void Win32InstellingenView::SetHandlers(IInstellingenEvents* handlers) {
  handlers_ = handlers;
  // The form gets the same object for its own window events, so one call connects, or with null
  // disconnects, both paths.
  form_.SetEvents(handlers);
}

Win32AboutView::Win32AboutView() : form_(AboutDesign()) {
  struct LabelDesign {
    native::Rect r;
    const char* family;
    bool underline;
    int colour;
  };
  const LabelDesign design[5] = {
      {{32, 16, 185, 17}, "Tahoma", false, native::kNoColour},
      {{32, 40, 265, 17}, "Tahoma", false, 0x0000FF},
      {{32, 64, 177, 17}, "Tahoma", false, native::kNoColour},
      {{24, 88, 297, 97}, "Tahoma", false, native::kNoColour},
      {{24, 184, 281, 89}, "Verdana", true, 0xFF0000},
  };
  for (int i = 0; i < 5; ++i) {
    const LabelDesign& d = design[i];
    const FontDesign font{d.family, 8.25, true, d.underline};
    const int id = form_.AddCommand([this, i] { if (handlers_) handlers_->Label1_Click(i); });
    const native::Handle label = native::CreateControl(form_.Handle(), ControlKind::ClickLabel, id,
                                                       frmAbout::LabelText(i), d.r, &font, d.colour);
    if (i == 1 || i == 4) {  // the mail link and the web link
      native::SetHandCursor(label);
      native::MakeLink(label);
    }
  }
  const FontDesign plain{"MS Sans Serif", 8.25, false, false};
  const int ok = form_.AddCommand([this] { if (handlers_) handlers_->Command1_Click(); });
  const native::Handle okButton =
      native::CreateControl(form_.Handle(), ControlKind::Button, ok, tx("Ok"), {312, 240, 33, 25}, &plain);
  native::PressOnEnter(okButton);
  // Ok has the focus when the box opens; Tab goes to the two links and back.
  native::FocusFirst(form_.Handle(), okButton);
  native::SetAccessible(form_.Handle(), {native::AccessibleRole::Dialog, nullptr, nullptr});
}

void Win32AboutView::SetHandlers(IAboutEvents* handlers) {
  // Null is allowed here: both commands test handlers_ before calling it.
  handlers_ = handlers;
  form_.SetEvents(handlers);
}

Win32OefeningenView::Win32OefeningenView() : form_(OefeningenDesign()) {
  const native::Handle c = form_.Handle();
  const FontDesign plain{"MS Sans Serif", 8.25, false, false};
  const FontDesign title{"Arial", 15.75, false, false};
  native::CreateControl(c, ControlKind::Label, 0, tx("Anti-RSI Oefeningen"), {9, 13, 378, 32}, &title);
  native::CreateControl(c, ControlKind::GroupBox, 0, tx("Oefening"), {7, 46, 647, 228}, &plain);
  // Text1 lies inside the frame (18, 22 from its corner); the edit box is
  // the form's child, so that it takes input like any other control.
  const FontDesign text{"Arial", 9.75, false, false};
  native::CreateControl(c, ControlKind::MultiLineEdit, form_.AddCommand([] {}),
                        frmOefeningen::Text1(), {7 + 18, 46 + 22, 620, 174}, &text);
  // The two buttons do nothing; Enter presses them as Space does.
  native::PressOnEnter(native::CreateControl(c, ControlKind::Button, form_.AddCommand([] {}),
                                             tx("Volgende oefening"), {196, 286, 143, 41}, &plain));
  native::PressOnEnter(native::CreateControl(c, ControlKind::Button, form_.AddCommand([] {}),
                                             tx("Terug"), {568, 283, 85, 41}, &plain));
}

// Each call builds a new window, and the caller owns it through the returned pointer.
std::unique_ptr<IInstellingenView> Win32DialogViews::CreateInstellingen() {
  return std::make_unique<Win32InstellingenView>();
}

std::unique_ptr<IAboutView> Win32DialogViews::CreateAbout() {
  return std::make_unique<Win32AboutView>();
}

std::unique_ptr<IOefeningenView> Win32DialogViews::CreateOefeningen() {
  return std::make_unique<Win32OefeningenView>();
}
