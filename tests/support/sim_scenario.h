// A run of setup-sim on a fresh machine folder with a medium on D:, driven by a script: the
// program's exit code, the journal of everything it showed and the files it left. For the test
// programs that are built with SETUP_SIM, the path of setup-sim.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "lzh/hzl_buffer.h"
#include "support/installed_demo.h"

namespace setup::test {

// `bytes` as a compressed file of the medium ("DEMO.EX_").
inline std::string Compressed(const std::string& bytes) {
  const auto out =
      CompressBuffer(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return std::string(out.begin(), out.end());
}

// The answers to the demo's uninstaller (kDemoUninstaller) that remove it whole: confirmed,
// the program folder deleted.
inline constexpr const char* kUninstallEverything =
    "click Weiter >>\nanswer Ja\nclick Ja, Dateien löschen !!\nanswer OK\n";

inline std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The bytes of a host file; empty when it is missing.
inline std::string ReadHostFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a host file, such as a run's journal.
inline std::vector<std::string> ReadHostLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs setup-sim with `arguments`, its error output into `errors`, with no input; its exit code,
// or -1 when it did not end normally.
inline int RunSetupSim(const std::string& arguments, const std::filesystem::path& errors) {
  // Appended piece by piece: GCC 12 takes the chain of temporaries of `a + b + c` for a copy out
  // of bounds (-Warray-bounds) once the framework's headers come precompiled.
  std::string command = SETUP_SIM;
  command += ' ';
  command += arguments;
  command += " 2>";
  command += Quote(errors);
  command += " </dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SimScenario : public ::testing::Test {
 public:
  // The machine's drive C: below the scenario's folder.
  static inline const std::string kC = "machine/drive_c/";

 protected:
  // A fresh folder with an empty medium; the machine is made by NewMachine.
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "setup-scenario-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "medium");
  }
  void TearDown() override {
    if (!std::getenv("SETUP_KEEP_MACHINES")) std::filesystem::remove_all(dir_);
  }

  // Makes the machine with the medium as D: and the further options of --new-machine.
  void NewMachine(const std::string& options = "") {
    ASSERT_EQ(Sim("--new-machine " + Quote(dir_ / "machine") +
                  " --drive D=" + Quote(dir_ / "medium") + " " + options),
              0)
        << errors();
  }

  // Writes `bytes` to a file below the scenario's folder, with its parent folders.
  void Write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // The bytes of a file below the scenario's folder; empty when it is missing.
  std::string Read(const std::string& name) const { return ReadHostFile(dir_ / name); }
  // The licence and the readme the wizard shows, on the medium.
  void WriteMediumTexts(const std::string& readme = "Neu in dieser Version\r\n") {
    Write("medium/Vertrag.Txt", "Lizenzvertrag\r\n");
    Write("medium/Liesmich.txt", readme);
  }
  // The example medium: a program, its help and a library compressed, a readme, an entry in
  // the Windows directory, and shortcuts to the program and its help.
  void WriteDemoMedium() {
    Write("medium/Setup.lst",
          "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n"
          "[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n"
          "[programfiles]\r\n1=DEMO.EX_\r\n2=DEMO.HL_\r\n3=Liesmich.txt\r\n"
          "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\nDEMO.HLP=Demo Hilfe\r\n");
    Write("medium/Setup.exe", "MZ Setup");
    WriteMediumTexts();
    Write("medium/DEMO.EX_", Compressed("MZ Demo-Programm"));
    Write("medium/DEMO.HL_", Compressed("Hilfe zum Demo-Programm"));
    Write("medium/DEMOLIB.DL_", Compressed("MZ Demo-Bibliothek"));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  // Runs setup-sim; its exit code, or -1 when it did not end normally.
  int Sim(const std::string& arguments) { return RunSetupSim(arguments, dir_ / "stderr.txt"); }
  // Runs the program on the machine with `script`; the journal of the run is then in journal().
  int Run(const std::string& script, const std::string& arguments = "") {
    Write("script.txt", script);
    return Sim("--machine " + Quote(dir_ / "machine") + " --script " + Quote(dir_ / "script.txt") +
               " --journal " + Quote(dir_ / "journal.txt") + arguments);
  }
  // Runs `program` on the machine with `script` and the further `arguments` of setup-sim.
  int RunProgram(const std::string& program, const std::string& script,
                 const std::string& arguments = "") {
    return Run(script, " --program " + Quote(program) + arguments);
  }
  std::vector<std::string> journal() const { return ReadHostLines(dir_ / "journal.txt"); }
  // The machine's description, and a change of it between runs, as the machine changes under a
  // program (a user's rights, a file another program holds).
  std::string Description() const { return Read("machine/machine.ini"); }
  void Replace(const std::string& from, const std::string& to) {
    std::string text = Description();
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write("machine/machine.ini", text.replace(at, from.size(), to));
  }
  std::string errors() const { return Read("stderr.txt"); }

  std::filesystem::path dir_;
};

// A scenario on a machine made with the example medium on D:.
class DemoScenario : public SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    WriteDemoMedium();
    NewMachine();
  }
};

}  // namespace setup::test
