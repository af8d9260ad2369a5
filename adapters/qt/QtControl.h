#pragma once
// A Qt widget seen as a control: caption, own visibility and geometry within
// its parent.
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
  int Left() const override { return widget_->x(); }
  int Top() const override { return widget_->y(); }
  int Width() const override { return widget_->width(); }
  int Height() const override { return widget_->height(); }
  void SetLeft(int left) override { widget_->move(left, widget_->y()); }
  void SetTop(int top) override { widget_->move(widget_->x(), top); }
  void SetWidth(int width) override;
  void SetHeight(int height) override;

 private:
  QPointer<QWidget> widget_;
};

// Places a child at a design position and size.
void PlaceAt(QWidget* w, int left, int top, int width, int height);
