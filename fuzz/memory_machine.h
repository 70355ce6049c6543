// A whole Windows machine in memory for the fuzz targets that run the program: files, registry,
// a Windows XP system with an administrator, a shell that writes shortcut files, and a screen
// whose message boxes are answered by a fixed rule and whose user, when the program waits for
// a click, ends it with "Beenden". Nothing touches the disk and time is simulated, so one run
// of the installer takes about a millisecond.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "platform/platform.h"
#include "platform/sim/ui/timer_queue.h"
#include "sys/text_case.h"
#include "ui/renderer.h"

namespace setup::fuzz {

// Ends a run at once (ExitNow), past every handler of the program.
struct MemoryExit {
  int code = 0;
};

// The program waited for a user that is not there and no timer was left to wake it.
struct MemoryHang {};

class MemoryRegistry final : public Registry {
 public:
  // Values by "ROOT\KEY\PATH" (upper case) and then by name; a key exists when it is listed.
  std::map<std::string, std::map<std::string, RegistryValue, NoCaseLess>> keys;

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path,
                                       bool create) override;
  bool DeleteKeyTree(RegistryRoot root, const std::string& path) override;
  static std::string KeyName(RegistryRoot root, const std::string& path);
};

class MemorySystem final : public System {
 public:
  std::vector<std::string> arguments;
  std::string programPath = "D:\\SETUP.EXE";
  std::uint32_t tick = 1000;
  class MemoryUi* ui = nullptr;

  std::optional<OsVersion> VersionRecord() override {
    return OsVersion{2, 5, 1, 2600, "Service Pack 2"};
  }
  std::string LoggedOnUserName() override { return "Benutzer1"; }
  std::string NetworkComputerName() override { return "RECHNER"; }
  bool TokenHoldsAdministrators() override { return true; }
  bool RunsAsLocalSystem() override { return false; }
  std::uint32_t TickCount() override { return tick; }
  std::string ProgramPath() override { return programPath; }
  // The installer never writes a batch file; plain ASCII is the same in every OEM code page.
  std::optional<std::string> ToOemCodePage(const std::string& cp1252) override {
    for (const char c : cp1252) {
      if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    }
    return cp1252;
  }
  std::vector<std::string> Arguments() override { return arguments; }
  bool KeyDown(Key) override { return false; }
  void ProcessMessages() override;
  void WaitForMessage(std::uint32_t timeoutMs) override;
  // The fuzzed runs have no deployment switches, so nothing asks why a call failed or for the
  // time; the answers are those of a system that gives no reason and stands still.
  PlatformError LastError() override { return {}; }
  LocalDateTime Now() override { return {2026, 1, 1, 0, 0, static_cast<int>(tick / 1000 % 60)}; }
  // Every path of the memory machine is CP1252.
  std::vector<PathNotice> TakePathNotices() override { return {}; }
  // One program per machine: the mutex is always free.
  bool ClaimNamedMutex(const std::string&) override { return true; }
  [[noreturn]] void ExitNow(int exitCode) override { throw MemoryExit{exitCode}; }
};

class MemoryShell final : public Shell {
 public:
  explicit MemoryShell(MemoryFileSystem& files) : files_(files) {}
  std::vector<std::string> started;  // command lines given to StartHidden and OpenFile

  std::string SpecialFolderPath(SpecialFolder folder) override;
  bool WriteShortcut(const ShortcutRequest& shortcut) override;
  void NotifyFolderChanged(const std::string&) override {}
  void OpenFile(const std::string& file, const std::string&) override { started.push_back(file); }
  bool StartHidden(const std::string& commandLine) override {
    started.push_back(commandLine);
    return true;
  }
  void Beep() override {}

 private:
  MemoryFileSystem& files_;
};

class MemoryUi final : public Ui {
 public:
  explicit MemoryUi(MemorySystem& system) : system_(system) { system.ui = this; }
  // How message boxes are answered: the first, second or last of their buttons, by turns
  // through the bits of `answers` (two bits per box).
  std::uint64_t answers = 0;
  int boxes = 0;

  ScreenFacts Screen() override { return {1024, 768, 738, 32, 96}; }
  FrameExtent Frame(const ui::Form&) override { return {8, 27}; }
  MessageResult ShowMessageBox(const MessageBoxRequest& box) override;
  std::optional<std::string> BrowseForFolder(const FolderBrowseRequest&) override {
    return std::nullopt;
  }
  void FormCreated(ui::Form& form) override { forms_.push_back(&form); }
  void FormDestroyed(ui::Form& form) override { std::erase(forms_, &form); }
  void FormChanged(ui::Form&, Change) override {}
  void ControlChanged(ui::Control&, Change) override {}
  void TimerChanged(ui::Timer& timer) override;
  void RunUntil(const std::function<bool()>& done) override;
  void Repaint(ui::Form&) override {}

  // Fires every timer due now; true when one fired.
  bool FireDue();
  std::optional<std::uint32_t> NextDue() const { return timers_.NextDue(system_.tick); }

 private:
  // Left waiting with no timer running, the user ends the program with "Beenden" where a
  // window offers it; false when none does.
  bool ClickBeenden();

  MemorySystem& system_;
  sim::TimerQueue timers_;
  std::vector<ui::Form*> forms_;
  int quits_ = 0;
};

// The four parts together, as the program takes them.
struct MemoryMachine {
  MemoryMachine();
  MemoryFileSystem files;
  MemoryRegistry registry;
  MemorySystem system;
  MemoryShell shell{files};
  MemoryUi ui{system};
  Platform platform{files, registry, system, shell, ui};
};

}  // namespace setup::fuzz
