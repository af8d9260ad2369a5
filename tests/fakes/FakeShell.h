#pragma once
// A shell that records what it was asked to open.
#include <optional>
#include <string>
#include <vector>

#include "platform/Failure.h"
#include "platform/ShellExecute.h"

struct ShellExecuteCall {
  IWindow* hwnd;
  std::optional<std::string> operation, file, parameters, directory;
  int show;
};

inline std::optional<std::string> ShellText(const char* s) {
  return s ? std::optional<std::string>(s) : std::nullopt;
}

// Records each call; answers with result, or fails when told to.
struct RecordingShell : IShell {
  std::vector<ShellExecuteCall> calls;
  intptr_t result = 42;
  bool unreachable = false;
  intptr_t ShellExecuteA(IWindow* hwnd, const char* op, const char* file, const char* params,
                         const char* dir, int show) override {
    calls.push_back({hwnd, ShellText(op), ShellText(file), ShellText(params), ShellText(dir), show});
    if (unreachable) throw Failure("no such file: shell32");
    return result;
  }
};
