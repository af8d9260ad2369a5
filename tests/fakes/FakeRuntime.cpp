/*
 * Answers run-time queries from public fields that a test fills in, so a failure text, a file's
 * bytes or a listed number decides what the next call returns or throws.
 */
#include "FakeRuntime.h"

#include <cstdio>

#include "platform/Failure.h"

std::string FakeRuntime::ExePath() {
  if (!exePathFailure.empty()) throw Failure(exePathFailure);
  return exePath;
}

// Without a command this goes through ExePath, so exePathFailure makes it throw as well.
std::string FakeRuntime::RunAtLogonCommand() { return runCommand.empty() ? ExePath() : runCommand; }

std::string FakeRuntime::ReadFile(const std::string& path) {
  if (readFailures.count(path)) throw Failure(readFailures[path]);
  const auto f = files.find(path);
  if (f == files.end()) throw Failure(std::string(failure::NoSuchFile) + ": " + path);
  return f->second;
}

void FakeRuntime::AppendToFile(const std::string& path, const std::string& bytes) {
  files[path] += bytes;
}

std::string FakeRuntime::FormatPercent(double ratio) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f%%", ratio * 100.0);
  return b;
}

double FakeRuntime::Rnd() {
  // Counted before the failure check, so a draw that throws counts too.
  ++draws;
  if (failRnd) {
    failRnd = false;
    throw Failure("not enough memory");
  }
  if (numbers.empty()) return 0.5;
  const double r = numbers.front();
  numbers.pop_front();
  return r;
}
