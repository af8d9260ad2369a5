// Shows the break screen or the microbreak window once, through BreakWindows
// and the Qt windows, with the shared settings taken from the arguments:
//
//   break_demo pauze [--min S] [--ignore S] [--message TEXT] [--maximize] [--to-break S]
//                    [--postpone S] [--strict]
//   break_demo micro [--to-break S]
//
// When the window has closed it prints "closed" with the work countdown and
// the two window flags, and exits with status 0.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "adapters/posix/PosixClock.h"
#include "adapters/qt/QtBreakViewFactory.h"
#include "adapters/qt/QtRuntime.h"
#include "adapters/qt/QtToolkit.h"
#include "monitor/modGlobals.h"
#include "ui/breaks/BreakWindows.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: break_demo pauze|micro [--min S] [--ignore S] [--message TEXT] "
               "[--maximize] [--to-break S] [--postpone S] [--strict]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc < 2) return Usage();
  const std::string which = argv[1];
  if (which != "pauze" && which != "micro") return Usage();

  GlobalsRecord& g = modGlobals;
  g.g_MinimumPauze = 300;
  g.g_IgnoreTime = 30;
  g.g_Message = "Break";
  g.g_SecondsToBreak = 0;
  BreakScreenChoices choices;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--maximize") g.g_MaximizeBreakScreen = true;
    else if (arg == "--min" && hasValue) g.g_MinimumPauze = std::atoi(argv[++i]);
    else if (arg == "--ignore" && hasValue) g.g_IgnoreTime = std::atoi(argv[++i]);
    else if (arg == "--message" && hasValue) g.g_Message = argv[++i];
    else if (arg == "--to-break" && hasValue) g.g_SecondsToBreak = std::atoi(argv[++i]);
    else if (arg == "--postpone" && hasValue) {
      choices.postpone = true;
      choices.postponeSeconds = std::atoi(argv[++i]);
    } else if (arg == "--strict") choices.ignore = false;
    else return Usage();
  }

  QtToolkit toolkit;
  PosixClock clock;
  QtRuntime runtime;
  QtBreakViewFactory views;
  BreakWindows breaks(toolkit, clock, runtime, views);
  std::printf("showing %s\n", which.c_str());
  std::fflush(stdout);
  const char* const outcomes[] = {"taken", "ignored", "postponed"};
  if (which == "pauze")
    std::printf("outcome %s\n", outcomes[static_cast<int>(breaks.ShowPauzeModal(choices))]);
  else breaks.ShowMicroPauzeModal();
  std::printf("closed seconds_to_break=%d break_open=%d micro_open=%d\n", g.g_SecondsToBreak,
              g.g_BreakScreenOpen ? 1 : 0, g.g_MicroBreakScreenOpen ? 1 : 0);
  std::fflush(stdout);
  return 0;
}
