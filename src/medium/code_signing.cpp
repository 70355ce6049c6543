/*
 * Signs a program by running osslsigncode as a child process with a PKCS#12 file, a password file
 * and SHA-256. It then waits for the child and turns the outcome into text: empty means signed,
 * anything else is a sentence for the user.
 */
#include "medium/code_signing.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace setup::medium {

std::string SignProgram(const std::filesystem::path& in, const std::filesystem::path& out,
                        const std::filesystem::path& pfx,
                        const std::filesystem::path& passwordFile) {
  const std::vector<std::string> words = {
      "osslsigncode", "sign",      "-pkcs12", pfx.string(), "-readpass", passwordFile.string(),
      "-h",           "sha256",    "-n",      "Setup",      "-in",       in.string(),
      "-out",         out.string()};
  std::vector<char*> argv;
  // The C interface wants char*, and the strings in `words` stay alive until the spawn has taken
  // its copy of the arguments.
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);

  // Its report goes to standard error, so the command's own output stays what it prints.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = 0;
  // posix_spawnp searches PATH. A start failure such as ENOENT comes back as its return value, not
  // through errno.
  const int spawned = posix_spawnp(&pid, "osslsigncode", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == ENOENT) return "osslsigncode is not installed (Debian package osslsigncode)";
  if (spawned != 0) return std::string("cannot start osslsigncode: ") + std::strerror(spawned);

  int status = 0;
  // A wait interrupted by a signal is retried. Any other failure ends the wait with a message.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string("osslsigncode was lost: ") + std::strerror(errno);
  }
  // Only a normal exit with status 0 counts as signed. A child ended by a signal gets the last
  // message.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status)) {
    return "osslsigncode could not sign (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
  }
  return "osslsigncode ended abnormally";
}

}  // namespace setup::medium
