// Writing the installation log of 5000 files, as the copy step does it, against copying 5000
// small files on the same simulated machine: the log must cost well under the copying.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ini_file.h"
#include "app/ini_text.h"
#include "app/kept_ini_file.h"
#include "platform/sim/sim_machine.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSmallFileSize = 4096;
const std::string kTargetDir = "C:\\Programme\\Demo";
const std::string kLog = "C:\\PROGRAMME\\DEMO\\INSTALL1.LOG";

// A new empty folder in the host's temporary directory; empty when none could be made.
fs::path MakeHostTempDir() {
  std::string pattern = (fs::temp_directory_path() / "setup-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// A simulated machine in a temporary folder, removed again at the end.
class BenchMachine {
 public:
  BenchMachine() : dir_(MakeHostTempDir()) {
    if (dir_.empty()) throw std::runtime_error("mkdtemp failed");
    sim::MachineDescription description;
    description.drives['D'] = dir_ / "medium";
    fs::create_directories(dir_ / "medium");
    sim::SimMachine::Create(dir_, description);
    machine_ = std::make_unique<sim::SimMachine>(dir_);
    files().MakeDirectory("C:\\Programme");
    files().MakeDirectory(kTargetDir);
  }
  ~BenchMachine() {
    machine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  FileSystem& files() { return machine_->platform().files; }

 private:
  fs::path dir_;
  std::unique_ptr<sim::SimMachine> machine_;
};

std::string InstalledPath(int n) {
  return "c:\\programme\\demo\\datei" + std::to_string(n) + ".dat";
}

// The four writes per file of the copy step, each handed to `write(section, key, value)`: the
// program name with the first file only, then the file itself, the group and the uninstall key
// name with every file.
template <typename Write>
void WriteLogSteps(int fileCount, Write&& write) {
  for (int n = 1; n <= fileCount; ++n) {
    if (n == 1) write("General", "Name", "Demo");
    write("InstalledFiles", "File" + std::to_string(n), InstalledPath(n));
    write("Group", "Name", "Demo");
    write("StartMenu", "Folder", "Demo");
  }
}

// The log of state.range(0) files written by `writeLog(files, fileCount)` on a simulated
// machine, from no log each time.
template <typename WriteLog>
void BenchLogOnMachine(benchmark::State& state, WriteLog&& writeLog) {
  const int fileCount = static_cast<int>(state.range(0));
  BenchMachine machine;
  FileSystem& files = machine.files();
  for (auto _ : state) {
    state.PauseTiming();
    files.RemoveFile(kLog);
    state.ResumeTiming();
    writeLog(files, fileCount);
  }
  state.counters["log_bytes"] = static_cast<double>(files.OpenForRead(kLog)->Size());
}

// Each write through WriteIniValue, which reads and replaces the whole file.
void BM_WriteInstallLog(benchmark::State& state) {
  BenchLogOnMachine(state, [](FileSystem& files, int fileCount) {
    WriteLogSteps(fileCount,
                  [&](const char* section, const std::string& key, const std::string& value) {
                    WriteIniValue(files, kLog, section, key, value);
                  });
  });
}
BENCHMARK(BM_WriteInstallLog)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same writes through the writer an installation run uses, which keeps the text between
// them and adds one line per file; the last step puts the log in its usual order.
void BM_KeptInstallLog(benchmark::State& state) {
  BenchLogOnMachine(state, [](FileSystem& files, int fileCount) {
    KeptIniFile log(kLog, "InstalledFiles");
    WriteLogSteps(fileCount,
                  [&](const char* section, const std::string& key, const std::string& value) {
                    log.Write(files, section, key, value);
                  });
    log.Finish(files);
  });
}
BENCHMARK(BM_KeptInstallLog)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same changes to the text alone, without a file: what the format itself costs.
void BM_InstallLogTextOnly(benchmark::State& state) {
  const int fileCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string text;
    WriteLogSteps(fileCount,
                  [&text](const char* section, const std::string& key, const std::string& value) {
                    SetIniValue(text, section, key, value);
                  });
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_InstallLogTextOnly)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The log written with the same steps straight on the host's file system (read the whole file,
// change it, write a temporary file beside it and rename it over the log), to tell the cost of
// replacing the file whole from what the simulated machine adds to every file operation.
void BM_WriteInstallLogOnHost(benchmark::State& state) {
  const int fileCount = static_cast<int>(state.range(0));
  const fs::path dir = MakeHostTempDir();
  if (dir.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const fs::path log = dir / "INSTALL1.LOG";
  const fs::path temp = dir / "ini1.tmp";
  const auto write = [&](const char* section, const std::string& key, const std::string& value) {
    std::string text;
    if (std::ifstream in{log, std::ios::binary | std::ios::ate}) {
      text.resize(static_cast<std::size_t>(in.tellg()));
      in.seekg(0).read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (!SetIniValue(text, section, key, value)) return;
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << text;
    fs::rename(temp, log);
  };
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(log);
    state.ResumeTiming();
    WriteLogSteps(fileCount, write);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_WriteInstallLogOnHost)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copying 5000 small files from the medium into the target directory.
void BM_CopySmallFiles(benchmark::State& state) {
  const int fileCount = static_cast<int>(state.range(0));
  BenchMachine machine;
  FileSystem& files = machine.files();
  const std::string content(kSmallFileSize, 'x');
  for (int n = 1; n <= fileCount; ++n) {
    auto file = files.CreateForWrite("D:\\DATEI" + std::to_string(n) + ".DAT");
    file->Write(content.data(), content.size());
    file->Close();
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (int n = 1; n <= fileCount; ++n) files.RemoveFile(InstalledPath(n));
    state.ResumeTiming();
    for (int n = 1; n <= fileCount; ++n) {
      if (!files.CopyFileTo("D:\\DATEI" + std::to_string(n) + ".DAT", InstalledPath(n), false)) {
        state.SkipWithError("copy failed");
        return;
      }
    }
  }
}
BENCHMARK(BM_CopySmallFiles)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copies straight on the host's file system, without the simulated machine's Windows
// rules: the least that copying 5000 small files costs on this computer.
void BM_CopySmallFilesOnHost(benchmark::State& state) {
  const int fileCount = static_cast<int>(state.range(0));
  const fs::path dir = MakeHostTempDir();
  if (dir.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  fs::create_directories(dir / "medium");
  fs::create_directories(dir / "target");
  const std::string content(kSmallFileSize, 'x');
  for (int n = 1; n <= fileCount; ++n) {
    std::ofstream(dir / "medium" / ("DATEI" + std::to_string(n) + ".DAT"), std::ios::binary)
        << content;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "target");
    fs::create_directories(dir / "target");
    state.ResumeTiming();
    for (int n = 1; n <= fileCount; ++n) {
      const std::string name = "DATEI" + std::to_string(n) + ".DAT";
      fs::copy_file(dir / "medium" / name, dir / "target" / name);
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_CopySmallFilesOnHost)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace setup
