/*
 * Turns setup-sim's arguments into SimOptions in one left-to-right pass, then rejects combinations
 * that cannot work together. Flags only set fields. Options that take a value read the next
 * argument through a shared helper. Everything after "--" is taken verbatim. On any problem, the
 * function returns nothing and describes the problem in `error`.
 */
#include "main/setup_sim/sim_options.h"

#include <cctype>

namespace setup::sim {

const char* const kSimUsage =
    "usage:\n"
    "  setup-sim --new-machine DIR [--os xp|xp-en|2000|nt4|me|98se|98|95|7|10|11]\n"
    "            [--user NAME] [--no-short-names] [--no-admin | --as-system] [--64-bit]\n"
    "  setup-sim --machine DIR --restart\n"
    "  setup-sim --machine DIR [--drive X=HOSTDIR]... [--program WINPATH] [--shift] [--ctrl]\n"
    "            [--script FILE] [--journal FILE] [--command-line TEXT | -- ARGUMENT...]\n"
    "Without --script the program runs interactively in the terminal.\n";

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  SimOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as this option's value and advances i past it, so the loop does not
    // read it again. For a trailing "--os" it sets "--os needs a value" and returns nothing.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    // Arguments after "--" go unchanged into the program's arguments, even ones that look like
    // options, and parsing stops there.
    if (a == "--") {
      o.arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (a == "--shift") {
      o.shift = true;
    } else if (a == "--ctrl") {
      o.control = true;
    } else if (a == "--restart") {
      o.restart = true;
    } else if (a == "--no-admin") {
      o.noAdmin = true;
    } else if (a == "--as-system") {
      o.asSystem = true;
    } else if (a == "--64-bit") {
      o.windows64 = true;
    } else if (a == "--no-short-names") {
      o.noShortNames = true;
    } else if (a == "--new-machine" || a == "--machine" || a == "--script" || a == "--journal" ||
               a == "--program" || a == "--os" || a == "--user" || a == "--drive" ||
               a == "--command-line") {
      // Repeating an option keeps its last value. --drive instead adds one entry per letter, and a
      // later entry for the same letter replaces the earlier one.
      const auto v = value();
      if (!v) return std::nullopt;
      if (a == "--new-machine") o.newMachine = *v;
      if (a == "--machine") o.machine = *v;
      if (a == "--script") o.script = *v;
      if (a == "--journal") o.journal = *v;
      if (a == "--program") o.program = *v;
      if (a == "--os") o.os = *v;
      if (a == "--user") o.user = *v;
      if (a == "--command-line") o.commandLine = *v;
      if (a == "--drive") {
        // The letter is uppercased, so "c=/tmp" and "C=/tmp" both map to 'C'. An empty value gives
        // 0, which the range test rejects. A value shorter than three characters, such as "C=",
        // has no folder.
        const char letter =
            v->empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>((*v)[0])));
        if (v->size() < 3 || (*v)[1] != '=' || letter < 'A' || letter > 'Z') {
          error = "--drive needs LETTER=HOSTDIR, not " + *v;
          return std::nullopt;
        }
        // A relative host folder is resolved against the current working directory at parse time.
        o.drives[letter] = std::filesystem::absolute(v->substr(2));
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // These checks run after the loop, so the order of options on the command line does not matter.
  if (o.noAdmin && o.asSystem) {
    error =
        "--no-admin and --as-system exclude each other: the system's account is an "
        "administrator";
    return std::nullopt;
  }
  if (o.commandLine && !o.arguments.empty()) {
    error = "give the arguments either after -- or with --command-line, not both";
    return std::nullopt;
  }
  if (o.restart && !o.machine) {
    error = "--restart needs --machine";
    return std::nullopt;
  }
  // --new-machine alone is accepted, and so is --machine alone.
  if (!o.newMachine && !o.machine) {
    error = "nothing to do: give --new-machine or --machine";
    return std::nullopt;
  }
  return o;
}

}  // namespace setup::sim
