/*
 * Writes and parses the request lines of the single-instance socket. Escape and Unescape are
 * counterparts: a value's own blanks and line feeds are encoded, so splitting at blanks cannot cut
 * a value in two.
 */
#include "adapters/posix/InstanceLine.h"

namespace {

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!NameChar(c)) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Escape(std::string_view value, std::string& out) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : value) {
    // Without the cast a byte above 127 could be negative and index outside kHex. A blank, 32,
    // gives digits 2 and 0, so "%20".
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127 || c == '%') {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
}

std::optional<std::string> Unescape(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c != '%') {
      out += c;
      continue;
    }
    // Both hex digits must be there: a value ending in "%4" is refused.
    if (i + 2 >= value.size()) return std::nullopt;
    const int hi = HexValue(value[i + 1]), lo = HexValue(value[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

}  // namespace

std::string FormatInstanceLine(const InstanceRequest& request) {
  // Goes out unchecked, whereas ParseInstanceLine refuses a command that is not a valid name.
  std::string line = request.command;
  for (const auto& [name, value] : request.fields) {
    if (!ValidName(name)) continue;
    line += ' ';
    line += name;
    line += '=';
    Escape(value, line);
  }
  line += '\n';
  return line;
}

std::optional<InstanceRequest> ParseInstanceLine(std::string_view line) {
  InstanceRequest request;
  size_t at = line.find(' ');
  // Without a blank, at is npos: the whole line is the command and the loop is skipped.
  request.command = std::string(line.substr(0, at));
  if (!ValidName(request.command)) return std::nullopt;
  while (at != std::string_view::npos) {
    const size_t start = at + 1;
    at = line.find(' ', start);
    const std::string_view field =
        line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    const size_t equals = field.find('=');
    // Two blanks in a row or one at the end give an empty field, which fails here and refuses the
    // whole line.
    if (equals == std::string_view::npos || !ValidName(field.substr(0, equals)))
      return std::nullopt;
    std::optional<std::string> value = Unescape(field.substr(equals + 1));
    if (!value) return std::nullopt;
    // When a name is repeated, the last value wins.
    request.fields[std::string(field.substr(0, equals))] = std::move(*value);
  }
  return request;
}
