// Everything the core knows of the operating system, handed to the code that needs it. A test
// builds a fresh simulated machine and hands its platform on; nothing is global.
#pragma once

#include <functional>

#include "platform/file_system.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"

namespace setup {

// The window system, which the form framework defines (ui/renderer.h) and each backend
// implements; the code that shows something includes it from there.
class Ui;

struct Platform {
  FileSystem& files;
  Registry& registry;
  System& system;
  Shell& shell;
  Ui& ui;
};

// Lets the messages waiting on `platform` through: what the form framework's application object
// calls between steps of a long operation.
inline std::function<void()> MessagePump(Platform& platform) {
  return [&platform] { platform.system.ProcessMessages(); };
}

}  // namespace setup
