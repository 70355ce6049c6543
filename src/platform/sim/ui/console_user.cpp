/*
 * Drives the simulated program from a terminal. Next prints the screen once and then prompts until
 * a line gives a step. A blank line passes time only while a timer is pending, and "help" prints
 * the command list. A single character is read as an accelerator key, and other lines are parsed
 * as user actions. Actions the screen refuses are explained and asked for again.
 */
#include "platform/sim/ui/console_user.h"

#include <istream>
#include <ostream>
#include <string>

#include "platform/sim/ui/sim_ui.h"
#include "sys/cp1252.h"

namespace setup::sim {

namespace {

constexpr const char* kHelp =
    "  a letter          press the button or check box marked [letter], or answer a message box\n"
    "  click TARGET      press a button by name or caption\n"
    "  answer BUTTON     answer the message box (OK, Ja, Nein, Abbrechen)\n"
    "  type NAME TEXT    replace the text of an edit field\n"
    "  check NAME        check a check box (uncheck NAME clears it)\n"
    "  select NAME ENTRY select an entry of a list, by text or number\n"
    "  close             close the window with its close box\n"
    "  choose PATH       confirm a directory in the folder browser\n"
    "  wait MS           let simulated time pass\n"
    "  (empty line)      let time pass until the next timer\n";

}  // namespace

UserStep ConsoleUser::Next(SimUi& screen) {
  // A window without anything to do (the main window before the wizard opens) needs no answer.
  if (!screen.AwaitsUser() && screen.TimerPending()) return UserStep::Pass();
  out_ << '\n';
  for (const std::string& line : screen.ScreenText()) out_ << Cp1252ToUtf8(line) << '\n';
  for (;;) {
    out_ << "> " << std::flush;
    std::string line;
    // End of input stops the run instead of waiting forever.
    if (!std::getline(in_, line)) return UserStep::Stop("the console input has ended");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line of only spaces and tabs counts as empty.
    if (line.find_first_not_of(" \t") == std::string::npos) {
      if (screen.TimerPending()) return UserStep::Pass();
      out_ << "Nothing is due; the program waits for you. Type help for the commands.\n";
      continue;
    }
    if (line == "help") {
      out_ << kHelp;
      continue;
    }
    std::string error;
    // A one-character line such as "a" becomes "key a"; the text is converted from UTF-8 to CP1252
    // before parsing.
    const std::string command = Utf8ToCp1252(line.size() == 1 ? "key " + line : line);
    const auto action = ParseUserAction(command, error);
    if (!action) {
      out_ << error << '\n';
      continue;
    }
    // Waits skip the screen's Refusal check and are always accepted.
    if (action->kind == UserAction::Kind::kWait) return UserStep::Wait(action->ms);
    if (const auto why = screen.Refusal(*action)) {
      out_ << Cp1252ToUtf8(*why) << '\n';
      continue;
    }
    return UserStep::Act(*action);
  }
}

}  // namespace setup::sim
