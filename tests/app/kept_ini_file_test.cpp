// The log writer that keeps its text between writes: it must read like the file WriteIniValue
// writes after every write and end in the same bytes, leave a file that reads right wherever the
// process is killed, and not write the whole file for every key.
#include "app/kept_ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/ini_file.h"
#include "app/ini_text.h"
#include "support/faulty_file_system.h"
#include "support/temp_machine.h"
#include "sys/setup_error.h"

namespace setup {
namespace {

// Both paths get the same writes: kLog through KeptIniFile, kReference through WriteIniValue. They
// sit in separate folders so the *.tmp checks on C:\ZIEL see only what KeptIniFile leaves behind.
const std::string kLog = "C:\\ZIEL\\INSTALL1.LOG";
const std::string kReference = "C:\\REFERENZ\\INSTALL1.LOG";

struct Step {
  std::string section, key, value;
};

// What an installation of `count` files writes, file by file.
std::vector<Step> LogSteps(int count) {
  // The result has 1 + 3·count steps: 19 for six files and 901 for three hundred. After the first
  // file, the Group and StartMenu writes repeat values already stored.
  std::vector<Step> steps{{"General", "Name", "Demo"}};
  for (int n = 1; n <= count; ++n) {
    steps.push_back({"InstalledFiles", "File" + std::to_string(n),
                     "c:\\programme\\demo\\datei" + std::to_string(n) + ".txt"});
    steps.push_back({"Group", "Name", "Demo Gruppe"});
    steps.push_back({"StartMenu", "Folder", "  Demo"});  // written in quotes
  }
  return steps;
}

// Logs as an earlier installation or a hand may have left them.
const struct {
  const char* name;
  // Null means no log exists before the first write.
  std::optional<std::string> before;
} kStarts[] = {
    {"no log", std::nullopt},
    {"older log of more files",
     "[General]\r\nName=Alt\r\n[InstalledFiles]\r\nFile1=c:\\alt\\a.exe\r\nFile2=c:\\alt\\b.exe\r\n"
     "File9=c:\\alt\\i.exe\r\n[Group]\r\nName=Alt\r\n[StartMenu]\r\nFolder=Alt\r\n"
     "[BenutzerKonto]\r\nUserName=Benutzer1\r\n"},
    {"file list last, without a line end", "[Group]\r\nName=G\r\n[InstalledFiles]\r\nFile1=c:\\x"},
    {"comment after the list",
     "[InstalledFiles]\r\nFile1=c:\\a\r\n; alte Liste\r\n[Group]\r\nName=G\r\n"},
    {"list twice", "[InstalledFiles]\r\nFile9=c:\\a\r\n[Group]\r\nName=G\r\n[InstalledFiles]\r\n"},
};

// Every key of every section a log can have, as a reader finds them.
std::vector<std::string> Reading(std::string_view text) {
  // Reduces a text to "section/key=value" strings in a fixed section order. Two texts compare
  // equal when a reader finds the same entries, however their bytes differ. Sections outside this
  // list are ignored.
  std::vector<std::string> out;
  for (const char* section : {"General", "InstalledFiles", "Group", "StartMenu", "BenutzerKonto"}) {
    for (const IniEntry& e : IniSectionEntries(text, section)) {
      out.push_back(std::string(section) + "/" + e.key + "=" + e.value);
    }
  }
  return out;
}

std::optional<std::string> Content(test::TempMachine& m, const std::string& path) {
  // A log that was never created reads as absent, and the kill test turns that into an empty text.
  if (!m.platform().files.FileExists(path)) return std::nullopt;
  return m.GetFile(path);
}

TEST(KeptIniFile, ReadsLikeSeparateWritesThroughoutAndEndsInTheirBytes) {
  for (const auto& start : kStarts) {
    SCOPED_TRACE(start.name);
    test::TempMachine m;
    FileSystem& files = m.platform().files;
    if (start.before) {
      m.PutFile(kLog, *start.before);
      m.PutFile(kReference, *start.before);
    } else {
      // Without a starting log, the folders must exist for either writer to create its file.
      files.MakeDirectory("C:\\ZIEL");
      files.MakeDirectory("C:\\REFERENZ");
    }
    KeptIniFile log(kLog, "InstalledFiles");
    for (const Step& s : LogSteps(6)) {
      SCOPED_TRACE(s.key);
      log.Write(files, s.section, s.key, s.value);
      WriteIniValue(files, kReference, s.section, s.key, s.value);
      // After every write only what a reader sees must match; the bytes need to match only after
      // Finish.
      EXPECT_EQ(Reading(m.GetFile(kLog)), Reading(m.GetFile(kReference)));
    }
    log.Finish(files);
    EXPECT_EQ(m.GetFile(kLog), m.GetFile(kReference));
    EXPECT_TRUE(files.FindEntries("C:\\ZIEL\\*.tmp").empty());
  }
}

// Kills the program (throws Killed) when its budget of steps is used up: one step per operation
// that changes the disk, and one per byte written into an existing file (a new file is of no
// account until it is renamed). A write that outruns the budget puts its first bytes on the
// disk, as a killed process may.
struct Killed {};

// A File that draws from the file system's budget. byByte is true for files opened for update,
// which cost one step per byte; created or appended files cost one step per Write call.
class KilledFile final : public File {
 public:
  KilledFile(std::unique_ptr<File> base, std::int64_t& budget, bool byByte)
      : base_(std::move(base)), budget_(budget), byByte_(byByte) {}
  std::int64_t Read(void* b, std::size_t n) override { return base_->Read(b, n); }
  bool Write(const void* b, std::size_t n) override {
    if (!byByte_) {
      // Outside byte mode one step pays for a whole Write, whatever its size.
      if (budget_ <= 0) throw Killed{};
      --budget_;
      return base_->Write(b, n);
    }
    // With 3 steps left, a 5-byte write puts its first 3 bytes on the base file and then throws.
    if (budget_ < static_cast<std::int64_t>(n)) {
      base_->Write(b, static_cast<std::size_t>(budget_));
      throw Killed{};
    }
    budget_ -= static_cast<std::int64_t>(n);
    return base_->Write(b, n);
  }
  bool Flush() override { return base_->Flush(); }
  bool Seek(std::int64_t offset) override { return base_->Seek(offset); }
  std::int64_t Size() override { return base_->Size(); }
  bool Close() override { return base_->Close(); }

 private:
  std::unique_ptr<File> base_;
  // A reference to KilledFileSystem::budget_, so the file system must outlive every file it hands
  // out.
  std::int64_t& budget_;
  bool byByte_;
};

// Queries and reads pass through free. Each changing operation calls Step first; the comma
// operator makes a kill happen before the base operation runs. OpenForUpdate costs no step itself,
// only its bytes, while MoveAtRestart and SetCurrentDir pass through uncounted.
class KilledFileSystem final : public FileSystem {
 public:
  KilledFileSystem(FileSystem& base, std::int64_t budget) : base_(base), budget_(budget) {}

  bool FileExists(const std::string& p) override { return base_.FileExists(p); }
  bool DirectoryExists(const std::string& p) override { return base_.DirectoryExists(p); }
  bool MakeDirectory(const std::string& p) override { return Step(), base_.MakeDirectory(p); }
  bool RemoveDir(const std::string& p) override { return Step(), base_.RemoveDir(p); }
  bool RemoveFile(const std::string& p) override { return Step(), base_.RemoveFile(p); }
  bool CopyFileTo(const std::string& f, const std::string& t, bool e) override {
    return Step(), base_.CopyFileTo(f, t, e);
  }
  bool MoveFileTo(const std::string& f, const std::string& t, bool r) override {
    return Step(), base_.MoveFileTo(f, t, r);
  }
  std::uint32_t GetAttributes(const std::string& p) override { return base_.GetAttributes(p); }
  bool SetAttributes(const std::string& p, std::uint32_t a) override {
    return Step(), base_.SetAttributes(p, a);
  }
  std::vector<DirEntry> FindEntries(const std::string& p) override { return base_.FindEntries(p); }
  std::unique_ptr<File> OpenForRead(const std::string& p) override { return base_.OpenForRead(p); }
  std::unique_ptr<File> OpenForUpdate(const std::string& p) override {
    return Wrap(base_.OpenForUpdate(p), true);
  }
  std::unique_ptr<File> CreateForWrite(const std::string& p) override {
    Step();
    return Wrap(base_.CreateForWrite(p), false);
  }
  std::unique_ptr<File> OpenForAppend(const std::string& p) override {
    Step();
    return Wrap(base_.OpenForAppend(p), false);
  }
  std::string TempDirectory() override { return base_.TempDirectory(); }
  std::string CreateUniqueTempFile(const std::string& d, const std::string& prefix) override {
    Step();
    return base_.CreateUniqueTempFile(d, prefix);
  }
  std::string WindowsDirectory() override { return base_.WindowsDirectory(); }
  std::string FullPath(const std::string& p) override { return base_.FullPath(p); }
  bool SetCurrentDir(const std::string& p) override { return base_.SetCurrentDir(p); }
  bool MoveAtRestart(const std::string& f, const std::string& t) override {
    return base_.MoveAtRestart(f, t);
  }

 private:
  void Step() {
    // A budget of 0 therefore kills at the very first change to the disk.
    if (budget_ <= 0) throw Killed{};
    --budget_;
  }
  std::unique_ptr<File> Wrap(std::unique_ptr<File> file, bool byByte) {
    // A failed open stays null, so the writer sees the base's failure unchanged.
    if (!file) return nullptr;
    return std::make_unique<KilledFile>(std::move(file), budget_, byByte);
  }

  FileSystem& base_;
  std::int64_t budget_;
};

TEST(KeptIniFile, KilledAtAnyMomentLeavesALogOfTheWritesDoneSoFar) {
  const std::vector<Step> steps = LogSteps(4);
  for (const auto& start : {kStarts[0], kStarts[1]}) {
    SCOPED_TRACE(start.name);
    // How the file reads before any write and after each one.
    std::vector<std::vector<std::string>> states{Reading(start.before.value_or(""))};
    std::string text = start.before.value_or("");
    for (const Step& s : steps) {
      // The expected states come from editing a plain string, with no file or kill involved.
      SetIniValue(text, s.section, s.key, s.value);
      states.push_back(Reading(text));
    }

    test::TempMachine m;
    bool completed = false;
    // Each run kills one step later than the one before. The loop ends with the first budget large
    // enough for every write and Finish to complete.
    for (std::int64_t budget = 0; !completed; ++budget) {
      SCOPED_TRACE("killed after " + std::to_string(budget) + " steps");
      // Each run starts from the same disk: the log and any leftover temporary files are removed
      // and the start is put back.
      m.platform().files.RemoveFile(kLog);
      for (const DirEntry& e : m.platform().files.FindEntries("C:\\ZIEL\\*.tmp")) {
        m.platform().files.RemoveFile("C:\\ZIEL\\" + e.name);
      }
      if (start.before) {
        m.PutFile(kLog, *start.before);
      } else {
        m.platform().files.MakeDirectory("C:\\ZIEL");
      }
      KilledFileSystem files(m.platform().files, budget);
      KeptIniFile log(kLog, "InstalledFiles");
      std::size_t done = 0;
      try {
        for (const Step& s : steps) {
          log.Write(files, s.section, s.key, s.value);
          ++done;
        }
        log.Finish(files);
        completed = true;
      } catch (const Killed&) {
      }
      const std::vector<std::string> reading = Reading(Content(m, kLog).value_or(""));
      // The write in progress when the kill came may or may not have landed, so either
      // neighbouring state is accepted. With all 13 writes done and the kill inside Finish, done
      // is 13 and min keeps next at 13, the last index of states.
      const std::size_t next = std::min(done + 1, steps.size());
      ASSERT_TRUE(reading == states[done] || reading == states[next])
          << "after " << done << " of " << steps.size() << " writes the log reads\n"
          << ::testing::PrintToString(reading);
    }
  }
}

TEST(KeptIniFile, WritesWhatChangesNotTheWholeFileEachTime) {
  test::TempMachine m;
  m.platform().files.MakeDirectory("C:\\ZIEL");
  test::FaultyFileSystem files(m.platform().files);
  KeptIniFile log(kLog, "InstalledFiles");
  // 901 writes, and no Finish before the first measurement.
  for (const Step& s : LogSteps(300)) log.Write(files, s.section, s.key, s.value);
  const std::int64_t size = static_cast<std::int64_t>(m.GetFile(kLog).size());
  // The first file's four writes replace the file, each further file adds its line: about the
  // size of the log once, where one rewrite per file wrote it 150 times over.
  EXPECT_LT(files.bytesWritten, 2 * size);
  log.Finish(files);
  // Finish may write the whole file once more and still stay below three times its size.
  EXPECT_LT(files.bytesWritten, 3 * size);
}

TEST(KeptIniFile, AFailedWriteLeavesTheFileAsItWas) {
  const struct {
    const char* name;
    void (*breakIt)(test::FaultyFileSystem&);
    std::string value;
  } cases[] = {
      {"disk full", [](test::FaultyFileSystem& f) { f.failWritesAfterBytes = f.bytesWritten; },
       "c:\\b.exe"},
      {"nothing can be created", [](test::FaultyFileSystem& f) { f.failAllCreates = true; },
       "c:\\b.exe"},
      {"a line break in the value", [](test::FaultyFileSystem&) {}, "c:\\b\r\n[x]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempMachine m;
    m.platform().files.MakeDirectory("C:\\ZIEL");
    test::FaultyFileSystem files(m.platform().files);
    KeptIniFile log(kLog, "InstalledFiles");
    for (const Step& s : LogSteps(1)) log.Write(files, s.section, s.key, s.value);
    const std::vector<std::string> before = Reading(m.GetFile(kLog));
    c.breakIt(files);
    try {
      log.Write(files, "InstalledFiles", "File2", c.value);
      // Reached only if Write returned normally instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const SetupError& e) {
      EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + kLog + " schreiben");
    }
    // The failed write must leave the file reading exactly as it did after the first file.
    EXPECT_EQ(Reading(m.GetFile(kLog)), before);
    // Once the disk takes writes again, the next file is logged after the first.
    files.failWritesAfterBytes = -1;
    files.failAllCreates = false;
    log.Write(files, "InstalledFiles", "File2", "c:\\zwei.exe");
    log.Finish(files);
    // ReadIniValue goes through the FaultyFileSystem and returns "" when the key is missing, so a
    // lost line fails these checks.
    EXPECT_EQ(ReadIniValue(files, kLog, "InstalledFiles", "File2", ""), "c:\\zwei.exe");
    EXPECT_EQ(ReadIniValue(files, kLog, "InstalledFiles", "File1", ""),
              "c:\\programme\\demo\\datei1.txt");
    EXPECT_TRUE(files.FindEntries("C:\\ZIEL\\*.tmp").empty());
  }
}

}  // namespace
}  // namespace setup
