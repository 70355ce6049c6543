#include "medium/interrupt_cleanup.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace setup::hzl {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The path is copied into static storage: a signal handler may not allocate or take locks.
char pendingPath[4096];
volatile std::sig_atomic_t havePath = 0;
struct sigaction previous[3];

void RemoveAndEnd(int signal) {
  if (havePath) ::unlink(pendingPath);
  // End with the signal itself, so that the caller sees how the program ended.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) {
  // A path too long to keep is not removed on interruption; the tool works all the same.
  if (path.size() < sizeof pendingPath) {
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    havePath = 1;
  }
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
  havePath = 0;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

}  // namespace setup::hzl
