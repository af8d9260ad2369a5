#pragma once
// Qt realisations of the input controls the dialogs use (text box, check
// box, drop-down list), design fonts, and a label that reports its clicks.
#include "adapters/qt/DesignFont.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "adapters/qt/QtControl.h"

// A design font at 96 dots per inch: the named family where it is installed,
// otherwise the closest sans-serif family that is.

class LengthLimit;

// A single-line text box. Its typing limit refuses what would make the text
// longer than the limit, but never cuts a longer text set by the program.
class QtTextBox : public QtControl, public ITextBox {
 public:
  explicit QtTextBox(QLineEdit* edit = nullptr) : QtControl(edit) {}
  void SetCaption(const std::string& caption) override;
  void SetMaxLength(int length) override;
  int MaxLength() const { return maxLength_; }

 private:
  int maxLength_ = 0;  // 0: no limit
  QPointer<LengthLimit> limit_;
};

class QtCheckBox : public QtControl, public ICheckBox {
 public:
  explicit QtCheckBox(QCheckBox* box = nullptr) : QtControl(box) {}
  int Value() const override;
  void SetValue(int value) override;

 private:
  QCheckBox* Box() const;
};

// A drop-down list without typing; ItemData is each item's number.
class QtComboBox : public QtControl, public IComboBox {
 public:
  explicit QtComboBox(QComboBox* box = nullptr) : QtControl(box) {}
  int ListCount() const override;
  std::string List(int index) const override;
  int ItemData(int index) const override;
  int ListIndex() const override;
  void SetListIndex(int index) override;
  void AddItem(const std::string& item, int index = -1) override;
  void SetItemData(int index, int data) override;

 private:
  QComboBox* Box() const;
  void CheckIndex(int index) const;
};

// A label with a transparent background whose plain text starts at its
// top-left corner and wraps within its box; a left click on it runs onClick.
class DesignLabel : public QLabel {
 public:
  DesignLabel(const QString& text, QWidget* parent);
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // A label that takes the keyboard focus (a link) shows the focus frame.
  void paintEvent(QPaintEvent* e) override;

 private:
  bool pressed_ = false;
};
