// The command line of setup-sim.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace setup::sim {

struct SimOptions {
  // --new-machine DIR: create a machine folder with defaults (and end, unless --machine is
  // also given); --os, --user, --no-short-names, --no-admin, --as-system and --64-bit shape it.
  std::optional<std::filesystem::path> newMachine;
  std::string os = "xp";
  std::optional<std::string> user;  // UTF-8
  // A standard user: no administrator rights, and the program-files and Windows folders
  // protected from him as Windows protects them.
  bool noAdmin = false;
  // The program runs as the system's own account, LocalSystem, as software-distribution tools
  // run it: an administrator named "SYSTEM" whose profile lies in the Windows directory.
  bool asSystem = false;
  // --64-bit: 64-bit Windows (XP and later), seen by the program as a 32-bit program sees it.
  bool windows64 = false;
  // A user folder whose name CP1252 cannot write gets no short name (8.3 names turned off).
  bool noShortNames = false;

  // --restart (with --machine): start the machine's system anew instead of running the program:
  // the file operations scheduled for the restart are carried out, no file is in use any more.
  bool restart = false;

  // --machine DIR: run the program on this machine.
  std::optional<std::filesystem::path> machine;
  std::map<char, std::filesystem::path> drives;  // --drive X=HOSTDIR
  std::optional<std::string> program;            // --program WINPATH (UTF-8)
  std::vector<std::string> arguments;            // after --, UTF-8, each one argument
  // --command-line TEXT: the arguments as one text, UTF-8, split as Windows splits a command
  // line (quotes group blanks); instead of the arguments after --.
  std::optional<std::string> commandLine;
  bool shift = false;                            // --shift
  bool control = false;                          // --ctrl
  std::optional<std::filesystem::path> script;   // --script FILE
  std::optional<std::filesystem::path> journal;  // --journal FILE
};

// Parses the arguments after the program name. Nothing, with `error` set, on a usage error.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kSimUsage;

}  // namespace setup::sim
