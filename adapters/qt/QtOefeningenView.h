#pragma once
// The exercise tips window on Qt: a heading, a frame with the editable
// exercise text, and two buttons that do nothing.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "adapters/qt/QtWindow.h"
#include "ui/info/frmOefeningen.h"

class QtOefeningenView : public IOefeningenView {
 public:
  QtOefeningenView();
  IWindow& Form() override { return form_; }

  QtWindow& Window() { return form_; }
  QLabel* Label1() const { return label1_; }
  QGroupBox* Frame1() const { return frame1_; }
  QPlainTextEdit* Text1() const { return text1_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2() const { return command2_; }

 private:
  QtWindow form_;
  QLabel* label1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
};
