/*
 * Checks how single script lines become user actions. Each line is a verb, then a target, then the
 * rest of the line as text, or a number of milliseconds for wait. Malformed lines return nothing
 * and fill the error string.
 */
#include "platform/sim/ui/user_action.h"

#include <gtest/gtest.h>

namespace setup::sim {
namespace {

TEST(UserAction, CommandsParse) {
  struct Case {
    const char* line;
    UserAction::Kind kind;
    const char* target;
    const char* text;
    std::uint32_t ms;
  };
  // Only the whole line is trimmed at its ends. A click target keeps its inner spaces and trailing
  // ">>", and the text of type keeps its trailing space. The first word after type or select is
  // the target, and everything after it is the text.
  const Case cases[] = {
      {"click Weiter  >>", UserAction::Kind::kClick, "Weiter  >>", "", 0},
      {"  answer OK  ", UserAction::Kind::kAnswer, "OK", "", 0},
      {"type edPathName C:\\Mein Programm ", UserAction::Kind::kType, "edPathName",
       "C:\\Mein Programm ", 0},
      {"type edPathName", UserAction::Kind::kType, "edPathName", "", 0},
      {"select cbUsers All Users", UserAction::Kind::kSelect, "cbUsers", "All Users", 0},
      {"uncheck cbMakePath", UserAction::Kind::kUncheck, "cbMakePath", "", 0},
      {"wait 2000", UserAction::Kind::kWait, "", "", 2000},
      {"key j", UserAction::Kind::kKey, "j", "", 0},
      {"close", UserAction::Kind::kClose, "", "", 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto a = ParseUserAction(c.line, error);
    ASSERT_TRUE(a) << c.line << ": " << error;
    EXPECT_EQ(a->kind, c.kind) << c.line;
    EXPECT_EQ(a->target, c.target) << c.line;
    EXPECT_EQ(a->text, c.text) << c.line;
    EXPECT_EQ(a->ms, c.ms) << c.line;
  }
}

TEST(UserAction, MalformedCommandsAreRefusedWithAReason) {
  // The refused lines are a click without a target, a select without text, a wait without a plain
  // number, a key of more than one character, and an unknown verb.
  for (const char* line : {"click", "select cbUsers", "wait", "wait 2s", "key jn", "press OK"}) {
    std::string error;
    EXPECT_FALSE(ParseUserAction(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
}  // namespace setup::sim
