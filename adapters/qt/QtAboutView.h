#pragma once
// The About box's window on Qt: five labels on an orange background, two of
// them links with pointers of their own, and the Ok button.
#include <QCursor>
#include <QPushButton>
#include <array>

#include "adapters/qt/QtDialogControls.h"
#include "adapters/qt/QtWindow.h"
#include "ui/info/frmAbout.h"

class QtAboutView : public IAboutView {
 public:
  QtAboutView();

  IWindow& Form() override { return form_; }
  void SetHandlers(IAboutEvents* handlers) override;

  QtWindow& Window() { return form_; }
  DesignLabel* Label1(int index) const { return labels_.at(index); }
  QPushButton* Command1() const { return command1_; }

  // The pointers shown over the credit line and over the disclaimer.
  static QCursor MailPointer();
  static QCursor WebPointer();

 private:
  QtWindow form_;
  std::array<DesignLabel*, 5> labels_{};
  QPushButton* command1_ = nullptr;
  IAboutEvents* handlers_ = nullptr;
};
