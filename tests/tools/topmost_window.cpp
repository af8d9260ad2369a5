// Another program's window that stays on top of normal windows:
//
//   topmost_window TITLE X Y WIDTH HEIGHT
//
// A plain grey window with the title, asked to stay on top before it is
// shown; it runs until it is terminated.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr, "usage: topmost_window TITLE X Y WIDTH HEIGHT\n");
    return 2;
  }
  QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  window.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]));
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(0x40, 0x60, 0xA0));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  auto* text = new QLabel("another window, always on top", &window);
  text->setStyleSheet("color: white;");
  text->move(10, 10);
  window.show();
  return app.exec();
}
