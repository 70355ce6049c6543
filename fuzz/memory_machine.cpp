/*
 * Simulates a machine's registry, clock, shell and user in memory for the fuzz runs.
 * MemoryRegistry keeps each key under a name with a root prefix, and MemoryKey edits that key's
 * value map in place. Simulated time lives in MemorySystem::tick and only moves when something
 * waits. MemoryUi arms timers against that tick, answers message boxes from the bits of `answers`,
 * and drives a run in RunUntil until it is done or counts as hanging.
 */
#include "memory_machine.h"

#include "ui/buttons.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace setup::fuzz {

namespace {

// The longest a run may wait in simulated time before it counts as hanging: the installer's
// own pauses add up to seconds, never to an hour.
constexpr std::uint32_t kLongestRunMs = 60 * 60 * 1000;

// Holds the key's value map by reference, so writes show in MemoryRegistry::keys at once; it stays
// usable only while that key's entry is in the map.
class MemoryKey final : public RegistryKey {
 public:
  explicit MemoryKey(std::map<std::string, RegistryValue, NoCaseLess>& values) : values_(values) {}
  std::optional<RegistryValue> ReadValue(const std::string& name) override {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool WriteString(const std::string& name, const std::string& value) override {
    // Replaces a value of either type under the name; the DWord part of a string value is 0.
    values_[name] = RegistryValue{RegistryType::kString, value, 0};
    return true;
  }
  bool WriteDWord(const std::string& name, std::uint32_t value) override {
    values_[name] = RegistryValue{RegistryType::kDWord, {}, value};
    return true;
  }
  bool DeleteValue(const std::string& name) override { return values_.erase(name) > 0; }

 private:
  std::map<std::string, RegistryValue, NoCaseLess>& values_;
};

}  // namespace

std::string MemoryRegistry::KeyName(RegistryRoot root, const std::string& path) {
  // The prefixes are five characters, which is why OpenKey looks for parent separators from index
  // 5 on.
  return UpperAscii((root == RegistryRoot::kLocalMachine ? "HKLM\\" : "HKCU\\") + path);
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenKey(RegistryRoot root, const std::string& path,
                                                     bool create) {
  const std::string name = KeyName(root, path);
  auto it = keys.find(name);
  if (it == keys.end()) {
    if (!create) return nullptr;
    // Missing parents come with it.
    for (std::size_t slash = name.find('\\', 5); slash != std::string::npos;
         slash = name.find('\\', slash + 1)) {
      keys[name.substr(0, slash)];
    }
    it = keys.emplace(name, std::map<std::string, RegistryValue, NoCaseLess>{}).first;
  }
  return std::make_unique<MemoryKey>(it->second);
}

bool MemoryRegistry::DeleteKeyTree(RegistryRoot root, const std::string& path) {
  const std::string name = KeyName(root, path);
  // A missing key returns false and removes nothing.
  if (!keys.erase(name)) return false;
  const std::string below = name + "\\";
  // The trailing backslash keeps sibling names out: deleting "HKCU\A" removes "HKCU\A\B" but not
  // "HKCU\AB".
  for (auto it = keys.lower_bound(below); it != keys.end() && it->first.starts_with(below);) {
    it = keys.erase(it);
  }
  return true;
}

void MemorySystem::ProcessMessages() {
  // Only due timers count as messages here, and only with a UI attached.
  if (ui) ui->FireDue();
}

void MemorySystem::WaitForMessage(std::uint32_t timeoutMs) {
  std::uint32_t step = timeoutMs;
  if (ui) {
    if (const auto due = ui->NextDue()) {
      // The signed difference survives the tick wrapping: tick 0xFFFFFFF0 and due 0x10 give 32. A
      // due or overdue timer returns at once, so the wait ends on it rather than past it.
      const auto until = static_cast<std::int32_t>(*due - tick);
      if (until <= 0) return;
      if (static_cast<std::uint32_t>(until) < step) step = static_cast<std::uint32_t>(until);
    }
  }
  tick += step;
}

std::string MemoryShell::SpecialFolderPath(SpecialFolder folder) {
  // A German XP: the user's folders in his profile, the common ones in "All Users".
  const std::string profile = "C:\\Dokumente und Einstellungen\\Benutzer1";
  const std::string common = "C:\\Dokumente und Einstellungen\\All Users";
  switch (folder) {
    case SpecialFolder::kDesktop:
      return profile + "\\Desktop";
    case SpecialFolder::kPrograms:
      return profile + "\\Startmen\xFC\\Programme";
    case SpecialFolder::kStartMenu:
      return profile + "\\Startmen\xFC";
    case SpecialFolder::kCommonStartMenu:
      return common + "\\Startmen\xFC";
    case SpecialFolder::kCommonPrograms:
      return common + "\\Startmen\xFC\\Programme";
    case SpecialFolder::kCommonDesktop:
      return common + "\\Desktop";
    case SpecialFolder::kProfile:
      return profile;
    case SpecialFolder::kLocalAppData:
      return profile + "\\Lokale Einstellungen\\Anwendungsdaten";
  }
  // Any other folder value gives an empty path.
  return {};
}

bool MemoryShell::WriteShortcut(const ShortcutRequest& shortcut) {
  // Fails when the link's folder does not exist.
  auto file = files_.CreateForWrite(shortcut.linkFile);
  if (!file) return false;
  // The shortcut is a plain file: the target, a newline, then the working directory.
  const std::string text = shortcut.target + "\n" + shortcut.workingDirectory;
  return file->Write(text.data(), text.size()) && file->Close();
}

MessageResult MemoryUi::ShowMessageBox(const MessageBoxRequest& box) {
  // Each box takes the next two bits of `answers`, so the answers repeat after 32 boxes. With
  // `answers` = 6, the first Yes/No/Cancel box gets 2 (Cancel) and the second gets 1 (No). A box
  // with only OK still uses up its two bits.
  const unsigned choice = static_cast<unsigned>((answers >> (2 * (boxes % 32))) & 3);
  ++boxes;
  switch (box.buttons) {
    case MessageButtons::kOk:
      return MessageResult::kOk;
    case MessageButtons::kOkCancel:
      return choice == 0 ? MessageResult::kOk : MessageResult::kCancel;
    case MessageButtons::kYesNo:
      return choice == 0 ? MessageResult::kYes : MessageResult::kNo;
    case MessageButtons::kYesNoCancel:
      return choice == 0 ? MessageResult::kYes
                         : (choice == 1 ? MessageResult::kNo : MessageResult::kCancel);
  }
  return MessageResult::kCancel;
}

void MemoryUi::TimerChanged(ui::Timer& timer) {
  // Arming again restarts the interval from the current tick. Only an enabled timer with a
  // positive interval is ever armed.
  if (timer.Enabled() && timer.Interval() > 0) {
    timers_.Arm(timer, system_.tick + timer.Interval());
  } else {
    timers_.Disarm(timer);
  }
}

bool MemoryUi::FireDue() {
  bool fired = false;
  while (ui::Timer* timer = timers_.TakeDue(system_.tick)) {
    // The timer is re-armed before its handler runs, so a handler that changes or disables it
    // through TimerChanged overrides that arming.
    timers_.Arm(*timer, system_.tick + timer->Interval());
    timer->Fire();
    fired = true;
  }
  return fired;
}

bool MemoryUi::ClickBeenden() {
  // A run that stops on a failure waits on the wizard (off the screen when unattended); more
  // than a few such stops in one run would be a loop.
  if (++quits_ > 3) return false;
  // The newest form is searched first, depth first through its children.
  for (auto form = forms_.rbegin(); form != forms_.rend(); ++form) {
    std::vector<ui::Control*> open{*form};
    while (!open.empty()) {
      ui::Control* c = open.back();
      open.pop_back();
      auto* button = dynamic_cast<ui::Button*>(c);
      if (button && button->Showing() && button->EnabledInTree() &&
          button->Caption().find("Beenden") != std::string::npos) {
        button->Click();
        return true;
      }
      open.insert(open.end(), c->children().begin(), c->children().end());
    }
  }
  return false;
}

void MemoryUi::RunUntil(const std::function<bool()>& done) {
  const std::uint32_t start = system_.tick;
  while (!done()) {
    if (FireDue()) continue;
    const auto due = timers_.NextDue(system_.tick);
    if (!due) {
      // Waiting for a click: the user ends the program, or it hangs with no way out.
      if (!ClickBeenden()) throw MemoryHang{};
      continue;
    }
    // Unsigned time measured from the start of the run, so the limit holds across a wrap of the
    // tick.
    if (*due - start > kLongestRunMs) throw MemoryHang{};
    // Jumping straight to the next due time skips idle time, so simulated pauses cost nothing.
    system_.tick = *due;
  }
}

MemoryMachine::MemoryMachine() {
  // C:\TEMP matches TempDirectory, and the profile folders match SpecialFolderPath. The "All
  // Users" folders and the local application data folder are not created, so writes there fail
  // until the program makes them.
  files.folders = {"C:",
                   "C:\\WINDOWS",
                   "C:\\WINDOWS\\system32",
                   "C:\\TEMP",
                   "C:\\Dokumente und Einstellungen",
                   "C:\\Dokumente und Einstellungen\\Benutzer1",
                   "C:\\Dokumente und Einstellungen\\Benutzer1\\Desktop",
                   "C:\\Dokumente und Einstellungen\\Benutzer1\\Startmen\xFC",
                   "C:\\Dokumente und Einstellungen\\Benutzer1\\Startmen\xFC\\Programme",
                   "D:"};
}

}  // namespace setup::fuzz
