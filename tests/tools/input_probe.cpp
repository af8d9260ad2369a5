// Polls the activity detector over the X11 input source, as the program's
// tick does but on request: each line "poll" on standard input answers one
// line, "1" when the poll saw input and "0" when not. Runs an event loop like
// the program, so the source reads the X connection between polls too.
//
// "tick" polls on the tick's rhythm: a precise timer fires one second after
// the previous poll (at once if that has passed), and the answer line holds
// the answer and the number of times the thread slept during the poll (its
// voluntary context switches), for example "0 0". "hold PATH" keeps the
// event loop from running until the file PATH exists, then answers "held".
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "adapters/x11/X11Input.h"
#include "monitor/clsInputCheck.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto input = CreateX11Input();
  clsInputCheck check(*input);

  QElapsedTimer sincePoll;
  auto poll = [&] {
    const bool seen = check.InputCheck();
    sincePoll.start();
    return seen;
  };
  auto sleeps = [] {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return use.ru_nvcsw;
  };

  // Lines wait here while a tick is due; stdin is read meanwhile.
  std::deque<std::string> lines;
  bool ending = false;
  bool waited = false;  // the tick timer ran for the line in front
  QTimer tickTimer;
  tickTimer.setSingleShot(true);
  tickTimer.setTimerType(Qt::PreciseTimer);
  std::function<void()> run = [&] {
    while (!lines.empty() && !tickTimer.isActive()) {
      const std::string line = lines.front();
      if (line == "tick") {
        const qint64 wait = sincePoll.isValid() ? 1000 - sincePoll.elapsed() : 0;
        if (wait > 0 && !waited) {
          waited = true;
          tickTimer.start(static_cast<int>(wait));
          return;
        }
        waited = false;
        const long before = sleeps();
        const bool seen = poll();
        std::printf("%d %ld\n", seen ? 1 : 0, sleeps() - before);
      } else if (line == "poll") {
        std::printf("%d\n", poll() ? 1 : 0);
      } else if (line.rfind("hold ", 0) == 0) {
        while (access(line.c_str() + 5, F_OK) != 0) usleep(10000);
        std::printf("held\n");
      } else {
        std::printf("? %s\n", line.c_str());
      }
      std::fflush(stdout);
      lines.pop_front();
    }
    if (ending && lines.empty()) QCoreApplication::quit();
  };
  QObject::connect(&tickTimer, &QTimer::timeout, run);

  std::string pending;
  QSocketNotifier stdinReady(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&stdinReady, &QSocketNotifier::activated, [&] {
    char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      stdinReady.setEnabled(false);
      ending = true;
    } else {
      pending.append(buf, static_cast<size_t>(n));
      for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
        lines.push_back(pending.substr(0, eol));
        pending.erase(0, eol + 1);
      }
    }
    run();
  });
  return QCoreApplication::exec();
}
