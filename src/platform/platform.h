// Everything the core knows of the operating system, handed to the code that needs it. A test
// builds a fresh simulated machine and hands its platform on; nothing is global.
#pragma once

#include "platform/file_system.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "ui/renderer.h"

namespace setup {

struct Platform {
  FileSystem& files;
  Registry& registry;
  System& system;
  Shell& shell;
  Ui& ui;
};

}  // namespace setup
