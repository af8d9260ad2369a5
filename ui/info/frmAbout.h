#pragma once
// The About box: the program's name, version, credit line, date, a word on
// microbreaks and a disclaimer. The credit line opens a mail to the author,
// the disclaimer the maker's web page.
#include <string>

#include "platform/Controls.h"
#include "platform/ShellExecute.h"
#include "platform/Toolkit.h"

class IAboutEvents : public IFormEvents {
 public:
  virtual void Command1_Click() = 0;
  virtual void Label1_Click(int Index) = 0;
};

class IAboutView {
 public:
  virtual ~IAboutView() = default;
  virtual IWindow& Form() = 0;
  // Window events, the Ok button and clicks on the five labels go here.
  virtual void SetHandlers(IAboutEvents* handlers) = 0;
};

// Where the two links lead.
struct AboutLinks {
  std::string mail;      // the credit line's
  std::string homePage;  // the disclaimer's
};

// The links from the values the program was built with: the author's
// address as a mailto link, the maker's page; where one is not set, the
// README installed with the program (readmeLink) in its place.
AboutLinks MakeAboutLinks(const std::string& homePage, const std::string& authorEmail,
                          const std::string& readmeLink);
// MakeAboutLinks with the build's own values.
AboutLinks BuiltAboutLinks(const std::string& readmeLink);

class frmAbout : public IAboutEvents {
 public:
  frmAbout(IAboutView& view, IToolkit& toolkit, IShell& shell, AboutLinks links);
  ~frmAbout() override;

  void Command1_Click() override;
  void Label1_Click(int Index) override;

  // The credit line's text (label 1), from the values the package was
  // built with.
  static std::string CreditLine();
  // The texts of the five labels Label1(0) to Label1(4), top to bottom.
  static std::string LabelText(int index);

 private:
  void Open(const std::string& target);

  IAboutView& view_;
  IToolkit& toolkit_;
  IShell& shell_;
  AboutLinks links_;
};
