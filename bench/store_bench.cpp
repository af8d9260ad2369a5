// How loading and saving the Linux settings store grow with its size: stores
// of 1,000 / 10,000 / 100,000 values in one key, and stores holding one key
// whose path is 200 KB long (deep, or in a few long names). Each case runs in
// a child process of its own, so that its peak memory is its own.
//
//   store_bench [seconds]   (a case still running after seconds is stopped;
//                            default 120)
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "adapters/posix/PosixRegistry.h"
#include "fakes/FakeRuntime.h"
#include "fakes/FakeToolkit.h"
#include "monitor/modGlobals.h"
#include "settings/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

const char* const kSettings =
    "[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
    "\"g_MaximizeBreakScreen\"=\"-1\"\r\n"
    "\"g_TijdTotPauze\"=\"3600\"\r\n"
    "\"g_MicroPauzeTijd\"=\"300\"\r\n"
    "\"g_MinimumPauze\"=\"300\"\r\n"
    "\"g_IgnoreTime\"=\"30\"\r\n"
    "\"g_Message\"=\"Break!\"\r\n";

std::string ManyValues(int count) {
  std::string text = "REGEDIT4\r\n\r\n" + std::string(kSettings);
  for (int i = 0; i < count; ++i)
    text += "\"extra" + std::to_string(i) + "\"=\"value " + std::to_string(i) + "\"\r\n";
  return text + "\r\n";
}

// One key whose path below the settings key is bytes long, made of names of
// nameLength characters.
std::string LongPath(size_t bytes, size_t nameLength) {
  std::string path;
  while (path.size() < bytes) {
    if (!path.empty()) path += '\\';
    path += std::string(nameLength, 'k');
  }
  return "REGEDIT4\r\n\r\n" + std::string(kSettings) +
         "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder\\" + path + "]\r\n\"v\"=\"1\"\r\n\r\n";
}

// A store of about 100 MB: keys of 100 values of 1 KB each.
std::string BigStore(int keys) {
  std::string text = "REGEDIT4\r\n\r\n" + std::string(kSettings);
  const std::string kilobyte(1000, 'x');
  for (int k = 0; k < keys; ++k) {
    text += "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Other\\key" + std::to_string(k) + "]\r\n";
    for (int v = 0; v < 100; ++v) text += "\"v" + std::to_string(v) + "\"=\"" + kilobyte + "\"\r\n";
  }
  return text + "\r\n";
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Load (a fresh store reading the file), then one confirmed dialog's save,
// then a second save; prints the times, the file sizes and the peak memory.
void RunCase(const std::string& name, const std::string& text) {
  char folder[] = "/tmp/tempolino-bench-XXXXXX";
  if (!::mkdtemp(folder)) return;
  const fs::path store = fs::path(folder) / "rsitempolino" / "HKEY_CURRENT_USER.reg";
  fs::create_directories(store.parent_path());
  std::ofstream(store, std::ios::binary) << text;

  FakeRuntime runtime;
  FakeToolkit toolkit;
  int reports = 0;
  const auto t0 = std::chrono::steady_clock::now();
  PosixRegistry registry(folder, [&](const std::string&) { ++reports; });
  LoadSettings(registry, runtime);
  const double load = Seconds(t0);
  modGlobals.g_Message = "Saved";
  const auto t1 = std::chrono::steady_clock::now();
  SafeGlobalsToRegistry(registry, runtime, toolkit, 0);
  const double save = Seconds(t1);
  modGlobals.g_Message = "Saved again";
  const auto t2 = std::chrono::steady_clock::now();
  SafeGlobalsToRegistry(registry, runtime, toolkit, 0);
  const double save2 = Seconds(t2);
  std::error_code ec;
  const auto after = fs::file_size(store, ec);
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("%-34s %9zu B  load %8.3f s  save %8.3f s  2nd save %8.3f s  after %9llu B  "
              "peak %7.1f MB%s\n",
              name.c_str(), text.size(), load, save, save2,
              static_cast<unsigned long long>(ec ? 0 : after), usage.ru_maxrss / 1024.0,
              reports ? "  (reported damaged)" : "");
  std::fflush(stdout);
  fs::remove_all(folder);
}

void InChild(const std::string& name, const std::string& text, int limit) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(static_cast<unsigned>(limit));
    RunCase(name, text);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    std::printf("%-34s %9zu B  stopped after %d s (signal %d)\n", name.c_str(), text.size(),
                limit, WTERMSIG(status));
}

}  // namespace

int main(int argc, char** argv) {
  const int limit = argc > 1 ? std::atoi(argv[1]) : 120;
  for (int count : {1000, 10000, 100000})
    InChild(std::to_string(count) + " values in one key", ManyValues(count), limit);
  InChild("20 KB key path, 1-byte names", LongPath(20 * 1024, 1), limit);
  InChild("200 KB key path, 1-byte names", LongPath(200 * 1024, 1), limit);
  InChild("200 KB key path, 500-byte names", LongPath(200 * 1024, 500), limit);
  InChild("100 MB store, 1,000 keys", BigStore(1000), limit);
  return 0;
}
