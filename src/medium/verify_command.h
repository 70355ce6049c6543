// setup-medium verify: the medium installed and uninstalled quietly on fresh simulated machines
// of several Windows versions, by several kinds of user, with everything that went wrong or
// stays behind.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "medium/verify_run.h"

namespace setup::medium {

struct VerifyRequest {
  VerifySource source;
  std::vector<std::string> systems = DefaultVerifySystems();
  std::vector<VerifyUser> users = DefaultVerifyUsers();
};

// Takes the value of --os or --user into `request`; false, with `problem` set, for an empty list
// or an unknown name.
bool TakeVerifyList(const std::string& option, const std::string& list, VerifyRequest& request,
                    std::string& problem);

// Every combination of system and user, each in a fresh machine in a temporary folder that is
// removed again; a line per run on `progress` as it starts and ends.
std::vector<VerifyRun> RunVerify(const VerifyRequest& request, std::ostream& progress);

// verify MEDIUM|PACKED.exe [--os LIST] [--user LIST] [--json]: exit code 0 when every run
// installed and uninstalled cleanly, 1 otherwise, 2 for a wrong command line.
int VerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace setup::medium
