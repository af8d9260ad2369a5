/*
 * Turns the argument list into one CommandLine: start, print help or version, or stop with a usage
 * error. ParseCommandLine walks the arguments from left to right and tries the program's own
 * options first, then the toolkit's tables, whose entries it only skips. The first wrong argument
 * ends the walk through Error.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "text/Format.h"
#include "text/Translate.h"

namespace {

constexpr const char* kUsage = N_(
    "Usage: rsitempolino [OPTION]\n"
    "Reminds you to take breaks, to help prevent repetitive strain injury.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Without options the program starts in the notification area, or brings up\n"
    "the main window of the one already running. See rsitempolino(1).\n");

// Options of the Qt toolkit, which it reads itself (as -name or --name).
constexpr std::array<std::string_view, 16> kToolkitOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "visual",
    "style", "stylesheet"};
constexpr std::array<std::string_view, 5> kToolkitFlags = {"reverse", "widgetcount", "sync",
                                                            "nograb", "dograb"};
// Given as -name=value only.
constexpr std::array<std::string_view, 3> kToolkitJoinedOptions = {"style", "stylesheet",
                                                                    "qmljsdebugger"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

CommandLine Error(const std::string& line) {
  return {CommandLine::Action::UsageError,
          "rsitempolino: " + text::Format(tx("%s (see 'rsitempolino --help')"), {line}) + "\n", 2};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine answer;  // Start unless an option asks otherwise
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help" || arg == "--version") {
      // The first of these options wins: --version --help prints the version. The walk goes on
      // instead of returning here, so --help --bogus is still a usage error with status 2.
      if (answer.action == CommandLine::Action::Start) {
        const bool help = arg != "--version";
        answer = {help ? CommandLine::Action::Help : CommandLine::Action::Version,
                  help ? tx(kUsage) : "rsitempolino " TEMPOLINO_VERSION "\n", 0};
      }
      continue;
    }
    if (arg == "--") {  // ends the options; the program takes no other argument
      if (i + 1 < args.size())
        return Error(text::Format(tx("unexpected argument '%s'"), {args[i + 1]}));
      break;
    }
    // The size is tested first because an empty argument has no first character to compare; it and
    // a lone - both count as unexpected arguments.
    if (arg.size() < 2 || arg[0] != '-')
      return Error(text::Format(tx("unexpected argument '%s'"), {arg}));
    std::string_view name(arg);
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    if (Contains(kToolkitFlags, name)) continue;
    if (Contains(kToolkitOptionsWithValue, name)) {
      if (i + 1 == args.size()) return Error(text::Format(tx("option '%s' needs a value"), {arg}));
      // Skips the value unseen: in -title --help the second word is the title, not a request for
      // help.
      ++i;
      continue;
    }
    // For -style=x the part before = is style, which passes; -platform=x ends as an unknown
    // option, because platform is accepted only with its value as the next argument.
    const size_t eq = name.find('=');
    if (eq != std::string_view::npos && Contains(kToolkitJoinedOptions, name.substr(0, eq)))
      continue;
    return Error(text::Format(tx("unknown option '%s'"), {arg}));
  }
  return answer;
}
