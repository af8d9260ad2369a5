// The floor of the idle benchmark: the least a Qt tray program can be. One
// tray icon and one one-second timer; with --window also a small window whose
// label changes on each tick, the least a break screen can cost.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;

  QPixmap pixels(32, 32);  // a plain square: no image file, no image plugin
  pixels.fill(QColor(0x20, 0x80, 0x20));
  QSystemTrayIcon tray{QIcon(pixels)};
  tray.setToolTip("floor");
  tray.show();

  std::unique_ptr<QLabel> label;
  if (window) {
    label = std::make_unique<QLabel>("0");
    label->setWindowTitle("floor window");
    label->setAlignment(Qt::AlignCenter);
    label->resize(313, 162);
    label->show();
  }
  int ticks = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    tray.setToolTip(QString("floor %1").arg(ticks));
    if (label) label->setText(QString::number(ticks));
  });
  timer.start(1000);
  return app.exec();
}
