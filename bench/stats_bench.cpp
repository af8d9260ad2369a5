// How long the statistics take to read a year of daily activity files: 366
// files in a temporary data folder, each a working day of records (active
// and inactive periods, breaks taken and ignored, microbreaks, a pause),
// read by the same reader the statistics window uses, through the Linux
// data folder. Prints the files' size, the time of each round and their
// median, and the peak memory.
//
//   stats_bench [rounds] [records-per-day-factor]   (defaults 5 and 1)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adapters/posix/XdgUserFiles.h"
#include "log/DayFigures.h"

namespace fs = std::filesystem;

namespace {

std::string Stamp(const CivilDate& d, int seconds) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d ", LogDateText(d).c_str(), seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return buf;
}

// A day from 08:00 on: every 5 minutes an active period of 4 minutes and an
// inactive one, a microbreak each period, a break each hour (every third
// ignored), a pause at noon; factor makes the periods that much shorter.
std::string Day(const CivilDate& d, int factor) {
  std::string out = Stamp(d, 8 * 3600) + "PROGRAM__START\r\n";
  const int period = 300 / factor;
  int breaks = 0;
  for (int t = 8 * 3600 + 10; t < 17 * 3600; t += period) {
    out += Stamp(d, t) + "_STATE_ACTIVE_ INACTIVE_TIME: 0000070\r\n";
    out += Stamp(d, t + period / 3) + "MICROBREAK____\r\n";
    if ((t / 3600) != ((t + period) / 3600)) {
      out += Stamp(d, t + period / 2) + "BREAK____SHOWN\r\n";
      out += Stamp(d, t + period / 2 + 5) + (++breaks % 3 == 0 ? "BREAK__IGNORED\r\n" : "BREAK____TAKEN\r\n");
    }
    out += Stamp(d, t + period * 4 / 5) +
           "STATE_INACTIVE _ACTIVE_TIME_: 0000240 ACTIVESECONDS: 0000231 PERC: 96.25%\r\n";
    if (t >= 12 * 3600 && t < 12 * 3600 + period) out += Stamp(d, t + 1) + "PAUSE___BEGINS\r\n";
    if (t >= 13 * 3600 && t < 13 * 3600 + period) out += Stamp(d, t + 1) + "PAUSE_____ENDS\r\n";
  }
  return out + Stamp(d, 17 * 3600 + 60) + "PROGRAM__CLOSE\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int factor = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  const fs::path home = fs::temp_directory_path() / ("stats-bench-" + std::to_string(::getpid()));
  XdgUserFiles files(home.string());
  files.CreateDataFolder();
  const int64_t today = DayNumber({2027, 1, 2});
  const int64_t first = today - 365;
  uintmax_t bytes = 0;
  size_t lines = 0;
  for (int64_t day = first; day <= today; ++day) {
    const std::string text = Day(DateOfDay(day), factor);
    std::ofstream(fs::path(files.DataFolder()) / LogFileName(DateOfDay(day)), std::ios::binary) << text;
    bytes += text.size();
    lines += static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  std::printf("a year of daily files: %lld files, %zu records, %.1f MB\n",
              static_cast<long long>(today - first + 1), lines, bytes / 1e6);

  std::vector<double> times;
  int64_t active = 0;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<DayFigures> days = ReadDayFigures(files, first, today, today * 86400, false);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.push_back(s);
    active = 0;
    for (const DayFigures& d : days) active += d.activeSeconds;
    std::printf("round %d: %.4f s\n", r + 1, s);
  }
  std::sort(times.begin(), times.end());
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("median %.4f s (%.4f-%.4f) over %d rounds; active time read: %lld h; peak memory %.1f MB\n",
              times[times.size() / 2], times.front(), times.back(), rounds,
              static_cast<long long>(active / 3600), usage.ru_maxrss / 1024.0);
  fs::remove_all(home);
  return 0;
}
