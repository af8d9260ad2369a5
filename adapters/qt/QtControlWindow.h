#pragma once
// The own window of a windowed control on Qt: a child widget with a handle
// that messages can be sent to (the tray's callback arrives here), a surface
// showing the control's picture at its top-left corner over the system
// window-background colour, and resize events forwarded to the control.
// Like every Qt widget it gets a resize event while shown; a size set while
// hidden reaches the control when the widget is first shown.
#include <QWidget>

#include "adapters/qt/QtHandles.h"
#include "platform/ControlWindow.h"

class QtControlWindow : public QWidget, public IControlWindow, private IMessageWindow {
  Q_OBJECT
 public:
  explicit QtControlWindow(QWidget* parent = nullptr);
  ~QtControlWindow() override;

  uint32_t hWnd() const override { return handle_; }
  int Width() const override { return width(); }
  int Height() const override { return height(); }
  void SetSize(int width, int height) override { resize(width, height); }
  Picture GetPicture() const override { return picture_; }
  void SetPicture(const Picture& picture) override;
  void Refresh() override { update(); }
  void SetEvents(IControlWindowEvents* events) override { events_ = events; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void WindowProc(uint32_t message, uint32_t wParam, uint32_t lParam) override;

  uint32_t handle_;
  Picture picture_;
  IControlWindowEvents* events_ = nullptr;
};
