// Polls the activity detector over the X11 input source, as the program's
// tick does but on request: each line "poll" on standard input answers one
// line, "1" when the poll saw input and "0" when not. Runs an event loop like
// the program, so the source reads the X connection between polls too.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "adapters/x11/X11Input.h"
#include "monitor/clsInputCheck.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto input = CreateX11Input();
  clsInputCheck check(*input);

  std::string pending;
  QSocketNotifier stdinReady(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&stdinReady, &QSocketNotifier::activated, [&] {
    char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      stdinReady.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending.append(buf, static_cast<size_t>(n));
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      if (line == "poll") {
        std::printf("%d\n", check.InputCheck() ? 1 : 0);
      } else {
        std::printf("? %s\n", line.c_str());
      }
      std::fflush(stdout);
    }
  });
  return QCoreApplication::exec();
}
