// The Windows machine the program runs on: owns one backend of each platform interface and
// hands them, with the window system its creator chose, to the core as one Platform.
#pragma once

#include "platform/platform.h"
#include "platform/win32/handed_over_path.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system.h"

namespace setup::win32 {

class Win32Platform {
 public:
  // `ui` must outlive this object: the window renderer for Setup.exe, or a stand-in for the
  // console test programs.
  explicit Win32Platform(Ui& ui)
      : files_(notices_),
        system_(notices_),
        shell_(notices_),
        platform_{files_, registry_, system_, shell_, ui} {}
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Platform& platform() { return platform_; }

 private:
  PathNotices notices_;  // before the parts that record into it
  Win32FileSystem files_;
  Win32Registry registry_;
  Win32System system_;
  Win32Shell shell_;
  Platform platform_;
};

}  // namespace setup::win32
