#pragma once
// A Qt widget seen as a control: caption, own visibility and geometry within
// its parent. The geometry is the box the program asked for; the widget may
// be wider where its text needs the room (TextFit).
#include <QPointer>
#include <QWidget>

#include "platform/Controls.h"

class QtControl : public virtual IControl {
 public:
  explicit QtControl(QWidget* widget = nullptr) : widget_(widget) {}
  void Bind(QWidget* widget) { widget_ = widget; }
  QWidget* widget() const { return widget_; }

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

 private:
  QPointer<QWidget> widget_;
};

// Places a child at a design position and size, its text fitted.
void PlaceAt(QWidget* w, int left, int top, int width, int height);
