// Polls the activity detector over the Wayland session's source, as the
// program's tick does but on request. It first says which source it found
// ("source NAME", or "source none"); then each line "poll" on standard input
// answers one line, "1" when the poll saw activity and "0" when not. Runs an
// event loop like the program, so the source reads its connection between
// polls too.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "adapters/wayland/WaylandInput.h"
#include "monitor/clsInputCheck.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  WaylandInput source = CreateWaylandInput();
  std::printf("source %s\n", source.input ? source.source.c_str() : "none");
  std::fflush(stdout);
  if (!source.input) return 0;
  clsInputCheck check(*source.input);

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
