#pragma once
// A caption bar drawn by the program itself, for a window on Qt's Wayland
// platform whose decorations must offer exactly what the window allows: the
// toolkit's own title bar always has minimize and maximize buttons, and the
// compositor (GNOME's) draws none. It shows the window's title, a close
// button where the window can be closed, and moves the window when dragged
// where it can be moved.
#include <QWidget>

class QLabel;
class QToolButton;

class CaptionBar : public QWidget {
 public:
  static constexpr int kHeight = 26;

  CaptionBar(QWidget* window, bool movable, bool closable);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QWidget* window_;
  bool movable_;
  QLabel* title_;
  QToolButton* close_ = nullptr;
};
