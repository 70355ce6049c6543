// The running Windows system: version, accounts, time, the program's own path and arguments,
// the message queue and ending the process.
#pragma once

#include "platform/system.h"
#include "platform/win32/handed_over_path.h"

namespace setup::win32 {

class Win32System final : public System {
 public:
  // The paths the backend hands over in another form are recorded in `notices`.
  explicit Win32System(PathNotices& notices) : notices_(notices) {}

  std::optional<OsVersion> VersionRecord() override;
  std::string LoggedOnUserName() override;
  std::string NetworkComputerName() override;
  bool TokenHoldsAdministrators() override;
  bool RunsAsLocalSystem() override;
  std::uint32_t TickCount() override;
  std::string ProgramPath() override;
  std::optional<std::string> ToOemCodePage(const std::string& cp1252) override;
  std::vector<std::string> Arguments() override;
  bool KeyDown(Key key) override;
  void ProcessMessages() override;
  void WaitForMessage(std::uint32_t timeoutMs) override;
  PlatformError LastError() override;
  LocalDateTime Now() override;
  // The mutex lives in the global namespace, so a Setup started in another session (a second
  // administrator, a start-up script) sees it; its handle stays open until the process ends.
  bool ClaimNamedMutex(const std::string& name) override;
  std::vector<PathNotice> TakePathNotices() override;
  [[noreturn]] void ExitNow(int exitCode) override;

 private:
  PathNotices& notices_;
};

}  // namespace setup::win32
