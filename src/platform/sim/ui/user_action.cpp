/*
 * Turns one line of a script or console input into a UserAction, and an action back into words.
 * ParseUserAction reads the first word as the verb and the rest by that verb's rules, returning
 * nothing with a message in `error` when the line does not fit. DescribeUserAction gives verb and
 * arguments again for stop messages.
 */
#include "platform/sim/ui/user_action.h"

#include <charconv>

namespace setup::sim {

namespace {

std::string_view Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string_view TrimStart(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

// Splits off the first word; `rest` is what follows the blank after it, untrimmed at its end.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
  // Only the first blank or tab is consumed, so "type Name  x" leaves " x" as the rest.
  const auto blank = s.find_first_of(" \t");
  if (blank == std::string_view::npos) {
    rest = {};
    return s;
  }
  rest = s.substr(blank + 1);
  return s.substr(0, blank);
}

}  // namespace

std::optional<UserAction> ParseUserAction(std::string_view line, std::string& error) {
  // Only the start is trimmed in full: the text typed into a field may end with blanks.
  line = TrimStart(line);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  std::string_view rest;
  const std::string_view verb = FirstWord(line, rest);
  UserAction a;
  // A missing argument is reported with the verb as written, e.g. "select needs an entry".
  auto needs = [&](std::string_view what, std::string_view value) {
    if (!value.empty()) return true;
    error = std::string(verb) + " needs " + std::string(what);
    return false;
  };
  if (verb == "click" || verb == "answer" || verb == "check" || verb == "uncheck") {
    a.kind = verb == "click"    ? UserAction::Kind::kClick
             : verb == "answer" ? UserAction::Kind::kAnswer
             : verb == "check"  ? UserAction::Kind::kCheck
                                : UserAction::Kind::kUncheck;
    // The whole rest is the target with inner blanks kept: "click Weiter >" targets "Weiter >".
    a.target = std::string(Trim(rest));
    if (!needs(verb == "answer" ? "a button" : "a control", a.target)) return std::nullopt;
  } else if (verb == "type" || verb == "select") {
    a.kind = verb == "type" ? UserAction::Kind::kType : UserAction::Kind::kSelect;
    std::string_view value;
    // Example: "type Name  Hans " gives target "Name" and text " Hans ", with the blanks around
    // the text kept.
    a.target = std::string(FirstWord(TrimStart(rest), value));
    if (!needs("a control", a.target)) return std::nullopt;
    // select trims its entry and requires one, while type keeps its text exactly and accepts an
    // empty one.
    a.text = std::string(verb == "type" ? value : Trim(value));
    if (verb == "select" && !needs("an entry", a.text)) return std::nullopt;
  } else if (verb == "close") {
    // Anything after close is left unread.
    a.kind = UserAction::Kind::kClose;
  } else if (verb == "wait") {
    a.kind = UserAction::Kind::kWait;
    const std::string_view n = Trim(rest);
    // The whole argument must be an unsigned 32-bit number: "wait 5s" and values above 4294967295
    // are refused.
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.ms);
    if (n.empty() || ec != std::errc() || end != n.data() + n.size()) {
      error = "wait needs milliseconds";
      return std::nullopt;
    }
  } else if (verb == "choose") {
    a.kind = UserAction::Kind::kChoose;
    a.text = std::string(Trim(rest));
    if (!needs("a directory", a.text)) return std::nullopt;
  } else if (verb == "key") {
    a.kind = UserAction::Kind::kKey;
    a.target = std::string(Trim(rest));
    // Exactly one character after trimming: "key J" works, "key" or "key JA" does not.
    if (a.target.size() != 1) {
      error = "key needs one letter";
      return std::nullopt;
    }
  } else {
    // An empty line reaches here with an empty verb; ScriptUser skips blank lines before parsing.
    error = "unknown command: " + std::string(verb);
    return std::nullopt;
  }
  return a;
}

std::string DescribeUserAction(const UserAction& a) {
  // Arguments are joined by single blanks, so extra blanks between the words of the line are not
  // reproduced.
  switch (a.kind) {
    case UserAction::Kind::kClick:
      return "click " + a.target;
    case UserAction::Kind::kAnswer:
      return "answer " + a.target;
    case UserAction::Kind::kType:
      return "type " + a.target + " " + a.text;
    case UserAction::Kind::kCheck:
      return "check " + a.target;
    case UserAction::Kind::kUncheck:
      return "uncheck " + a.target;
    case UserAction::Kind::kSelect:
      return "select " + a.target + " " + a.text;
    case UserAction::Kind::kClose:
      return "close";
    case UserAction::Kind::kWait:
      return "wait " + std::to_string(a.ms);
    case UserAction::Kind::kKey:
      return "key " + a.target;
    case UserAction::Kind::kChoose:
      return "choose " + a.text;
  }
  return {};
}

}  // namespace setup::sim
