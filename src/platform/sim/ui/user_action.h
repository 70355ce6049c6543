// One thing the person at the simulated screen does: a line of a script, or a command typed at
// the console. Texts are CP1252.
//
//   click TARGET        press a button or toggle a check box, by name (bnInstal) or by caption
//                       without "&" and surrounding blanks, in any letter case (Weiter)
//   answer BUTTON       answer the open message box (OK, Ja, Nein, Abbrechen)
//   type NAME TEXT      replace the text of an edit field (TEXT may be empty)
//   check NAME          check a check box; uncheck NAME clears it
//   select NAME ENTRY   select an entry of a list or combo box, by its text or its number (0..)
//   close               the close box of the active window
//   wait MS             let MS milliseconds of simulated time pass
//   key X               the accelerator letter X (a button, check box or message box answer)
//   choose PATH         confirm the directory PATH in the open folder browser ("answer
//                       Abbrechen" or "close" cancels it)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace setup::sim {

struct UserAction {
  enum class Kind {
    kClick,
    kAnswer,
    kType,
    kCheck,
    kUncheck,
    kSelect,
    kClose,
    kWait,
    kKey,
    kChoose,
  };

  Kind kind = Kind::kClick;
  std::string target;  // control or button; for kKey the letter
  std::string text;    // kType: the new text; kSelect: the entry; kChoose: the directory
  std::uint32_t ms = 0;
  int line = 0;  // line of the script, 0 for typed commands
};

// Parses one command. Nothing, with `error` set, when the line is no valid command.
std::optional<UserAction> ParseUserAction(std::string_view line, std::string& error);

// The command as it would be written.
std::string DescribeUserAction(const UserAction& action);

}  // namespace setup::sim
