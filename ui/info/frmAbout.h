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

class frmAbout : public IAboutEvents {
 public:
  frmAbout(IAboutView& view, IToolkit& toolkit, IShell& shell);
  ~frmAbout() override;

  void Command1_Click() override;
  void Label1_Click(int Index) override;

  // The credit line's text (label 1) and the two link targets, from the
  // values the package was built with.
  static std::string CreditLine();
  // The texts of the five labels Label1(0) to Label1(4), top to bottom.
  static std::string LabelText(int index);
  static std::string MailTarget();
  static std::string HomePage();

 private:
  IAboutView& view_;
  IToolkit& toolkit_;
  IShell& shell_;
};
