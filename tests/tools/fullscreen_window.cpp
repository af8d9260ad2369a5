// A window of another program that asks the window manager for the
// full-screen state (as a video player or a presentation does).
//   fullscreen_window TITLE
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(argc > 1 ? argv[1] : "Full-screen program");
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(0x20, 0x40, 0x80));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  window.showFullScreen();
  return app.exec();
}
