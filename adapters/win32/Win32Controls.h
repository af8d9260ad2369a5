#pragma once
// Child controls of a Win32 window seen as the core's controls: caption,
// own visibility and geometry in the parent's client area; text boxes,
// check boxes and drop-down lists with their messages.
#include "adapters/win32/native/NativeWindow.h"
#include "platform/Controls.h"

class Win32Control : public virtual IControl {
 public:
  explicit Win32Control(native::Handle handle = 0) : handle_(handle) {}
  void Bind(native::Handle handle) { handle_ = handle; }
  native::Handle Handle() const { return handle_; }

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;

 protected:
  native::Handle Checked() const;

 private:
  native::Handle handle_;
};

// A single-line text box. Its limit refuses typing that would make the text
// longer, but never cuts a longer text set by the program.
class Win32TextBox : public Win32Control, public ITextBox {
 public:
  using Win32Control::Win32Control;
  void SetMaxLength(int length) override;
  int MaxLength() const { return maxLength_; }

 private:
  int maxLength_ = 0;
};

class Win32CheckBox : public Win32Control, public ICheckBox {
 public:
  using Win32Control::Win32Control;
  int Value() const override;
  void SetValue(int value) override;
};

// A drop-down list without typing; ItemData is each item's number.
class Win32ComboBox : public Win32Control, public IComboBox {
 public:
  using Win32Control::Win32Control;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  int ListCount() const override;
  std::string List(int index) const override;
  int ItemData(int index) const override;
  int ListIndex() const override;
  void SetListIndex(int index) override;
  void AddItem(const std::string& item, int index = -1) override;
  void SetItemData(int index, int data) override;

 private:
  void CheckIndex(int index) const;
};
