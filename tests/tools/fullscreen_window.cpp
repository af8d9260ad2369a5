// A window of another program that asks the window manager for the
// full-screen state (as a video player or a presentation does).
//   fullscreen_window TITLE
// A line "normal" on standard input leaves full screen (as a player does on
// Escape), "full" goes back to it; each state the window system confirms is
// printed as a line ("full-screen", "normal"), and so is each key the window
// gets ("key a").
#include <QApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include <unistd.h>

#include <string>

namespace {
class Window : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent* e) override {
    std::printf("key %s\n", e->text().toUtf8().constData());
    std::fflush(stdout);
  }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window window;
  window.setWindowTitle(argc > 1 ? argv[1] : "Full-screen program");
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, QColor(0x20, 0x40, 0x80));
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  window.showFullScreen();
  QObject::connect(window.windowHandle(), &QWindow::windowStateChanged, [](Qt::WindowState s) {
    std::printf("%s\n", s == Qt::WindowFullScreen ? "full-screen" : "normal");
    std::fflush(stdout);
  });

  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&commands, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      commands.setEnabled(false);  // no more commands
      return;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (line == "normal") window.showNormal();
      if (line == "full") window.showFullScreen();
    }
  });
  return app.exec();
}
