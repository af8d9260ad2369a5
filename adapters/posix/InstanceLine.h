#pragma once
// The lines a later start and the running program exchange over the
// single-instance socket. A request is one line: a command word, then any
// number of fields "name=value", each after one blank, then a line feed:
//
//   show\n
//   show token=abc\n
//
// Names are letters, digits, '-' and '_'; a value's '%', blanks, control
// characters and bytes above 126 travel as %XX. A reader ignores the fields
// it does not know, so a field can be added without breaking older copies.
// The answer is "ok\n" once the request has been taken.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct InstanceRequest {
  std::string command;
  std::map<std::string, std::string> fields;
};

inline constexpr std::string_view kInstanceShow = "show";
inline constexpr std::string_view kInstanceAnswer = "ok\n";
// The longest request line a running program reads, the line feed included.
inline constexpr std::size_t kInstanceMaxLine = 1024;

// The request as a line with its line feed. Fields with a name that is not
// allowed are left out.
std::string FormatInstanceLine(const InstanceRequest& request);
// A line without its line feed; nothing when it is not a request.
std::optional<InstanceRequest> ParseInstanceLine(std::string_view line);
