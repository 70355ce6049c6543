/*
 * Serves the UI layer on the simulated machine: the program's forms, message boxes and folder
 * browser report to it, and it journals what becomes visible. Whenever the program blocks in
 * RunUntil, it fires due timers, moves simulated time and asks the SimUser for the next step. A
 * message box or browser lives on the stack of its Show call and is reachable through boxes_ or
 * browser_ only until that call returns; Take answers it by setting the flag that call's RunUntil
 * polls. User actions go through Resolve twice, once via Refusal to decide whether to wait and
 * once in Take to deliver, so both follow the same rules. journaled_ keeps repeated notebook
 * pages, tree selections and status frames out of the journal.
 */
#include "platform/sim/ui/sim_ui.h"

#include <algorithm>
#include <exception>

#include "platform/sim/ui/message_box_buttons.h"
#include "platform/sim/ui/screen_text.h"
#include "sys/text_case.h"
#include "ui/application.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/lists.h"
#include "ui/text_controls.h"
#include "ui/timer.h"

namespace setup::sim {

namespace {

// Frames of the classic Windows look: a sizeable frame is 4 pixels, a fixed one 3, and the
// caption 19 high including its line.
constexpr int kCaptionHeight = 19;
constexpr int kSizeableFrame = 4;
constexpr int kDialogFrame = 3;

// A text on one journal line: line breaks as \r and \n, and a backslash written twice wherever
// what follows it is written starting with "r", "n" or a backslash (a line break is written
// "\r" or "\n" itself), so every line reads back exactly.
std::string JournalText(const std::string& text) {
  // Example: the text C:\new followed by a line break becomes C:\\new\n, the backslash doubled
  // because n follows it; in C:\Programme the backslash stays single.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\' && i + 1 < text.size() &&
               std::string_view("rn\\\r\n").find(text[i + 1]) != std::string_view::npos) {
      out += "\\\\";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The name of a message box's kind in its journal line; a value outside the enumeration is
// journaled as plain.
const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::kWarning:
      return "warning";
    case MessageKind::kInformation:
      return "information";
    case MessageKind::kConfirmation:
      return "confirmation";
    case MessageKind::kPlain:
      return "plain";
    case MessageKind::kError:
      return "error";
  }
  return "plain";
}

// A caption as the user names it: without "&", surrounding blanks and letter case.
std::string Spoken(const std::string& caption) {
  // Example: a caption "  &Abbrechen " and a script's "abbrechen" both become "abbrechen"; a
  // caption of only blanks gives an empty string.
  std::string s = ui::StripAccelerator(caption);
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  s = s.substr(b, s.find_last_not_of(' ') - b + 1);
  return LowerCp1252(s);
}

// Journal lines name a control together with its form, so equal control names on different forms
// stay apart.
std::string PathOf(const ui::Control& c) { return c.form().name() + "." + c.name(); }

bool IsButton(const ui::Control& c) {
  return c.kind() == ui::ControlKind::kButton || c.kind() == ui::ControlKind::kBitmapButton;
}

// The first control of `root`'s tree that `match` accepts.
ui::Control* Find(ui::Control& root, const std::function<bool(ui::Control&)>& match) {
  // Depth-first: a control is tested before its children, and its whole subtree before its next
  // sibling. A match that always returns false turns this into a walk over every control, which
  // FrameOf and FormChanged use.
  for (ui::Control* child : root.children()) {
    if (match(*child)) return child;
    if (ui::Control* found = Find(*child, match)) return found;
  }
  return nullptr;
}

std::string StateOf(ui::Control& c) {
  // Called only for notebooks and tree views, which ControlChanged filters, so any other control
  // here is a tree view. A tree with node 2 "Optionen" selected gives "2 Optionen"; no selection
  // gives "none".
  if (c.kind() == ui::ControlKind::kNotebook) return static_cast<ui::Notebook&>(c).ActivePage();
  const auto& tree = static_cast<ui::TreeView&>(c);
  if (tree.Selected() < 0) return "none";
  return std::to_string(tree.Selected()) + " " +
         tree.Nodes()[static_cast<std::size_t>(tree.Selected())];
}

// What a status window shows: its labels' texts and its progress bars' percentages, in the
// order of its controls.
std::string FrameOf(ui::Control& form) {
  // Example: a label "Kopiere Dateien" followed by a gauge at 40 gives "Kopiere Dateien | 40%".
  std::string frame;
  Find(form, [&frame](ui::Control& c) {
    if (c.kind() == ui::ControlKind::kLabel) {
      frame += (frame.empty() ? "" : " | ") + JournalText(c.Caption());
    } else if (c.kind() == ui::ControlKind::kGauge) {
      frame +=
          (frame.empty() ? "" : " | ") + std::to_string(static_cast<ui::Gauge&>(c).Percent()) + "%";
    }
    return false;
  });
  return frame;
}

}  // namespace

// What Resolve found for an action; the fields set say how Take delivers it: `answer` for a
// message box, `browser` for the folder browser, `form` without `control` for a close, otherwise
// `control` with `entry` for a list.
struct SimUi::Target {
  ui::Control* control = nullptr;  // button, check box, edit field, list
  ui::Form* form = nullptr;        // the window whose close box is meant
  std::optional<MessageResult> answer;
  std::string answerCaption;
  int entry = -1;        // of a list
  bool browser = false;  // the folder browser: `folder` chosen, or cancelled when empty
  std::string folder;
};

SimUi::SimUi(SimMachine& machine) : machine_(machine) {}

ScreenFacts SimUi::Screen() {
  const MachineDescription& d = machine_.description();
  return {d.screenWidth, d.screenHeight, d.workAreaBottom, d.colourDepth, kPixelsPerInch};
}

// Both side frames go into the width, and both frames plus the caption into the height: a sizeable
// window gets {8, 27}, a dialog {6, 25}, a borderless one nothing.
FrameExtent SimUi::Frame(const ui::Form& form) {
  switch (form.borderStyle()) {
    case ui::BorderStyle::kSizeable:
      return {2 * kSizeableFrame, 2 * kSizeableFrame + kCaptionHeight};
    case ui::BorderStyle::kDialog:
      return {2 * kDialogFrame, 2 * kDialogFrame + kCaptionHeight};
    case ui::BorderStyle::kNone:
      break;
  }
  return {0, 0};
}

void SimUi::Record(const std::string& line) { machine_.journal().Record(line); }

// Journals the box with its button captions joined by "|", then blocks in RunUntil, which fires
// timers and asks the user until Take stores an answer in this box.
MessageResult SimUi::ShowMessageBox(const MessageBoxRequest& request) {
  std::string buttons;
  for (const auto& [caption, result] : MessageBoxButtons(request.buttons)) {
    buttons += (buttons.empty() ? "" : "|") + caption;
  }
  Record(std::string("message ") + KindName(request.kind) + " \"" + request.caption + "\" [" +
         buttons + "]: " + JournalText(request.text));
  // The box lives in this stack frame and boxes_ holds only its address, so the Closer must remove
  // it before the frame ends, also when RunUntil throws UserStop. A box opened by a timer during
  // the wait is pushed after this one and is answered first.
  OpenBox box{request, std::nullopt};
  boxes_.push_back(&box);
  // Closed again however the wait ends, so a stopped run leaves no box behind.
  struct Closer {
    std::vector<OpenBox*>& boxes;
    OpenBox* box;
    ~Closer() { std::erase(boxes, box); }
  } closer{boxes_, &box};
  RunUntil([&box] { return box.answer.has_value(); });
  // RunUntil returns only once the condition holds, so the answer is set here.
  return *box.answer;
}

std::optional<std::string> SimUi::BrowseForFolder(const FolderBrowseRequest& request) {
  Record("browse \"" + request.title + "\"");
  OpenBrowser browser{request, false, std::nullopt};
  // Browsers nest, but only the innermost is reachable: the previous one is kept in `outer` and
  // restored when this call ends.
  OpenBrowser* outer = browser_;
  browser_ = &browser;
  // Closed again however the wait ends, so a stopped run leaves no browser behind.
  struct Closer {
    OpenBrowser*& open;
    OpenBrowser* outer;
    ~Closer() { open = outer; }
  } closer{browser_, outer};
  RunUntil([&browser] { return browser.done; });
  // Empty when cancelled, since Take sets `chosen` only for a chosen directory.
  return browser.chosen;
}

// Forms are kept in creation order; ScreenText lists visible ones in this order and ActiveForm
// asks through the first one.
void SimUi::FormCreated(ui::Form& form) { forms_.push_back(&form); }

void SimUi::FormDestroyed(ui::Form& form) {
  // A window destroyed while the program unwinds (it ended at once) was never closed by it.
  if (form.Visible() && std::uncaught_exceptions() == 0) Record("closed " + form.name());
  std::erase(forms_, &form);
  // Drops the journal memory of this form's notebooks, tree views and status frames, so a form or
  // control later created at the same address starts with nothing journaled.
  std::erase_if(journaled_, [&](const auto& entry) { return entry.second.first == &form; });
}

void SimUi::FormChanged(ui::Form& form, Change change) {
  // Only visibility changes are journaled, as "shown name: caption" or "closed name".
  if (change != Change::kVisible) return;
  if (!form.Visible()) {
    Record("closed " + form.name());
    return;
  }
  Record("shown " + form.name() + ": " + form.Caption());
  // The page a notebook shows when its window appears counts as a page change.
  Find(form, [this](ui::Control& c) {
    if (c.kind() == ui::ControlKind::kNotebook) ControlChanged(c, Change::kValue);
    return false;
  });
}

void SimUi::ControlChanged(ui::Control& control, Change change) {
  if (change != Change::kValue) return;
  const bool notebook = control.kind() == ui::ControlKind::kNotebook;
  // Only notebook pages and tree selections are journaled here; other controls' values are not.
  if (!notebook && control.kind() != ui::ControlKind::kTreeView) return;
  ui::Form& form = control.form();
  // A page counts once its window is on the screen; a step list's selection always counts.
  if (notebook && !form.Visible()) return;
  const std::string state = StateOf(control);
  // The first lookup creates an entry with a null form, so a control's first state is always
  // recorded; after that a line is written only when form or state differ from the last one.
  auto& last = journaled_[&control];
  if (last.first == &form && last.second == state) return;
  last = {&form, state};
  Record(std::string(notebook ? "page " : "selected ") + PathOf(control) + ": " + state);
}

void SimUi::TimerChanged(ui::Timer& timer) {
  // Arms from the current tick: interval 500 set at tick 1000 makes the timer due at 1500.
  // Disabling it or setting interval 0 takes it out of the queue.
  if (timer.Enabled() && timer.Interval() > 0) {
    // Arming again starts the interval anew, as SetTimer does.
    timers_.Arm(timer, machine_.tick + timer.Interval());
  } else {
    timers_.Disarm(timer);
  }
}

void SimUi::Repaint(ui::Form& form) {
  // Nothing is drawn ahead of time: the console shows the screen whenever the program waits.
  // A status window is painted while the program goes on without waiting, so each of its
  // frames is recorded instead, once.
  if (!form.statusWindow || !form.Visible()) return;
  const std::string frame = FrameOf(form);
  // Keyed by the form itself, in the same map as pages and selections.
  auto& last = journaled_[&form];
  if (last.first == &form && last.second == frame) return;
  last = {&form, frame};
  Record("status " + form.name() + ": " + frame);
}

std::optional<std::uint32_t> SimUi::NextDue() { return timers_.NextDue(machine_.tick); }

void SimUi::DeliverDue(std::uint32_t) {
  // Fires the timers due at machine_.tick one by one until none is due.
  while (FireOneDue()) {
  }
}

bool SimUi::FireOneDue() {
  ui::Timer* timer = timers_.TakeDue(machine_.tick);
  if (!timer) return false;
  // The next arming is queued before Fire so that a handler stopping or re-arming the timer
  // through TimerChanged replaces it; arming after Fire would undo such a change.
  timers_.Arm(*timer, machine_.tick + timer->Interval());
  timer->Fire();
  return true;
}

void SimUi::RunUntil(const std::function<bool()>& done) {
  // Each pass does one thing: fire one due timer, move time within a requested wait, or ask the
  // user for a step. `done` is checked before each, so the loop ends as soon as a timer or an
  // action satisfies it.
  while (!done()) {
    if (FireOneDue()) continue;
    // A wait moves the tick to each timer due within it in turn, then to its end. Example: at tick
    // 1000 "wait 500" sets waitUntil_ to 1500; a timer due at 1200 moves the tick there and fires,
    // and with nothing else due by 1500 the tick jumps to 1500. waitUntil_ is a member, so a wait
    // still running when `done` turns true goes on in the next RunUntil.
    if (waitUntil_) {
      const auto due = timers_.NextDue(machine_.tick);
      if (due && static_cast<std::int32_t>(*due - *waitUntil_) <= 0) {
        machine_.tick = *due;
      } else {
        machine_.tick = *waitUntil_;
        waitUntil_.reset();
      }
      continue;
    }
    // With no user, passing lets timers drive the program on; once no timer is armed, the run
    // stops with UserStop.
    const UserStep step = user_ ? user_->Next(*this) : UserStep::Pass();
    switch (step.kind) {
      case UserStep::Kind::kAct:
        Take(step.action);
        break;
      case UserStep::Kind::kWait:
        Record("wait " + std::to_string(step.ms));
        waitUntil_ = machine_.tick + step.ms;
        break;
      case UserStep::Kind::kPass:
        if (const auto due = timers_.NextDue(machine_.tick)) {
          machine_.tick = *due;
          break;
        }
        throw UserStop{user_ ? "nothing is due, and the user does nothing"
                             : "the program waits for input, and nobody is at the screen"};
      case UserStep::Kind::kStop:
        throw UserStop{step.reason};
    }
  }
}

const MessageBoxRequest* SimUi::OpenMessageBox() const {
  return boxes_.empty() ? nullptr : &boxes_.back()->request;
}

ui::Form* SimUi::ActiveForm() const {
  if (forms_.empty()) return nullptr;
  return forms_.front()->app().ActiveForm();
}

const FolderBrowseRequest* SimUi::OpenFolderBrowser() const {
  return browser_ ? &browser_->request : nullptr;
}

// A form whose buttons, check boxes, fields and lists are all hidden or disabled, or that has
// none, does not count as waiting.
bool SimUi::AwaitsUser() const {
  if (OpenMessageBox() || OpenFolderBrowser()) return true;
  ui::Form* form = ActiveForm();
  return form && Find(*form, [](ui::Control& c) {
                   const bool works = IsButton(c) || c.kind() == ui::ControlKind::kCheckBox ||
                                      c.kind() == ui::ControlKind::kEdit ||
                                      c.kind() == ui::ControlKind::kListBox ||
                                      c.kind() == ui::ControlKind::kComboBox;
                   return works && c.Showing() && c.EnabledInTree();
                 }) != nullptr;
}

std::vector<std::string> SimUi::ScreenText() const {
  // Same precedence as Resolve: an open message box hides the browser and the forms, and the
  // browser hides the forms.
  if (const MessageBoxRequest* box = OpenMessageBox()) return MessageBoxText(*box);
  if (const FolderBrowseRequest* browse = OpenFolderBrowser()) return FolderBrowserText(*browse);
  if (ui::Form* form = ActiveForm()) return FormText(*form);
  std::vector<std::string> out{"(no window takes input)"};
  for (ui::Form* form : forms_) {
    if (form->Visible()) out.push_back("shown: " + form->Caption() + " (" + form->name() + ")");
  }
  return out;
}

// Maps an action onto what it would act on now, or fills `why` and returns nothing. It changes no
// state, so Refusal can call it again and again while a script waits.
std::optional<SimUi::Target> SimUi::Resolve(const UserAction& a, std::string& why) const {
  using Kind = UserAction::Kind;
  // A wait needs nothing on the screen, so it is always allowed.
  if (a.kind == Kind::kWait) return Target{};
  if (const MessageBoxRequest* box = OpenMessageBox()) {
    // An open message box is modal: only answer and key actions reach it.
    if (a.kind != Kind::kAnswer && a.kind != Kind::kKey) {
      why = "a message box waits for an answer: " + box->caption;
      return std::nullopt;
    }
    for (const auto& [caption, result] : MessageBoxButtons(box->buttons)) {
      // A button without an accelerator is reached by the first letter of its caption. Example:
      // key j is upper-cased to J and matches a caption "Ja" without accelerator by its first
      // letter.
      const char key = ui::AcceleratorOf(caption) ? ui::AcceleratorOf(caption) : caption[0];
      const bool match = a.kind == Kind::kAnswer
                             ? Spoken(caption) == Spoken(a.target)
                             : UpperCp1252(a.target[0]) == static_cast<char>(key);
      // The first matching button wins, in the order MessageBoxButtons lists them.
      if (match) return Target{nullptr, nullptr, result, caption, -1, false, {}};
    }
    why = "the message box has no button " + a.target;
    return std::nullopt;
  }
  if (browser_) {
    // The browser is modal too: besides the three ways to cancel, only choose is accepted.
    const bool cancel = a.kind == Kind::kClose ||
                        (a.kind == Kind::kAnswer && Spoken(a.target) == "abbrechen") ||
                        (a.kind == Kind::kKey && UpperCp1252(a.target[0]) == 'A');
    if (cancel) return Target{nullptr, nullptr, std::nullopt, {}, -1, true, {}};
    if (a.kind != Kind::kChoose) {
      why = "the folder browser waits for a directory";
      return std::nullopt;
    }
    // Only a file-system directory can be confirmed, as with the system's browser.
    FileSystem& files = machine_.platform().files;
    if (!files.DirectoryExists(a.text)) {
      why = "no directory " + a.text;
      return std::nullopt;
    }
    // Trailing backslashes are cut except from a root: "C:\Daten\" becomes "C:\Daten", while
    // "C:\", three characters, stays.
    std::string full = files.FullPath(a.text);
    while (full.size() > 3 && full.back() == '\\') full.pop_back();
    return Target{nullptr, nullptr, std::nullopt, {}, -1, true, full};
  }
  // Without a browser or box, choose and answer have nothing to act on; the remaining kinds act on
  // the active form.
  if (a.kind == Kind::kChoose) {
    why = "no folder browser is open";
    return std::nullopt;
  }
  if (a.kind == Kind::kAnswer) {
    why = "no message box is open";
    return std::nullopt;
  }
  ui::Form* form = ActiveForm();
  if (!form) {
    why = "no window takes input";
    return std::nullopt;
  }
  if (a.kind == Kind::kClose) {
    // Closing needs the window's system menu, which carries the close box.
    if (!form->borderIcons().systemMenu) {
      why = form->name() + " has no close box";
      return std::nullopt;
    }
    return Target{nullptr, form, std::nullopt, {}, -1, false, {}};
  }
  // Every lookup accepts only controls that are Showing and EnabledInTree, and takes the first
  // match in tree order. Clicks and check boxes also match by caption; fields and lists match by
  // name only.
  auto usable = [](ui::Control& c) { return c.Showing() && c.EnabledInTree(); };
  auto named = [&](ui::Control& c) { return c.name() == a.target; };
  ui::Control* control = nullptr;
  switch (a.kind) {
    case Kind::kClick:
      control = Find(*form, [&](ui::Control& c) {
        const bool clickable = IsButton(c) || c.kind() == ui::ControlKind::kCheckBox;
        return clickable && usable(c) && (named(c) || Spoken(c.Caption()) == Spoken(a.target));
      });
      break;
    case Kind::kKey:
      control = Find(*form, [&](ui::Control& c) {
        const bool clickable = IsButton(c) || c.kind() == ui::ControlKind::kCheckBox;
        // Only the accelerator letter counts; unlike a message box button, a control without one
        // cannot be reached by key.
        return clickable && usable(c) && ui::AcceleratorOf(c.Caption()) == UpperCp1252(a.target[0]);
      });
      break;
    case Kind::kCheck:
    case Kind::kUncheck:
      control = Find(*form, [&](ui::Control& c) {
        return c.kind() == ui::ControlKind::kCheckBox && usable(c) &&
               (named(c) || Spoken(c.Caption()) == Spoken(a.target));
      });
      break;
    case Kind::kType:
      control = Find(*form, [&](ui::Control& c) {
        return c.kind() == ui::ControlKind::kEdit && usable(c) && named(c);
      });
      break;
    case Kind::kSelect:
      control = Find(*form, [&](ui::Control& c) {
        const bool list =
            c.kind() == ui::ControlKind::kListBox || c.kind() == ui::ControlKind::kComboBox;
        return list && usable(c) && named(c);
      });
      break;
    default:
      break;
  }
  if (!control) {
    why = "no usable control " + a.target + " in " + form->name();
    return std::nullopt;
  }
  Target target{control, form, std::nullopt, {}, -1, false, {}};
  if (a.kind == Kind::kSelect) {
    const auto& items = control->kind() == ui::ControlKind::kListBox
                            ? static_cast<ui::ListBox*>(control)->Items()
                            : static_cast<ui::ComboBox*>(control)->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Item text is tried before the index at each position. Example: items {"Deutsch",
      // "English"} with text "1" select entry 1; items {"2", "a", "b"} with text "2" select entry
      // 0.
      if (items[i] == a.text || std::to_string(i) == a.text) {
        target.entry = static_cast<int>(i);
        break;
      }
    }
    if (target.entry < 0) {
      why = control->name() + " has no entry " + a.text;
      return std::nullopt;
    }
  }
  return target;
}

std::optional<std::string> SimUi::Refusal(const UserAction& action) const {
  // Uses the same Resolve as Take, so an action the script waited for is taken exactly as it was
  // checked.
  std::string why;
  if (Resolve(action, why)) return std::nullopt;
  return why;
}

void SimUi::Take(const UserAction& a) {
  std::string why;
  // Resolves again and stops the run with UserStop if the action is refused, so a user that never
  // asks Refusal still reaches only what the screen allows.
  const std::optional<Target> target = Resolve(a, why);
  if (!target) throw UserStop{"cannot " + DescribeUserAction(a) + ": " + why};
  // Journal lines are written before delivery, so lines the program records in reaction follow the
  // action that caused them.
  if (target->answer) {
    Record("answer " + target->answerCaption);
    // The box waiting innermost is the newest, which OpenMessageBox and this line both take from
    // the back.
    boxes_.back()->answer = target->answer;
    return;
  }
  if (target->browser) {
    // An empty folder means cancel; `chosen` stays empty and BrowseForFolder returns nothing.
    if (target->folder.empty()) {
      Record("answer Abbrechen");
    } else {
      Record("chose " + target->folder);
      browser_->chosen = target->folder;
    }
    browser_->done = true;
    return;
  }
  if (a.kind == UserAction::Kind::kClose) {
    Record("close " + target->form->name());
    target->form->CloseByUser();
    return;
  }
  ui::Control& c = *target->control;
  switch (c.kind()) {
    case ui::ControlKind::kButton:
    case ui::ControlKind::kBitmapButton:
      Record("click " + PathOf(c) + ": " + c.Caption());
      static_cast<ui::Button&>(c).Click();
      break;
    case ui::ControlKind::kCheckBox: {
      auto& box = static_cast<ui::CheckBox&>(c);
      // check and uncheck set a state, click toggles it. Example: "check" on a box already checked
      // journals the check line but does not toggle.
      const bool wanted = a.kind == UserAction::Kind::kCheck     ? true
                          : a.kind == UserAction::Kind::kUncheck ? false
                                                                 : !box.Checked();
      Record(std::string(wanted ? "check " : "uncheck ") + PathOf(c) + ": " + c.Caption());
      if (box.Checked() != wanted) box.ToggleByUser();
      break;
    }
    case ui::ControlKind::kEdit:
      Record("type " + PathOf(c) + ": " + a.text);
      static_cast<ui::Edit&>(c).TypeByUser(a.text);
      break;
    case ui::ControlKind::kListBox:
    case ui::ControlKind::kComboBox: {
      const bool listBox = c.kind() == ui::ControlKind::kListBox;
      const auto& items =
          listBox ? static_cast<ui::ListBox&>(c).Items() : static_cast<ui::ComboBox&>(c).Items();
      // Journaled with index and entry text, e.g. "select form.list: 1 English".
      Record("select " + PathOf(c) + ": " + std::to_string(target->entry) + " " +
             items[static_cast<std::size_t>(target->entry)]);
      if (listBox) {
        static_cast<ui::ListBox&>(c).SelectByUser(target->entry);
      } else {
        static_cast<ui::ComboBox&>(c).SelectByUser(target->entry);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace setup::sim
