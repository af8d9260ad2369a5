#pragma once
// A top-level widget shown on a surface above every window, where the
// compositor offers such surfaces (a layer shell): the toolkit lays the
// widget out and paints it off screen, its picture goes to the surface, and
// the pointer and keys the surface gets go back to the widget. The surface
// follows the widget's shows, hides, moves and sizes; a caption bar with the
// window's title (and a close button when the window has one) is drawn above
// it, as a window manager would.
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "adapters/wayland/OverlayShell.h"

class OverlayMirror : public QObject, private IOverlayInput {
 public:
  struct Look {
    bool captionBar = true;
    bool closeButton = false;
    bool takesKeyboard = true;
  };
  // The compositor's overlay surfaces, set once on a session that offers them.
  static void SetShell(std::unique_ptr<IOverlayShell> shell);
  static bool Available();

  // Before the widget is first shown.
  OverlayMirror(QWidget* window, Look look);
  ~OverlayMirror() override;

  // The caption bar around the widget: its outer frame.
  QMargins Frame() const;
  // Called once the compositor shows the first picture, and when the
  // surface gets the keyboard.
  std::function<void()> onMapped;
  std::function<void()> onKeyboardFocus;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Show();
  void Hide();
  void Place();
  void ScheduleDraw();
  void Draw();
  QRect CloseButton() const;
  QPoint ToWidget(double x, double y) const;

  // IOverlayInput
  void PointerMoved(double x, double y) override;
  void PointerLeft() override;
  void PointerButton(int button, bool pressed) override;
  void KeyboardFocus(bool in) override;
  void Key(uint32_t keysym, const std::string& text, bool pressed, unsigned modifiers) override;
  void Closed() override;
  void Mapped() override;

  QPointer<QWidget> window_;
  Look look_;
  std::shared_ptr<IOverlayShell> shell_;
  std::unique_ptr<IOverlaySurface> surface_;
  OverlayPlacement placed_;
  bool drawPending_ = false;
  bool pointerInside_ = false;
  QPointF pointer_;
  Qt::MouseButtons buttons_;
  bool closeHovered_ = false, closePressed_ = false;
};
