/*
 * Supplies the About box's label texts and acts on its clicks. MakeAboutLinks settles the link
 * targets beforehand and the handler keeps them; a click on label 1 or 4 passes one to Open, which
 * hands it to the shell and turns a failure code into a message box. The handler registers with
 * the view when constructed and withdraws when destroyed, so the view must outlive it.
 */
#include "ui/info/frmAbout.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/MsgBox.h"
#include "text/Translate.h"
#include "text/Format.h"

// TEMPOLINO_AUTHOR_NAME, TEMPOLINO_AUTHOR_EMAIL and TEMPOLINO_HOMEPAGE come from
// the build (values a packager sets).

AboutLinks MakeAboutLinks(const std::string& homePage, const std::string& authorEmail,
                          const std::string& readmeLink) {
  AboutLinks links;
  // The page is settled first because the mail link falls back to it: with a page but no address
  // the credit line opens the page, and with neither set both links are readmeLink.
  links.homePage = homePage.empty() ? readmeLink : homePage;
  links.mail = authorEmail.empty() ? links.homePage : "mailto:" + authorEmail;
  return links;
}

AboutLinks BuiltAboutLinks(const std::string& readmeLink) {
  return MakeAboutLinks(TEMPOLINO_HOMEPAGE, TEMPOLINO_AUTHOR_EMAIL, readmeLink);
}

frmAbout::frmAbout(IAboutView& view, IToolkit& toolkit, IShell& shell, AboutLinks links)
    : view_(view), toolkit_(toolkit), shell_(shell), links_(std::move(links)) {
  view_.SetHandlers(this);
}

frmAbout::~frmAbout() { view_.SetHandlers(nullptr); }

std::string frmAbout::CreditLine() {
  const std::string email = TEMPOLINO_AUTHOR_EMAIL;
  return tx("By: ") + TEMPOLINO_AUTHOR_NAME + (email.empty() ? "" : " mailto:" + email);
}

std::string frmAbout::LabelText(int index) {
  switch (index) {
    case 0: return "RSI Tempolino (v2.0)";
    case 1: return CreditLine();
    case 2: return text::Format(tx("Date: %s"), {"2007-11-11"});
    case 3:
      return tx("Microbreaks are the most important breaks to prevent RSI; it gives your blood the "
                "oppertunity to flow through the muscles of your arms and hands again. A microbreak is a "
                "break of about 5-15 seconds every 3 to 6 minutes. Let your arms rest along your sides or "
                "put them in a restposition in your lap.");
    case 4: return tx("DISCLAIMER: THIS PROGRAM IS NOT ENOUGH TO PREVENT RSI, FOR MORE INFORMATION CLICK HERE");
    default: return "";
  }
}

void frmAbout::Command1_Click() { view_.Form().Unload(); }

void frmAbout::Label1_Click(int Index) {
  try {
    switch (Index) {
      case 1:
        Open(links_.mail);
        break;
      case 4:
        Open(links_.homePage);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // Reached only by an exception; a shell failure comes back as a return code, which Open
    // reports itself.
    toolkit_.MsgBox(tx("There was an ERROR?"), box::SystemModal + box::Exclamation,
                    tx("Open URL Error"));
  }
}

// A link the shell cannot open is told in one box: the user clicked and
// should know why nothing came.
void frmAbout::Open(const std::string& target) {
  const intptr_t result =
      shell_.ShellExecuteA(&view_.Form(), nullptr, target.c_str(), nullptr, "c:\\", SW_SHOWNORMAL);
  // ShellExecute signals success with a value above 32; 32 and below are failures.
  if (result > 32) return;
  std::string why;
  // A code without a case of its own is shown as a number, so 8 reads "error 8".
  switch (result) {
    case 2:
    case 3:
      why = tx("it does not exist");
      break;
    case SE_ERR_NOASSOC:
    case 27:  // SE_ERR_ASSOCINCOMPLETE
      why = tx("no program on this computer is set up to open it");
      break;
    case 5:
      why = tx("access is denied");
      break;
    default:
      why = text::Format(tx("error %d"), {std::to_string(result)});
  }
  toolkit_.MsgBox(text::Format(tx("%s could not be opened: %s."), {target, why}), box::Exclamation);
}
