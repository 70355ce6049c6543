// setup-sim killed (SIGKILL) at random moments of an unattended installation of 500 files: the
// machine it leaves must open, its log must name only files that are there in full, every
// program file in the program folder must be whole or absent, and a second installation over it
// must complete. The kill moments are spread over the time one whole
// installation takes; SETUP_KILL_SEED=N repeats a run, and a failure names its seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/sim_machine.h"
#include "reliability/demo_medium.h"

extern char** environ;

namespace setup::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 500;
constexpr int kKills = 50;

std::string FileContent(int i) {
  std::string content = "Datei " + std::to_string(i) + "\r\n";
  content.append(static_cast<std::size_t>(50 + (i * 37) % 900), static_cast<char>('a' + i % 26));
  return content;
}

std::string FileName(int i) { return "F" + std::to_string(i) + ".DAT"; }

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts setup-sim with `args` and returns its process id. What it shows goes to `output`, what
// it complains about to `errors`.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& output, const fs::path& errors) {
  std::vector<char*> argv;
  std::vector<std::string> all{SETUP_SIM};
  all.insert(all.end(), args.begin(), args.end());
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, SETUP_SIM, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit code, or -1 when the process did not end normally.
int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "setup-kill-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dir_ = pattern;
    std::string lst =
        "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\n"
        "Folder=Demo\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n";
    for (int i = 1; i <= kFiles; ++i) {
      WriteHostFile(dir_ / "medium" / FileName(i), FileContent(i));
      lst += std::to_string(i) + "=" + FileName(i) + "\r\n";
    }
    lst += "[Items]\r\nF1.DAT=Demo\r\n";
    WriteHostFile(dir_ / "medium/Setup.lst", lst);
    WriteHostFile(dir_ / "medium/Setup.exe", "MZ Setup");
    WriteHostFile(dir_ / "medium/Vertrag.Txt", "Lizenzvertrag");
    // The driver timer fires 2 s after the wizard shows; the whole installation then runs in it.
    WriteHostFile(dir_ / "script.txt", "wait 2500\n");
    const pid_t pid = Spawn({"--new-machine", (dir_ / "template").string(), "--drive",
                             "D=" + (dir_ / "medium").string()},
                            dir_ / "output.txt", dir_ / "errors.txt");
    ASSERT_EQ(Wait(pid), 0) << ReadHostFile(dir_ / "errors.txt");
  }
  void TearDown() override {
    if (!std::getenv("SETUP_KEEP_MACHINES")) fs::remove_all(dir_);
  }

  // A fresh copy of the machine before the installation.
  fs::path FreshMachine() {
    const fs::path run = dir_ / "run";
    fs::remove_all(run);
    fs::copy(dir_ / "template", run, fs::copy_options::recursive);
    return run;
  }
  pid_t StartInstallation(const fs::path& machine) {
    return Spawn({"--machine", machine.string(), "--script", (dir_ / "script.txt").string(),
                  "--journal", (dir_ / "journal.txt").string(), "--", "/s"},
                 dir_ / "output.txt", dir_ / "errors.txt");
  }

  // What is wrong with the installation on `machine`; `complete`: every file must be there.
  std::vector<std::string> Check(const fs::path& machine, bool complete) {
    std::vector<std::string> faults;
    std::unique_ptr<sim::SimMachine> m;
    try {
      m = std::make_unique<sim::SimMachine>(machine);
    } catch (const std::exception& e) {
      return {std::string("the machine does not open: ") + e.what()};
    }
    const std::vector<std::string> logged = LoggedFiles(*m);
    std::set<std::string> names;
    for (const std::string& path : logged) {
      const std::string name = path.substr(path.rfind('\\') + 1);
      names.insert(name);
      const auto host = m->paths().ToHost(m->paths().Normalize(path, "C:\\"));
      if (!host || !fs::exists(*host)) {
        faults.push_back("logged but missing: " + path);
        continue;
      }
      const std::string bytes = ReadHostFile(*host);
      std::string expected = "MZ Setup";
      if (name != "uninstal.exe") expected = FileContent(std::stoi(name.substr(1)));
      if (bytes != expected) faults.push_back("logged but not whole: " + path);
    }
    // Logged or not, a file of the installation in the program folder is whole: a kill may leave
    // a file out, never cut. (A temporary file the killed run had open may stay; nothing can
    // remove it.)
    const auto folder = m->paths().ToHost(m->paths().Normalize(kProgramDir, "C:\\"));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder ? *folder : fs::path(), ec)) {
      const std::string name = entry.path().filename().string();
      std::string expected;
      if (name == "UNINSTAL.EXE" || name == "uninstal.exe") {
        expected = "MZ Setup";
      } else if (name.size() > 5 && name.starts_with("F") && name.ends_with(".DAT") &&
                 name.find_first_not_of("0123456789", 1) == name.size() - 4) {
        const int i = std::stoi(name.substr(1));
        if (i < 1 || i > kFiles) continue;
        expected = FileContent(i);
      } else {
        continue;
      }
      if (ReadHostFile(entry.path()) != expected) faults.push_back("not whole: " + name);
    }
    if (complete && names.size() != kFiles + 1) {
      faults.push_back("the log names " + std::to_string(names.size()) + " files");
    }
    return faults;
  }

  // What the last run complained about, and the end of what it showed (the window it stopped in).
  std::string Report() {
    std::string shown = ReadHostFile(dir_ / "output.txt");
    if (shown.size() > 2000) shown.erase(0, shown.size() - 2000);
    return ReadHostFile(dir_ / "errors.txt") + shown;
  }

  fs::path dir_;
};

TEST_F(KillTest, KilledAnywhereTheLogHoldsAndASecondInstallationCompletes) {
  // One whole installation, timed, sets the span of the kill moments.
  const fs::path machine = FreshMachine();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(StartInstallation(machine)), 0) << Report();
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_EQ(Check(machine, true), std::vector<std::string>{});

  const char* seedText = std::getenv("SETUP_KILL_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::stoul(seedText))
                                 : static_cast<unsigned>(std::random_device{}());
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
  for (int kill = 0; kill < kKills; ++kill) {
    const fs::path run = FreshMachine();
    const auto after = std::chrono::microseconds(moment(random));
    const pid_t pid = StartInstallation(run);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(after);
    ::kill(pid, SIGKILL);
    Wait(pid);
    const std::vector<std::string> killed = Check(run, false);
    EXPECT_EQ(killed, std::vector<std::string>{})
        << "killed after " << after.count() << " us; seed " << seed << " (SETUP_KILL_SEED)";
    // The machine as the kill left it, to look at when the second installation fails.
    if (std::getenv("SETUP_KEEP_MACHINES")) {
      fs::remove_all(dir_ / "killed");
      fs::copy(run, dir_ / "killed", fs::copy_options::recursive);
    }
    ASSERT_EQ(Wait(StartInstallation(run)), 0)
        << "second installation, seed " << seed << ", killed after " << after.count()
        << " us: " << Report();
    EXPECT_EQ(Check(run, true), std::vector<std::string>{}) << "after the second installation";
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace setup::test
