/*
 * Supplies the about window's label texts and turns clicks on two of them into shell launches: the
 * credit line opens a mail target, the disclaimer the home page. The view sends its events here
 * from construction until destruction.
 */
#include "ui/info/frmAbout.h"

#include <exception>

#include "platform/MsgBox.h"

// TEMPOLINO_AUTHOR_NAME, TEMPOLINO_AUTHOR_EMAIL and TEMPOLINO_HOMEPAGE come from
// the build (values a packager sets).

frmAbout::frmAbout(IAboutView& view, IToolkit& toolkit, IShell& shell)
    : view_(view), toolkit_(toolkit), shell_(shell) {
  view_.SetHandlers(this);
}

frmAbout::~frmAbout() { view_.SetHandlers(nullptr); }

// The address keeps its mailto: prefix in the visible text, since the label and the click share
// one string.
std::string frmAbout::CreditLine() {
  return std::string("By: ") + TEMPOLINO_AUTHOR_NAME + " " + MailTarget();
}

// The indexes match those in Label1_Click, so moving the credit line or the disclaimer means
// changing both. An unknown index gives an empty text.
std::string frmAbout::LabelText(int index) {
  switch (index) {
    case 0: return "RSI Tempolino (v2.0)";
    case 1: return CreditLine();
    case 2: return "Date: 2007-11-11";
    case 3:
      return "Microbreaks are the most important breaks to prevent RSI; it gives your blood the "
             "oppertunity to flow through the muscles of your arms and hands again. A microbreak is a "
             "break of about 5-15 seconds every 3 to 6 minutes. Let your arms rest along your sides or "
             "put them in a restposition in your lap.";
    case 4: return "DISCLAIMER: THIS PROGRAM IS NOT ENOUGH TO PREVENT RSI, FOR MORE INFORMATION CLICK HERE";
    default: return "";
  }
}

std::string frmAbout::MailTarget() { return std::string("mailto:") + TEMPOLINO_AUTHOR_EMAIL; }

std::string frmAbout::HomePage() { return TEMPOLINO_HOMEPAGE; }

void frmAbout::Command1_Click() { view_.Form().Unload(); }

void frmAbout::Label1_Click(int Index) {
  try {
    // The shell's result is not examined: a link it cannot open shows nothing.
    switch (Index) {
      case 1:
        // The temporary string lives until the call returns, so the pointer stays valid throughout
        // it.
        shell_.ShellExecuteA(&view_.Form(), nullptr, MailTarget().c_str(), nullptr, "c:\\",
                             SW_SHOWNORMAL);
        break;
      case 4:
        shell_.ShellExecuteA(&view_.Form(), nullptr, HomePage().c_str(), nullptr, "c:\\",
                             SW_SHOWNORMAL);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // Reached only by an exception; a failure the shell merely returns passes silently.
    toolkit_.MsgBox("There was an ERROR?", box::SystemModal + box::Exclamation,
                    "Open URL Error");
  }
}
