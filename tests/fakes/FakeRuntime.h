#pragma once
// A run-time object whose random numbers the test lists; the other services
// answer plainly.
#include <deque>
#include <string>

#include "platform/Error.h"
#include "platform/Runtime.h"

class FakeRuntime : public IRuntime {
 public:
  std::string AppPath() override { return "/opt/app"; }
  std::string AppExeName() override { return "rsitempolino"; }
  std::string ExePath() override { return "/opt/app/rsitempolino"; }
  std::string PathSeparator() override { return "/"; }
  bool IsNormalFile(const std::string&) override { return false; }
  std::string ReadFile(const std::string& path) override {
    throw VbError(std::string(vberr::FileNotFound) + ": " + path);
  }
  void AppendToFile(const std::string&, const std::string&) override {}
  // The listed numbers in order, then 0; failRnd makes the next draw fail.
  double Rnd() override {
    ++draws;
    if (failRnd) {
      failRnd = false;
      throw VbError("Out of memory");
    }
    if (numbers.empty()) return 0.0;
    const double r = numbers.front();
    numbers.pop_front();
    return r;
  }
  std::string FormatPercent(double ratio) override { return std::to_string(ratio * 100) + "%"; }

  std::deque<double> numbers;
  bool failRnd = false;
  int draws = 0;
};
