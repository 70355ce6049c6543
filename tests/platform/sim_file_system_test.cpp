/*
 * Exercises the simulated FileSystem, together with Shell and Registry for NUL-bearing paths, on a
 * TempMachine. It covers the read-only attribute and protected folders, attributes kept across
 * Restart, listing order, folders made one level at a time, the running program, unique temporary
 * files and handle I/O. It also covers the names and lengths that Windows refuses, each with its
 * error code. Results are checked through the platform calls, and file contents through m.GetFile.
 * Two parameterized suites vary the user's rights and the shape of a refused path.
 */
#include "platform/sim/sim_file_system.h"

#include <gtest/gtest.h>

#include "support/faulty_file_system.h"
#include "support/temp_machine.h"

namespace setup::sim {
namespace {

class SimFileSystemTest : public ::testing::Test {
 protected:
  test::TempMachine m;
  // Members are initialized in declaration order, so m exists before files binds to its platform;
  // swapping the two lines would bind to an unbuilt machine.
  FileSystem& files = m.platform().files;
};

TEST_F(SimFileSystemTest, ReadOnlyFilesCannotBeWrittenReplacedOrDeleted) {
  m.PutFile("C:\\App\\ro.txt", "old");
  m.PutFile("C:\\App\\new.txt", "new");
  // From here on writing, deleting, copying onto and moving onto the read-only file must all fail,
  // and its content must stay "old".
  ASSERT_TRUE(files.SetAttributes("C:\\App\\ro.txt", attr::kReadOnly));
  EXPECT_FALSE(files.CreateForWrite("C:\\App\\ro.txt"));
  EXPECT_FALSE(files.RemoveFile("C:\\App\\ro.txt"));
  EXPECT_FALSE(files.CopyFileTo("C:\\App\\new.txt", "C:\\App\\ro.txt", false));
  EXPECT_FALSE(files.MoveFileTo("C:\\App\\new.txt", "C:\\App\\ro.txt", true));
  EXPECT_EQ(m.GetFile("C:\\App\\ro.txt"), "old");
  // Once the attribute is cleared, everything works again.
  ASSERT_TRUE(files.SetAttributes("C:\\App\\ro.txt", 0));
  // The destination is spelled RO.TXT, so replacing must find the existing ro.txt whatever the
  // case.
  EXPECT_TRUE(files.MoveFileTo("C:\\App\\new.txt", "C:\\App\\RO.TXT", true));
  EXPECT_EQ(m.GetFile("C:\\App\\ro.txt"), "new");
  EXPECT_TRUE(files.RemoveFile("C:\\App\\ro.txt"));
}

TEST_F(SimFileSystemTest, CopyCarriesTheAttributesOfItsSource) {
  m.PutFile("D:\\A.EXE", "prog");
  ASSERT_TRUE(files.SetAttributes("D:\\A.EXE", attr::kReadOnly | attr::kArchive));
  // The copy must carry both attributes of its source, read-only included, onto the new file.
  ASSERT_TRUE(files.CopyFileTo("D:\\A.EXE", "C:\\a.exe", false));
  EXPECT_EQ(files.GetAttributes("C:\\a.exe"), attr::kReadOnly | attr::kArchive);
}

TEST_F(SimFileSystemTest, CopyToNewTempFileGivesAWholeCopyOrLeavesNothing) {
  m.PutFile("D:\\A.EXE", "prog");
  ASSERT_TRUE(files.SetAttributes("D:\\A.EXE", attr::kReadOnly | attr::kArchive));
  m.PutFile("C:\\App\\keep.txt", "keep");
  struct Case {
    const char* what;
    const char* source;
    bool failCopy;
    bool failCreate;
  } cases[] = {
      {"copied", "D:\\A.EXE", false, false},
      {"missing source", "D:\\FEHLT.EXE", false, false},
      {"failed copy", "D:\\A.EXE", true, false},
      {"no new file", "D:\\A.EXE", false, true},
  };
  for (const Case& c : cases) {
    // A fresh wrapper is made for each case, so one case's failCopies or failAllCreates flag never
    // carries over to the next.
    test::FaultyFileSystem faulty(files);
    faulty.failCopies = c.failCopy;
    faulty.failAllCreates = c.failCreate;
    const std::string temp = faulty.CopyToNewTempFile(c.source, "C:\\App\\", "cpy");
    const std::vector<DirEntry> left = files.FindEntries("C:\\App\\cpy*.tmp");
    // Every case but "copied" must return an empty name and leave no cpy*.tmp behind, whether the
    // source is missing, the copy fails or no file can be made.
    if (std::string(c.what) != "copied") {
      EXPECT_EQ(temp, "") << c.what;
      EXPECT_TRUE(left.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(temp, "C:\\App\\" + left[0].name);
    EXPECT_EQ(m.GetFile(temp), "prog");
    EXPECT_EQ(files.GetAttributes(temp), attr::kReadOnly | attr::kArchive);
    // The copy inherited kReadOnly, and a read-only file cannot be removed, so the attribute is
    // cleared first; removing the file lets the next case start with no cpy*.tmp.
    ASSERT_TRUE(files.SetAttributes(temp, 0));
    ASSERT_TRUE(files.RemoveFile(temp));
  }
  EXPECT_EQ(m.GetFile("C:\\App\\keep.txt"), "keep");
}

TEST_F(SimFileSystemTest, CopyReplacesAnExistingFileUnlessToldNotTo) {
  // Plain files on both sides, so that only failIfExists can make a copy fail.
  m.PutFile("D:\\A.EXE", "new");
  m.PutFile("C:\\a.exe", "old");
  // With failIfExists set, an existing destination refuses the copy even though it is spelled
  // C:\A.EXE against the stored a.exe.
  EXPECT_FALSE(files.CopyFileTo("D:\\A.EXE", "C:\\A.EXE", true));
  EXPECT_EQ(m.GetFile("C:\\a.exe"), "old");
  EXPECT_TRUE(files.CopyFileTo("D:\\A.EXE", "C:\\A.EXE", false));
  EXPECT_EQ(m.GetFile("C:\\a.exe"), "new");
}

// A NUL byte ends a path for Windows, and its backend refuses such a path instead of acting on
// the part before the NUL: a damaged medium must fail in setup-sim as it fails in Setup.exe.
TEST_F(SimFileSystemTest, APathWithANulIsRefusedEverywhere) {
  using namespace std::string_literals;
  m.PutFile("C:\\App\\a.txt", "keep");
  // The s suffix keeps the embedded NUL; as a plain C string, this path would stop at
  // "C:\App\a.txt", a file that exists, and FileExists would succeed.
  const std::string nul = "C:\\App\\a.txt\0.exe"s;
  EXPECT_FALSE(files.FileExists(nul));
  EXPECT_FALSE(files.DirectoryExists("C:\\App\0x"s));
  EXPECT_EQ(files.GetAttributes(nul), attr::kInvalid);
  EXPECT_FALSE(files.SetAttributes(nul, attr::kReadOnly));
  EXPECT_FALSE(files.OpenForRead(nul));
  EXPECT_FALSE(files.CreateForWrite(nul));
  EXPECT_FALSE(files.RemoveFile(nul));
  EXPECT_FALSE(files.CopyFileTo("C:\\App\\a.txt", "C:\\App\\b.txt\0"s, false));
  EXPECT_FALSE(files.MoveFileTo(nul, "C:\\App\\b.txt", false));
  EXPECT_FALSE(files.MakeDirectory("C:\\App\\Neu\0x"s));
  EXPECT_FALSE(files.RemoveDir("C:\\App\0x"s));
  EXPECT_TRUE(files.FindEntries("C:\\App\\*.*\0"s).empty());
  EXPECT_EQ(files.FullPath(nul), "");
  EXPECT_FALSE(files.SetCurrentDir("C:\\App\0"s));
  EXPECT_EQ(files.CreateUniqueTempFile("C:\\App\0"s, "$"), "");
  // None of the refused calls touched the disk: a.txt keeps its content, and neither b.txt nor Neu
  // was made.
  EXPECT_EQ(m.GetFile("C:\\App\\a.txt"), "keep");
  EXPECT_FALSE(files.FileExists("C:\\App\\b.txt"));
  EXPECT_FALSE(files.DirectoryExists("C:\\App\\Neu"));

  Shell& shell = m.platform().shell;
  // A shortcut whose link path holds a NUL is refused, and no link is created at the part of the
  // path before the NUL.
  EXPECT_FALSE(shell.WriteShortcut({"C:\\App\\a.txt", "A", "C:\\App\\A.LNK\0x"s, "C:\\App", 5}));
  EXPECT_FALSE(shell.StartHidden("C:\\App\\x.bat\0"s));
  EXPECT_FALSE(files.FileExists("C:\\App\\A.LNK"));

  Registry& registry = m.platform().registry;
  // The registry refuses a NUL in a key path, in value data and in a value name; since both writes
  // failed, "Name" is never stored and cannot be read.
  EXPECT_FALSE(registry.OpenKey(RegistryRoot::kLocalMachine, "Software\\A\0B"s, true));
  auto key = registry.OpenKey(RegistryRoot::kLocalMachine, "Software\\A", true);
  ASSERT_TRUE(key);
  EXPECT_FALSE(key->WriteString("Name", "Demo\0x"s));
  EXPECT_FALSE(key->WriteString("Na\0me"s, "Demo"));
  EXPECT_FALSE(key->ReadValue("Name"));
}

TEST_F(SimFileSystemTest, AttributesSurviveARestartAndFollowRenames) {
  m.PutFile("C:\\x.txt", "x");
  ASSERT_TRUE(files.SetAttributes("C:\\x.txt", attr::kHidden | attr::kSystem));
  ASSERT_TRUE(files.MoveFileTo("C:\\x.txt", "C:\\y.txt", false));
  // Restart reloads the machine from its folder, so the hidden and system bits must have been
  // saved under the name y.txt after the move.
  m.Restart();
  FileSystem& again = m.platform().files;
  EXPECT_EQ(again.GetAttributes("C:\\y.txt"), attr::kHidden | attr::kSystem);
  EXPECT_EQ(again.GetAttributes("C:\\x.txt"), attr::kInvalid);
  // A new file at a path where a hidden one was deleted starts plain.
  ASSERT_TRUE(again.RemoveFile("C:\\y.txt"));
  again.CreateForWrite("C:\\y.txt");
  // A new file at the path of the deleted hidden one gets only kArchive; the old attributes went
  // with the deleted file.
  EXPECT_EQ(again.GetAttributes("C:\\y.txt"), attr::kArchive);
  EXPECT_EQ(again.GetAttributes("C:\\WINDOWS"), attr::kDirectory);
}

TEST_F(SimFileSystemTest, FindEntriesListsLikeNtfs) {
  m.PutFile("C:\\P\\b.txt", "");
  m.PutFile("C:\\P\\A.log", "");
  m.PutFile("C:\\P\\sub\\c.txt", "");
  files.SetAttributes("C:\\P\\b.txt", attr::kHidden);
  // The pattern spells the folder "p" in lower case. The result starts with "." and "..", followed
  // here by A.log, b.txt and sub.
  const auto all = files.FindEntries("C:\\p\\*.*");
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].name, ".");
  EXPECT_EQ(all[1].name, "..");
  EXPECT_EQ(all[2].name, "A.log");
  EXPECT_EQ(all[3].name, "b.txt");
  // SetAttributes replaces the attributes rather than adding to them, so b.txt reports kHidden
  // alone.
  EXPECT_EQ(all[3].attributes, attr::kHidden);
  EXPECT_EQ(all[4].name, "sub");
  EXPECT_EQ(all[4].attributes, attr::kDirectory);
  // The listing is not recursive: sub\c.txt matches "*.TXT" by its name but lies in another
  // folder, so only b.txt is listed.
  const auto txt = files.FindEntries("C:\\P\\*.TXT");
  ASSERT_EQ(txt.size(), 1u);
  EXPECT_EQ(txt[0].name, "b.txt");
  EXPECT_TRUE(files.FindEntries("C:\\missing\\*.*").empty());
  // A drive root has no dot entries.
  for (const auto& e : files.FindEntries("C:\\*.*")) EXPECT_NE(e.name[0], '.');
}

TEST_F(SimFileSystemTest, DirectoriesAreMadeAndRemovedOneLevelAtATime) {
  EXPECT_FALSE(files.MakeDirectory("C:\\a\\b"));  // parent missing
  EXPECT_TRUE(files.MakeDirectory("C:\\a"));
  EXPECT_FALSE(files.MakeDirectory("C:\\A"));  // exists
  EXPECT_TRUE(files.MakeDirectory("C:\\a\\b"));
  EXPECT_FALSE(files.RemoveDir("C:\\a"));  // not empty
  EXPECT_TRUE(files.RemoveDir("C:\\a\\b\\"));
  ASSERT_TRUE(files.SetCurrentDir("C:\\a"));
  // The current directory cannot be removed even when it is empty; after the current directory
  // moves to the root, the same call succeeds.
  EXPECT_FALSE(files.RemoveDir("C:\\a"));  // the current directory
  ASSERT_TRUE(files.SetCurrentDir("c:\\"));
  EXPECT_TRUE(files.RemoveDir("C:\\a"));
  EXPECT_FALSE(files.RemoveDir("C:\\"));
}

TEST_F(SimFileSystemTest, TheRunningProgramCannotBeDeletedOrOverwritten) {
  m.PutFile("D:\\Setup.exe", "MZ");
  // D:\Setup.exe stands for the running program: it cannot be removed or opened for writing in any
  // spelling, but it can still be copied.
  EXPECT_FALSE(files.RemoveFile("D:\\SETUP.EXE"));
  EXPECT_FALSE(files.CreateForWrite("D:\\Setup.exe"));
  EXPECT_TRUE(files.CopyFileTo("D:\\Setup.exe", "C:\\Uninstal.exe", false));
}

TEST_F(SimFileSystemTest, UniqueTempFilesAreCreatedUnderFreshNames) {
  const std::string first = files.CreateUniqueTempFile(files.TempDirectory(), "$abc");
  const std::string second = files.CreateUniqueTempFile(files.TempDirectory(), "$abc");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  // On the default machine TempDirectory is C:\WINDOWS\Temp\, and only the first three characters
  // of the prefix "$abc" make it into the name.
  EXPECT_EQ(first.rfind("C:\\WINDOWS\\Temp\\$ab", 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 4), ".tmp");
  EXPECT_TRUE(files.FileExists(first));
  // A folder that does not exist gives an empty name rather than creating the folder.
  EXPECT_TRUE(files.CreateUniqueTempFile("C:\\nowhere", "$").empty());
}

TEST_F(SimFileSystemTest, FilesReadAndWriteThroughHandles) {
  {
    auto out = files.CreateForWrite("C:\\data.bin");
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->Write("hello", 5));
    EXPECT_TRUE(out->Flush());
    EXPECT_EQ(out->Size(), 5);
    EXPECT_TRUE(out->Close());
  }
  auto in = files.OpenForRead("c:\\DATA.BIN");
  ASSERT_TRUE(in);
  char buffer[8];
  EXPECT_EQ(in->Read(buffer, sizeof buffer), 5);
  // The first read returns the 5 bytes written, although the buffer has room for 8; the second
  // returns 0 at the end of the file.
  EXPECT_EQ(in->Read(buffer, sizeof buffer), 0);
  EXPECT_FALSE(files.OpenForRead("C:\\missing"));
  // A directory cannot be opened for reading as a file.
  EXPECT_FALSE(files.OpenForRead("C:\\WINDOWS"));
  EXPECT_FALSE(files.CreateForWrite("C:\\missing\\x"));
}

// One set of rights: the platform id given to the machine description, the administrator flag, and
// whether writing into the protected folder must succeed.
struct RightsCase {
  const char* name;
  std::uint32_t platformId;
  bool administrator;
  bool mayWrite;
};

class ProtectedFolderTest : public ::testing::TestWithParam<RightsCase> {};

TEST_P(ProtectedFolderTest, OnlyAdministratorsOrWindows95FamilyMayChangeThem) {
  // Writing into the protected folder depends on both the platform id and the flag: platform 2
  // refuses a user without administrator rights, while platform 1 allows anyone.
  auto d = test::DescriptionFor(GetParam().platformId, GetParam().platformId == 2 ? 5 : 4, 0);
  d.administrator = GetParam().administrator;
  d.protectedDirs = {"C:\\Programme"};
  test::TempMachine m(d);
  m.PutFile("C:\\Programme\\old.txt", "x");
  FileSystem& files = m.platform().files;
  const bool may = GetParam().mayWrite;
  EXPECT_EQ(files.MakeDirectory("C:\\programme\\Demo"), may);
  EXPECT_EQ(files.CreateForWrite("C:\\Programme\\new.txt") != nullptr, may);
  EXPECT_EQ(files.RemoveFile("C:\\Programme\\old.txt"), may);
  // CreateUniqueTempFile gives an empty name exactly when writing into the folder is refused.
  EXPECT_EQ(files.CreateUniqueTempFile("C:\\Programme", "T").empty(), !may);
  // Outside the protected folder everyone may write.
  EXPECT_TRUE(files.CreateForWrite("C:\\frei.txt") != nullptr);
}

// Each case's name becomes its test name, so a failure reports, say,
// "Rights/ProtectedFolderTest.OnlyAdministratorsOrWindows95FamilyMayChangeThem/NtUser".
INSTANTIATE_TEST_SUITE_P(Rights, ProtectedFolderTest,
                         ::testing::Values(RightsCase{"NtUser", 2, false, false},
                                           RightsCase{"NtAdministrator", 2, true, true},
                                           RightsCase{"Windows98", 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What Windows refuses before it looks at the disk, the machine refuses with the same error:
// a name it cannot hold (ERROR_INVALID_NAME, 123) and a path longer than it handles without the
// "\\?\" prefix (ERROR_PATH_NOT_FOUND, 3, from CreateFile and the like; CreateDirectory, whose
// limit is MAX_PATH - 12, says ERROR_FILENAME_EXCED_RANGE, 206).
struct RefusedPathCase {
  const char* name;
  std::string path;
  std::uint32_t fileError;       // creating, opening, copying onto it; 0: allowed
  std::uint32_t directoryError;  // creating a folder of that name; 0: allowed
};

class RefusedPathTest : public ::testing::TestWithParam<RefusedPathCase> {};

// "C:\App\" followed by `length` - 7 letters: a path of `length` characters.
std::string PathOfLength(std::size_t length) { return "C:\\App\\" + std::string(length - 7, 'n'); }

TEST_P(RefusedPathTest, FailsAsOnWindowsAndLeavesNothing) {
  test::TempMachine m;
  m.PutFile("C:\\App\\source.txt", "x");
  FileSystem& files = m.platform().files;
  System& system = m.platform().system;
  const RefusedPathCase& c = GetParam();
  // The code is read again after every call, so each refused call must set its own error rather
  // than leave the previous one standing.
  const auto error = [&] { return system.LastError().code; };

  const bool fileAllowed = c.fileError == 0;
  auto file = files.CreateForWrite(c.path);
  EXPECT_EQ(file != nullptr, fileAllowed);
  if (!fileAllowed) {
    EXPECT_EQ(error(), c.fileError) << "create";
    EXPECT_NE(system.LastError().text, "") << "the reason's text";
  }
  // The handle is released before the copy, so an open file cannot stand in the copy's way.
  file.reset();
  EXPECT_EQ(files.CopyFileTo("C:\\App\\source.txt", c.path, false), fileAllowed);
  if (!fileAllowed) {
    EXPECT_EQ(error(), c.fileError) << "copy";
    EXPECT_FALSE(files.OpenForRead(c.path));
    EXPECT_EQ(error(), c.fileError) << "open";
    EXPECT_FALSE(files.RemoveFile(c.path));
    EXPECT_EQ(error(), c.fileError) << "delete";
    EXPECT_FALSE(files.MoveFileTo("C:\\App\\source.txt", c.path, true));
    EXPECT_EQ(error(), c.fileError) << "move";
    EXPECT_EQ(files.GetAttributes(c.path), attr::kInvalid);
    EXPECT_EQ(error(), c.fileError) << "attributes";
  }
  if (fileAllowed) {
    // The allowed file is removed so that MakeDirectory on the same path is not blocked by it and
    // the count of entries below stays right.
    ASSERT_TRUE(files.RemoveFile(c.path));
  }

  EXPECT_EQ(files.MakeDirectory(c.path), c.directoryError == 0);
  if (c.directoryError != 0) {
    EXPECT_EQ(error(), c.directoryError) << "make directory";
  }
  // Whatever was refused left nothing behind: the folder holds its source file, and at most the
  // folder that was allowed.
  const std::size_t expected = 1 + (c.directoryError == 0 ? 1 : 0);
  EXPECT_EQ(files.FindEntries("C:\\App\\*").size(), expected + 2);  // with "." and ".."
}

// Lengths count the path after ".." parts are resolved. NameOf256 resolves to "C:\" plus 256
// letters, 259 in all. LengthBeforeName is 259 characters plus "?", 260, which the length check
// refuses before the name check. FileOf259 resolves to "C:\App\" plus 252 letters, 259 characters:
// allowed as a file, but over 247 for a folder. FarTooLong has 7 + 200 + 1 + 200 = 408 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedPathTest,
    ::testing::Values(
        RefusedPathCase{"Pipe", "C:\\App\\a|b.txt", 123, 123},
        RefusedPathCase{"Less", "C:\\App\\a<b.txt", 123, 123},
        RefusedPathCase{"Greater", "C:\\App\\a>b.txt", 123, 123},
        RefusedPathCase{"Quote", "C:\\App\\a\"b.txt", 123, 123},
        RefusedPathCase{"Star", "C:\\App\\a*.txt", 123, 123},
        RefusedPathCase{"Question", "C:\\App\\a?.txt", 123, 123},
        RefusedPathCase{"ColonAfterTheDrive", "C:\\App\\a:b.txt", 123, 123},
        RefusedPathCase{"ControlCharacter",
                        "C:\\App\\a\x01"
                        "b.txt",
                        123, 123},
        RefusedPathCase{"Tab", "C:\\App\\a\tb.txt", 123, 123},
        RefusedPathCase{"InAFolderPart", "C:\\App\\x?y\\b.txt", 123, 123},
        // A path of 259 characters whose last name has 256: too long a name for a file, too
        // long a path for a folder.
        RefusedPathCase{"NameOf256", "C:\\App\\..\\" + std::string(256, 'n'), 123, 206},
        // Too long a path is found before the name that Windows could not hold either.
        RefusedPathCase{"LengthBeforeName", PathOfLength(259) + "?", 3, 206},
        RefusedPathCase{"DirectoryOf247", PathOfLength(247), 0, 0},
        RefusedPathCase{"DirectoryOf248", PathOfLength(248), 0, 206},
        RefusedPathCase{"FileOf259",
                        "C:\\App\\" + std::string(200, 'd') + "\\..\\" + std::string(252, 'f'), 0,
                        206},
        RefusedPathCase{"FileOf260", PathOfLength(260), 3, 206},
        RefusedPathCase{"FarTooLong",
                        "C:\\App\\" + std::string(200, 'd') + "\\" + std::string(200, 'f'), 3,
                        206}),
    [](const auto& info) { return std::string(info.param.name); });

// GetTempFileName makes its name in a folder of at most MAX_PATH - 14 characters, so that the
// name fits; a longer folder is refused with ERROR_FILENAME_EXCED_RANGE.
TEST_F(SimFileSystemTest, TemporaryNamesNeedAFolderOfAtMost246Characters) {
  // "C:\App\" plus 239 letters makes 246 characters, the largest folder the comment above allows;
  // 247 is one too many.
  const std::string fits = PathOfLength(246);
  const std::string tooLong = PathOfLength(247);
  // The fixture's machine has no C:\App yet, so it is made before its long subfolders.
  ASSERT_TRUE(files.MakeDirectory("C:\\App"));
  ASSERT_TRUE(files.MakeDirectory(fits));
  // A folder of 247 characters may still be made, as in the DirectoryOf247 case, so the refusal
  // below comes from the limit on temporary names alone.
  ASSERT_TRUE(files.MakeDirectory(tooLong));
  const std::string made = files.CreateUniqueTempFile(fits, "$");
  EXPECT_FALSE(made.empty());
  EXPECT_TRUE(files.FileExists(made));
  EXPECT_EQ(files.CreateUniqueTempFile(tooLong, "$"), "");
  EXPECT_EQ(m.platform().system.LastError().code, 206u);
  // The refused call left no temporary file in the long folder.
  EXPECT_EQ(files.FindEntries(tooLong + "\\*.tmp").size(), 0u);
}

}  // namespace
}  // namespace setup::sim
