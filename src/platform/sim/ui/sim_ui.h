// The screen of the simulated machine. It keeps the program's forms, fires their timers in
// simulated time, records what the program shows in the machine's journal (windows shown and
// closed, notebook page and tree selection changes, message boxes and their answers, the user's
// actions), and asks a SimUser (a script, the console) for input whenever the program waits.
//
// Simulated time only moves while the program waits: to the next timer when the user lets time
// pass or cannot act yet, by the amount a "wait" asks for, or as Delay asks the system.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/sim_machine.h"
#include "platform/sim/ui/sim_user.h"
#include "platform/sim/ui/timer_queue.h"
#include "platform/sim/ui/user_action.h"
#include "ui/renderer.h"

namespace setup::ui {
class Control;
class Form;
}  // namespace setup::ui

namespace setup::sim {

class SimUi final : public Ui, public MessageSource {
 public:
  // The display of the simulated machine has this logical resolution.
  static constexpr int kPixelsPerInch = 96;

  explicit SimUi(SimMachine& machine);

  // Who sits at the screen; null: nobody, and a program waiting for input is stopped.
  void SetUser(SimUser* user) { user_ = user; }

  ScreenFacts Screen() override;
  FrameExtent Frame(const ui::Form& form) override;
  MessageResult ShowMessageBox(const MessageBoxRequest& box) override;
  std::optional<std::string> BrowseForFolder(const FolderBrowseRequest& browse) override;
  void FormCreated(ui::Form& form) override;
  void FormDestroyed(ui::Form& form) override;
  void FormChanged(ui::Form& form, Change change) override;
  void ControlChanged(ui::Control& control, Change change) override;
  void TimerChanged(ui::Timer& timer) override;
  void RunUntil(const std::function<bool()>& done) override;
  void Repaint(ui::Form& form) override;

  std::optional<std::uint32_t> NextDue() override;
  void DeliverDue(std::uint32_t now) override;

  // What the user sees and may do.
  std::uint32_t Now() const { return machine_.tick; }
  bool TimerPending() const { return !timers_.Empty(); }
  // The message box waiting for an answer, the last one opened; null when none is open.
  const MessageBoxRequest* OpenMessageBox() const;
  // The folder browser waiting for a choice; null when none is open.
  const FolderBrowseRequest* OpenFolderBrowser() const;
  // The window taking input when no message box is open; null when none does.
  ui::Form* ActiveForm() const;
  // True when a message box is open or the active window has a control the user can work.
  bool AwaitsUser() const;
  // What the screen shows to the user now, line by line (CP1252).
  std::vector<std::string> ScreenText() const;
  // Why `action` cannot be taken now, or nothing when it can.
  std::optional<std::string> Refusal(const UserAction& action) const;
  // Takes `action`, which Refusal allows: journals it and delivers it to the program.
  void Take(const UserAction& action);

 private:
  struct OpenBox {
    MessageBoxRequest request;
    std::optional<MessageResult> answer;
  };
  struct OpenBrowser {
    FolderBrowseRequest request;
    bool done = false;
    std::optional<std::string> chosen;
  };
  struct Target;

  // Fires the timer due first, if one is due now; true when one fired.
  bool FireOneDue();
  std::optional<Target> Resolve(const UserAction& action, std::string& why) const;
  void Record(const std::string& line);

  SimMachine& machine_;
  SimUser* user_ = nullptr;
  TimerQueue timers_;
  std::vector<ui::Form*> forms_;
  std::vector<OpenBox*> boxes_;             // open message boxes, the newest last
  OpenBrowser* browser_ = nullptr;          // the open folder browser
  std::optional<std::uint32_t> waitUntil_;  // the end of a wait the user asked for
  // The page or selection last journaled for a notebook or tree view, with its form.
  std::map<const ui::Control*, std::pair<const ui::Form*, std::string>> journaled_;
};

}  // namespace setup::sim
