// An interrupted hzl run (Ctrl-C, a closed terminal, kill) must leave nothing behind, just as a
// failed one: while a RemoveOnInterrupt lives, SIGINT, SIGTERM and SIGHUP first remove its file
// and then end the program as the signal would have.
#pragma once

#include <string>

namespace setup::hzl {

class RemoveOnInterrupt {
 public:
  explicit RemoveOnInterrupt(const std::string& path);
  RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
  RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;
  // Forgets the file (it has been moved into place or removed) and restores the handlers.
  ~RemoveOnInterrupt();
};

}  // namespace setup::hzl
