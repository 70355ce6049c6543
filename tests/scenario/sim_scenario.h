// A run of setup-sim on a fresh machine folder with a medium on D:, driven by a script: the
// program's exit code, the journal of everything it showed and the files it left.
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

namespace setup::test {

// `bytes` as a compressed file of the medium ("DEMO.EX_").
inline std::string Compressed(const std::string& bytes) {
  const auto out =
      CompressBuffer(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return std::string(out.begin(), out.end());
}

class SimScenario : public ::testing::Test {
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
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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
    Write("medium/Vertrag.Txt", "Lizenzvertrag\r\n");
    Write("medium/Liesmich.txt", "Neu in dieser Version\r\n");
    Write("medium/DEMO.EX_", Compressed("MZ Demo-Programm"));
    Write("medium/DEMO.HL_", Compressed("Hilfe zum Demo-Programm"));
    Write("medium/DEMOLIB.DL_", Compressed("MZ Demo-Bibliothek"));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  static std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

  // Runs setup-sim; its exit code, or -1 when it did not end normally.
  int Sim(const std::string& arguments) {
    const std::string command = std::string(SETUP_SIM) + " " + arguments + " 2>" +
                                Quote(dir_ / "stderr.txt") + " </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs the program on the machine with `script`; the journal of the run is then in journal().
  int Run(const std::string& script, const std::string& arguments = "") {
    Write("script.txt", script);
    return Sim("--machine " + Quote(dir_ / "machine") + " --script " + Quote(dir_ / "script.txt") +
               " --journal " + Quote(dir_ / "journal.txt") + arguments);
  }
  std::vector<std::string> journal() const {
    std::ifstream in(dir_ / "journal.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string errors() const { return Read("stderr.txt"); }

  std::filesystem::path dir_;
};

}  // namespace setup::test
