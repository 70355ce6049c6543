// The simulated screen: timers in simulated time, a script that waits for what it needs and
// stops where it cannot go on, and the journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/ui/timer_queue.h"
#include "screen_fixture.h"
#include "sys/cp1252.h"
#include "sys/delay.h"
#include "ui/buttons.h"
#include "ui/form.h"
#include "ui/message_dialogs.h"
#include "ui/timer.h"

namespace setup {
namespace {

using ::testing::ElementsAre;

// Both timers are created enabled; fast fires every 200 ms of simulated time and slow every 300
// ms. The button starts hidden, so a script can use it only after a timer handler shows it. The
// button is named "late" with caption "Spät", and the tests click it by either one.
class TimerForm : public ui::Form {
 public:
  explicit TimerForm(ui::Application& app)
      : ui::Form(app, "f_Timers"),
        fast(*this, "fast", 200, true),
        slow(*this, "slow", 300, true),
        late(*this, "late", "Spät"_cp) {
    SetClientSize(300, 200);
    late.SetVisible(false);
  }
  ui::Timer fast;
  ui::Timer slow;
  ui::Button late;
};

class SimScreen : public ::testing::Test, protected test::ScreenFixture {};

TEST_F(SimScreen, TimersFireInOrderOfSimulatedTimeWhileTheProgramWaits) {
  auto form = ui::CreateForm<TimerForm>(app);
  const std::uint32_t start = Now();
  std::vector<std::pair<std::string, std::uint32_t>> fired;
  // Fast fires at 200 and 400, with slow's entry at 300 between them. Its 400 ms call is the third
  // entry, so it turns itself off and nothing fires again before the 500 ms wait ends.
  form->fast.onTimer = [&] {
    fired.emplace_back("fast", Now() - start);
    if (fired.size() == 3) form->fast.SetEnabled(false);
  };
  form->slow.onTimer = [&] {
    fired.emplace_back("slow", Now() - start);
    form->slow.SetEnabled(false);
    form->late.SetVisible(true);
  };
  bool clicked = false;
  form->late.onClick = [&] {
    clicked = true;
    form->Close();
  };
  // The wait lets both timers fire; the button that the slow one shows is there when it ends.
  Script("wait 500\nclick Spät");
  // Returns only after the button's handler closes the form, so the whole script runs inside this
  // call.
  form->ShowModal();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(fired, (std::vector<std::pair<std::string, std::uint32_t>>{
                       {"fast", 200}, {"slow", 300}, {"fast", 400}}));
  // The click costs no simulated time, so the clock stands at the end of the 500 ms wait.
  EXPECT_EQ(Now() - start, 500u);
}

// With fast off and no wait in the script, the click blocks while simulated time runs on. The
// button becomes usable at slow's first firing, 300 ms after the start.
TEST_F(SimScreen, AScriptedClickWaitsForTheTimerThatShowsItsButton) {
  auto form = ui::CreateForm<TimerForm>(app);
  form->fast.SetEnabled(false);
  const std::uint32_t start = Now();
  form->slow.onTimer = [&] {
    form->slow.SetEnabled(false);
    form->late.SetVisible(true);
  };
  form->late.onClick = [&] { form->Close(); };
  Script("click late");
  form->ShowModal();
  EXPECT_EQ(Now() - start, 300u);
}

// With no script, Delay alone advances the clock. Over 700 ms, fast fires at 200, 400 and 600,
// which makes 3 ticks.
TEST_F(SimScreen, DelayLetsTimersFireWithoutAUser) {
  auto form = ui::CreateForm<TimerForm>(app);
  form->slow.SetEnabled(false);
  int ticks = 0;
  form->fast.onTimer = [&] { ++ticks; };
  Delay(machine.platform().system, 700);
  EXPECT_EQ(ticks, 3);
}

TEST_F(SimScreen, AScriptStopsWithItsLineWhenTheScreenNeverAllowsTheAction) {
  auto form = ui::CreateForm<TimerForm>(app);
  form->fast.SetEnabled(false);
  form->slow.SetEnabled(false);
  Script("# comment\n\nclick Weiter");
  try {
    form->ShowModal();
    FAIL() << "the script did not stop";
  } catch (const sim::UserStop& stop) {
    EXPECT_EQ(stop.reason,
              "script line 3: cannot click Weiter: no usable control Weiter in f_Timers");
  }
}

// The one answer is used up by the first message, so the second message finds no action left and
// the run stops.
TEST_F(SimScreen, AScriptThatEndsWhileTheProgramWaitsStopsTheRun) {
  Script("answer OK");
  ui::ShowMessage(app, "eins");
  EXPECT_THROW(ui::ShowMessage(app, "zwei"), sim::UserStop);
}

// No Script call is made here, so the message waits for input that no user can give.
TEST_F(SimScreen, NobodyAtTheScreenStopsAProgramThatWaitsForInput) {
  EXPECT_THROW(ui::ShowMessage(app, "eins"), sim::UserStop);
}

TEST_F(SimScreen, MessageBoxesTakeTheirAccelerator) {
  Script("key j\nkey A");
  EXPECT_EQ(ui::MessageDlg(app, "?", MessageKind::kWarning, MessageButtons::kYesNoCancel),
            MessageResult::kYes);
  EXPECT_EQ(ui::MessageDlg(app, "?", MessageKind::kWarning, MessageButtons::kYesNoCancel),
            MessageResult::kCancel);
}

// Each backslash is doubled only where the next written character would be r, n or a backslash,
// and CR and LF are written as \r and \n. Reading back therefore gives exactly the original text.
// "\x" and a trailing backslash stay single.
TEST_F(SimScreen, JournalLinesReadBackExactly) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"Zeile 1\rC:\\readme\\x\nEnde\\", "Zeile 1\\rC:\\\\readme\\x\\nEnde\\"},
      // A backslash before a line break and a backslash before the letter must differ.
      {"C:\\\r", "C:\\\\\\r"},
      {"C:\\r", "C:\\\\r"},
      {"C:\\\n", "C:\\\\\\n"},
      {"C:\\n", "C:\\\\n"},
      {"\\\\", "\\\\\\"},
  };
  for (const auto& c : cases) {
    Script("answer OK");
    ui::ShowMessage(app, c.text);
    // The message's own line is the entry just before the journal's last one.
    EXPECT_EQ(journal()[journal().size() - 2],
              std::string("message plain \"Setup\" [OK]: ") + c.written)
        << c.written;
  }
}

// Here "a" is due at 0x10 after the counter wraps, and "b" at 0xFFFFFFF8. A plain unsigned
// comparison would put "a" first, but compared relative to now, "b" is earlier.
TEST(TimerQueue, TicksCompareAcrossTheWrapOfTheCounter) {
  test::TempMachine m;
  ui::Application app(m.platform(), m.platform().ui, MessagePump(m.platform()));
  ui::Form form(app, "f");
  ui::Timer a(form, "a", 10, true);
  ui::Timer b(form, "b", 10, true);
  sim::TimerQueue queue;
  const std::uint32_t now = 0xFFFFFFF0u;
  queue.Arm(a, now + 0x20);  // wraps to 0x10
  queue.Arm(b, now + 0x08);
  EXPECT_EQ(queue.NextDue(now), now + 0x08);
  // Nothing is due yet at now itself.
  EXPECT_EQ(queue.TakeDue(now), nullptr);
  // At 0x10, both timers are due, and they come out earliest first.
  EXPECT_EQ(queue.TakeDue(now + 0x20), &b);
  EXPECT_EQ(queue.TakeDue(now + 0x20), &a);
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace setup
