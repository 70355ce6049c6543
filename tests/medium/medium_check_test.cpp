// The medium check on small media: a clean one gives no finding at all, and each mistake in a
// table of bad media is reported with its severity at the line that holds it, with the exit
// code a CI job acts on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "medium/commands.h"
#include "packed/pe_fixture.h"
#include "support/sim_scenario.h"

namespace setup::medium {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Its 17-character prefix plus 3000 'x' makes 3017 bytes, the stated length that the "cut short"
// case reports.
const std::string kProgram = "MZ Demo-Programm " + std::string(3000, 'x');

using test::Compressed;

// Lines 1 to 12; the cases below refer to these numbers.
const std::string kCleanList =
    "[General]\r\n"                        // 1
    "Name=Demo\r\n"                        // 2
    "defaultPath=C:\\Programme\\Demo\r\n"  // 3
    "[StartMenu]\r\n"                      // 4
    "Folder=Demo\r\n"                      // 5
    "[Group]\r\n"                          // 6
    "Name=Demo\r\n"                        // 7
    "[programfiles]\r\n"                   // 8
    "1=DEMO.EX_\r\n"                       // 9
    "2=Liesmich.txt\r\n"                   // 10
    "[Items]\r\n"                          // 11
    "DEMO.EXE=Demo\r\n";                   // 12

// Each test gets a fresh directory from mkdtemp, which SetUp fills with a clean medium: the Setup
// program, licence, readme, compressed program and kCleanList. TearDown removes the directory.
// Edit, Write and Remove change single files, and Check runs "check DIR", optionally with --json.
class MediumCheckTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "setup-medium-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then names the created directory; a null
    // result fails SetUp.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dir_ = pattern;
    Write("Setup.exe", test::AsText(test::MakeSetupProgram()));
    Write("Vertrag.Txt", "Lizenzvertrag\r\n");
    Write("Liesmich.txt", "Neu in dieser Version\r\n");
    Write("DEMO.EX_", Compressed(kProgram));
    Write("Setup.lst", kCleanList);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next step reads it.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Setup.lst with one text replaced.
  void Edit(const std::string& from, const std::string& to) {
    std::string list = kCleanList;
    const std::size_t at = list.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    list.replace(at, from.size(), to);
    Write("Setup.lst", list);
  }
  void Remove(const std::string& name) { fs::remove(dir_ / name); }
  // Read lets the fixture's helpers reread a file written earlier, as EditWithBom does.
  std::string Read(const std::string& name) const { return test::ReadHostFile(dir_ / name); }
  // The output is stdout followed by stderr, so findings are found whichever stream the tool used.
  int Check(std::string& output, bool json = false) {
    std::ostringstream out, err;
    std::vector<std::string> args{"check", dir_.string()};
    if (json) args.push_back("--json");
    const int code = RunSetupMedium(args, out, err);
    output = out.str() + err.str();
    return code;
  }

  fs::path dir_;
};

TEST_F(MediumCheckTest, ACleanMediumHasNoFinding) {
  // Names on the medium are found without regard to case, as Windows finds them.
  Edit("2=Liesmich.txt", "2=LIESMICH.TXT");
  std::string output;
  EXPECT_EQ(Check(output), kExitOk);
  EXPECT_EQ(output, dir_.string() + ": 0 errors, 0 warnings\n");
}

TEST_F(MediumCheckTest, AVersionAndAPublisherAreKnownKeys) {
  Edit("Name=Demo\r\nd", "Name=Demo\r\nVersion=2.10.0.65535\r\nPublisher=Beispiel GmbH\r\nd");
  std::string output;
  EXPECT_EQ(Check(output), kExitOk);
  EXPECT_EQ(output, dir_.string() + ": 0 errors, 0 warnings\n");
}

// One bad medium. `make` turns the clean medium into the bad one. `severity` is "error" or
// "warning", and together with `where` and `message` it forms the expected finding line.
struct BadMedium {
  const char* what;
  std::function<void(MediumCheckTest&)> make;
  std::string where;  // "Setup.lst:10" or "Setup.exe"
  const char* severity;
  const char* message;
};

// googletest prints a parameter with PrintTo, so failures name the case by its description.
void PrintTo(const BadMedium& c, std::ostream* os) { *os << c.what; }

// Runs IsReportedAtItsLine once for each BadMedium in the suites below.
class BadMediumTest : public MediumCheckTest, public ::testing::WithParamInterface<BadMedium> {};

// These factories capture their arguments by value. The returned actions stay valid in the static
// parameter lists and are run on whichever fixture a case gets.
auto Edit(std::string from, std::string to) {
  return [=](MediumCheckTest& t) { t.Edit(from, to); };
}
auto WriteFile(std::string name, std::string bytes) {
  return [=](MediumCheckTest& t) { t.Write(name, bytes); };
}
auto Remove(std::string name) {
  return [=](MediumCheckTest& t) { t.Remove(name); };
}
// Edits, then writes the list as UTF-8 with a byte-order mark.
auto EditWithBom(std::string from, std::string to) {
  // The list is reread after Edit and written back with the mark in front, so the edited text
  // follows the mark unchanged.
  return [=](MediumCheckTest& t) {
    t.Edit(from, to);
    t.Write("Setup.lst", "\xEF\xBB\xBF" + t.Read("Setup.lst"));
  };
}
auto EditAndWrite(std::string from, std::string to, std::string name, std::string bytes) {
  return [=](MediumCheckTest& t) {
    t.Edit(from, to);
    t.Write(name, bytes);
  };
}

// googletest accepts only letters, digits and underscores in parameter names. Every other
// character becomes an underscore, so "list missing" becomes "list_missing". Two descriptions that
// map to the same name would clash.
std::string CaseName(const ::testing::TestParamInfo<BadMedium>& info) {
  std::string name = info.param.what;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// An error finding must give the findings exit code; warnings alone leave it at kExitOk. The
// expected line is the medium's path, "/", where, severity and the message.
TEST_P(BadMediumTest, IsReportedAtItsLine) {
  const BadMedium& c = GetParam();
  c.make(*this);
  std::string output;
  const int code = Check(output);
  const bool error = std::string(c.severity) == "error";
  EXPECT_EQ(code, error ? kExitFindings : kExitOk) << output;
  EXPECT_THAT(output,
              HasSubstr(dir_.string() + "/" + c.where + ": " + c.severity + ": " + c.message))
      << output;
}

// The first half of the compressed program, so the header still states 3017 bytes while the stream
// ends early.
const std::string kCut = [] {
  const std::string full = Compressed(kProgram);
  return full.substr(0, full.size() / 2);
}();

INSTANTIATE_TEST_SUITE_P(
    Errors, BadMediumTest,
    ::testing::Values(
        BadMedium{"list missing", Remove("Setup.lst"), "Setup.lst", "error", "missing"},
        BadMedium{"Setup.exe missing", Remove("Setup.exe"), "Setup.exe", "error", "missing"},
        BadMedium{"licence missing", Remove("Vertrag.Txt"), "Vertrag.Txt", "error", "missing"},
        BadMedium{"readme missing", Remove("Liesmich.txt"), "Liesmich.txt", "error", "missing"},
        BadMedium{"gap in the numbers", Edit("2=Liesmich.txt", "3=Liesmich.txt"), "Setup.lst:8",
                  "error", "[programfiles] has no key 2"},
        BadMedium{"entry beyond a gap", Edit("2=Liesmich.txt", "3=Liesmich.txt"), "Setup.lst:10",
                  "error",
                  "[programfiles] 3=Liesmich.txt is never installed: Setup reads only the "
                  "keys 1 to 2"},
        BadMedium{"empty value", Edit("2=Liesmich.txt", "2=\r\n3=Liesmich.txt"), "Setup.lst:10",
                  "error", "[programfiles] 2 is empty"},
        BadMedium{"entry after an empty value", Edit("2=Liesmich.txt", "2=\r\n3=Liesmich.txt"),
                  "Setup.lst:11", "error", "[programfiles] 3=Liesmich.txt is never installed"},
        BadMedium{"repeated key", Edit("2=Liesmich.txt", "1=Liesmich.txt"), "Setup.lst:10", "error",
                  "[programfiles] 1=Liesmich.txt is never installed: the key 1 is "
                  "repeated (first at line 9)"},
        BadMedium{"leading zero", Edit("2=Liesmich.txt", "02=Liesmich.txt"), "Setup.lst:10",
                  "error", "[programfiles] 02=Liesmich.txt is never installed"},
        BadMedium{"listed file missing", Edit("2=Liesmich.txt", "2=HILFE.TXT"), "Setup.lst:10",
                  "error", "\"HILFE.TXT\" is not on the medium"},
        BadMedium{"not compressed", WriteFile("DEMO.EX_", "MZ plain program"), "Setup.lst:9",
                  "error", "\"DEMO.EX_\" is not a compressed file"},
        BadMedium{"cut short", WriteFile("DEMO.EX_", kCut), "Setup.lst:9", "error",
                  "\"DEMO.EX_\" ends before its stated length of 3017 bytes"},
        BadMedium{"NUL",
                  Edit("Name=Demo\r\ndefault", std::string("Name=De\0mo\r\n", 11) + "default"),
                  "Setup.lst:2", "error", "a NUL character"},
        BadMedium{"byte outside Windows-1252", Edit("Name=Demo\r\nd", "Name=De\x81mo\r\nd"),
                  "Setup.lst:2", "error", "the byte 0x81 is no character of Windows-1252"},
        BadMedium{"character outside Windows-1252",
                  EditWithBom("Name=Demo\r\nd", "Name=Demo \xE2\x98\x83\r\nd"), "Setup.lst:2",
                  "error", "the character U+2603 cannot be stored in Windows-1252"},
        BadMedium{"same installed file",
                  EditAndWrite("2=Liesmich.txt", "2=demo.exe", "demo.exe", "MZ"), "Setup.lst:10",
                  "error", "\"demo.exe\" installs to the same file \"demo.exe\" as line 9"},
        BadMedium{
            "the uninstaller's name",
            EditAndWrite("2=Liesmich.txt", "2=UNINSTAL.EX_", "UNINSTAL.EX_", Compressed("MZ")),
            "Setup.lst:10", "error",
            "\"UNINSTAL.EX_\" installs as \"UNINSTAL.EXE\", which the installation "
            "writes itself"},
        BadMedium{"a folder", Edit("2=Liesmich.txt", "2=DOCS\\Liesmich.txt"), "Setup.lst:10",
                  "error", "\"DOCS\\Liesmich.txt\" names a folder"},
        BadMedium{"the parent folder", Edit("2=Liesmich.txt", "2=..\\Liesmich.txt"), "Setup.lst:10",
                  "error",
                  "\"..\\Liesmich.txt\" leaves the target directory: its folder part climbs "
                  "out with \"..\"; Setup refuses to install it"},
        BadMedium{"a folder that climbs", Edit("2=Liesmich.txt", "2=DOCS/../../Liesmich.txt"),
                  "Setup.lst:10", "error",
                  "\"DOCS/../../Liesmich.txt\" leaves the target directory"},
        BadMedium{"dots only", Edit("2=Liesmich.txt", "2=.."), "Setup.lst:10", "error",
                  "\"..\" leaves the target directory: a name of dots and blanks"},
        BadMedium{"one dot", Edit("2=Liesmich.txt", "2=."), "Setup.lst:10", "error",
                  "\".\" leaves the target directory"},
        BadMedium{"a drive", Edit("2=Liesmich.txt", "2=C:\\Liesmich.txt"), "Setup.lst:10", "error",
                  "\"C:\\Liesmich.txt\" leaves the target directory: it names a drive"},
        BadMedium{"a drive without a folder", Edit("2=Liesmich.txt", "2=c:Liesmich.txt"),
                  "Setup.lst:10", "error", "\"c:Liesmich.txt\" leaves the target directory"},
        BadMedium{"from the root", Edit("2=Liesmich.txt", "2=\\Liesmich.txt"), "Setup.lst:10",
                  "error", "\"\\Liesmich.txt\" leaves the target directory: it is a path from"},
        BadMedium{"a network path", Edit("2=Liesmich.txt", "2=\\\\Server\\Daten\\Liesmich.txt"),
                  "Setup.lst:10", "error",
                  "\"\\\\Server\\Daten\\Liesmich.txt\" leaves the target directory"},
        BadMedium{"out of the Windows directory",
                  Edit("[Items]", "[Windows]\r\n1=..\\System32\\DEMOLIB.DLL\r\n[Items]"),
                  "Setup.lst:12", "error",
                  "\"..\\System32\\DEMOLIB.DLL\" leaves the target directory (the Windows "
                  "directory)"},
        BadMedium{"a device", Edit("2=Liesmich.txt", "2=NUL.txt"), "Setup.lst:10", "error",
                  "\"NUL.txt\" is a device of Windows"},
        BadMedium{"a device in other letters", Edit("2=Liesmich.txt", "2=\"com7 .log\""),
                  "Setup.lst:10", "error", "\"com7 .log\" is a device of Windows"},
        BadMedium{"a character Windows refuses", Edit("2=Liesmich.txt", "2=Bild<1>.txt"),
                  "Setup.lst:10", "error",
                  "\"Bild<1>.txt\" holds a character that Windows refuses in file names"},
        BadMedium{"a trailing blank", Edit("2=Liesmich.txt", "2=\"Liesmich.txt \""), "Setup.lst:10",
                  "error", "\"Liesmich.txt \" ends with a dot or a blank"},
        BadMedium{"a trailing dot", Edit("2=Liesmich.txt", "2=Liesmich.txt."), "Setup.lst:10",
                  "error", "\"Liesmich.txt.\" ends with a dot or a blank"},
        BadMedium{"Setup.exe is a text", WriteFile("Setup.exe", "root:x:0:0:root:/root:/bin/sh\n"),
                  "Setup.exe", "error", "not a Windows program (it does not start with \"MZ\")"},
        BadMedium{"Setup.exe is empty", WriteFile("Setup.exe", ""), "Setup.exe", "error",
                  "the file is empty, not a Windows program"},
        BadMedium{"Setup.exe is another program",
                  WriteFile("Setup.exe", test::AsText(test::MakePe({{".text", {0x90}}}))),
                  "Setup.exe", "error",
                  "a Windows program, but not the Setup program of this project"},
        BadMedium{"Setup.exe is cut short",
                  WriteFile("Setup.exe", test::AsText(test::MakeSetupProgram()).substr(0, 0x300)),
                  "Setup.exe", "error", "a Windows program cut short"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Warnings, BadMediumTest,
    ::testing::Values(
        BadMedium{
            "long value",
            Edit("defaultPath=C:\\Programme\\Demo", "defaultPath=C:\\" + std::string(1100, 'a')),
            "Setup.lst:3", "warning",
            "the value is 1103 characters long; Setup reads only the first 1023, up to "
            "\"aaaaaaaaaaaaaaaaaaaa\""},
        BadMedium{"shortcut to no installed file", Edit("DEMO.EXE=Demo", "DEMO.EXX=Demo"),
                  "Setup.lst:12", "warning",
                  "[Items] \"DEMO.EXX\" is no installed file name (installed: DEMO.EXE, "
                  "Liesmich.txt)"},
        BadMedium{"first shortcut named otherwise", Edit("DEMO.EXE=Demo", "DEMO.EXE=Demo 2"),
                  "Setup.lst:12", "warning",
                  "the first shortcut \"Demo 2\" is not named like [General] Name \"Demo\""},
        BadMedium{"unmapped extension",
                  EditAndWrite("2=Liesmich.txt", "2=DATA.AB_", "DATA.AB_", Compressed("data")),
                  "Setup.lst:10", "warning", "\"DATA.AB_\" is compressed, but no rule maps"},
        BadMedium{"no group", Edit("[Group]\r\nName=Demo\r\n", ""), "Setup.lst:1", "warning",
                  "[Group] Name is missing: the program group is called \"Gruppex\""},
        BadMedium{"no uninstall key name", Edit("Folder=Demo\r\n", ""), "Setup.lst:4", "warning",
                  "[StartMenu] Folder is missing"},
        BadMedium{"empty uninstall key name", Edit("Folder=Demo", "Folder="), "Setup.lst:5",
                  "warning",
                  "[StartMenu] Folder \"\" names no registry key of its own: Setup writes no "
                  "uninstall entry"},
        BadMedium{"uninstall key name of backslashes", Edit("Folder=Demo", "Folder=\\\\"),
                  "Setup.lst:5", "warning", "[StartMenu] Folder \"\\\\\" names no registry key"},
        BadMedium{"group name with a path",
                  Edit("Name=Demo\r\n[prog", "Name=..\\Autostart\r\n[prog"), "Setup.lst:7",
                  "warning",
                  "[Group] Name \"..\\Autostart\" is no plain folder name: Setup makes no "
                  "program group and no shortcuts"},
        BadMedium{"shortcut name with a path", Edit("DEMO.EXE=Demo", "DEMO.EXE=..\\Demo"),
                  "Setup.lst:12", "warning",
                  "[Items] shortcut name \"..\\Demo\" is no plain file name: Setup makes no "
                  "shortcut for it"},
        BadMedium{"backslash in the key name", Edit("Folder=Demo", "Folder=Firma\\Demo"),
                  "Setup.lst:5", "warning", "[StartMenu] Folder \"Firma\\Demo\" holds a backslash"},
        BadMedium{"no proposed directory", Edit("defaultPath=C:\\Programme\\Demo\r\n", ""),
                  "Setup.lst:1", "warning", "[General] defaultPath is missing"},
        BadMedium{"relative directory",
                  Edit("defaultPath=C:\\Programme\\Demo", "defaultPath=Programme\\Demo"),
                  "Setup.lst:3", "warning",
                  "[General] defaultPath \"Programme\\Demo\" is not a full path with a drive"},
        BadMedium{"root directory", Edit("defaultPath=C:\\Programme\\Demo", "defaultPath=D:\\"),
                  "Setup.lst:3", "warning", "[General] defaultPath \"D:\\\" is a drive root"},
        BadMedium{"Windows directory",
                  Edit("defaultPath=C:\\Programme\\Demo", "defaultPath=c:\\windows\\Demo"),
                  "Setup.lst:3", "warning",
                  "[General] defaultPath \"c:\\windows\\Demo\" lies inside the Windows "
                  "directory"},
        BadMedium{"example file",
                  EditAndWrite("2=Liesmich.txt", "2=Beispiel.dat", "Beispiel.dat", "x"),
                  "Setup.lst:10", "warning", "\"Beispiel.dat\" is an example file"},
        BadMedium{"Windows directory entry",
                  Edit("[Items]", "[Windows]\r\n1=Liesmich.txt\r\n[Items]"), "Setup.lst:12",
                  "warning", "\"Liesmich.txt\" goes into the Windows directory"},
        BadMedium{"byte-order mark", EditWithBom("Name=Demo", "Name=Demo"), "Setup.lst:1",
                  "warning", "the file starts with a UTF-8 byte-order mark"},
        BadMedium{"UTF-16 without a mark",
                  WriteFile("Setup.lst", std::string("[\0G\0]\0\r\0\n\0", 10)), "Setup.lst:1",
                  "error", "the file is UTF-16 text without a byte-order mark"},
        BadMedium{"UTF-16", WriteFile("Setup.lst", std::string("\xFF\xFE[\0G\0]\0\r\0\n\0", 12)),
                  "Setup.lst:1", "warning", "the file is UTF-16 text"},
        BadMedium{"UTF-8 without a mark", Edit("Name=Demo\r\nd", "Name=D\xC3\xA9mo\r\nd"),
                  "Setup.lst:1", "warning", "the file looks like UTF-8 text"},
        BadMedium{"neither section nor key", Edit("[Items]", "Items\r\n[Items]"), "Setup.lst:11",
                  "warning", "neither a [section] nor key=value"},
        BadMedium{"version with a word",
                  Edit("Name=Demo\r\nd", "Name=Demo\r\nVersion=1.0 beta\r\nd"), "Setup.lst:3",
                  "warning",
                  "[General] Version \"1.0 beta\" is not 1 to 4 numbers from 0 to 65535 "
                  "separated by dots"},
        BadMedium{"version with five numbers",
                  Edit("Name=Demo\r\nd", "Name=Demo\r\nVersion=1.2.3.4.5\r\nd"), "Setup.lst:3",
                  "warning", "[General] Version \"1.2.3.4.5\" is not 1 to 4 numbers"},
        BadMedium{"version number too large",
                  Edit("Name=Demo\r\nd", "Name=Demo\r\nVersion=2.65536\r\nd"), "Setup.lst:3",
                  "warning", "[General] Version \"2.65536\" is not 1 to 4 numbers"},
        BadMedium{"empty version", Edit("Name=Demo\r\nd", "Name=Demo\r\nVersion=\r\nd"),
                  "Setup.lst:3", "warning", "[General] Version is empty"},
        BadMedium{"empty publisher", Edit("Name=Demo\r\nd", "Name=Demo\r\nPublisher=\"\"\r\nd"),
                  "Setup.lst:3", "warning", "[General] Publisher is empty"}),
    CaseName);

TEST_F(MediumCheckTest, JsonHoldsTheSameFindings) {
  Edit("2=Liesmich.txt", "3=Liesmich.txt");
  std::string output;
  EXPECT_EQ(Check(output, true), kExitFindings);
  EXPECT_THAT(output, HasSubstr("\"errors\": 2, \"warnings\": 0"));
  EXPECT_THAT(output, HasSubstr("{\"file\": \"Setup.lst\", \"line\": 10, \"severity\": "
                                "\"error\", \"message\": \"[programfiles] 3=Liesmich.txt is "
                                "never installed"));
}

TEST_F(MediumCheckTest, JsonNamesAnEntryThatLeavesTheTargetDirectory) {
  // A name with a backslash and quotes, to check that both are escaped in the JSON message.
  Edit("2=Liesmich.txt", "2=..\\Liesmich.txt");
  std::string output;
  EXPECT_EQ(Check(output, true), kExitFindings);
  // In the JSON text a quote appears as \" and a backslash as \\, which the literal writes as \\\"
  // and \\\\.
  EXPECT_THAT(output, HasSubstr("{\"file\": \"Setup.lst\", \"line\": 10, \"severity\": "
                                "\"error\", \"message\": \"\\\"..\\\\Liesmich.txt\\\" "
                                "leaves the target directory"));
}

TEST_F(MediumCheckTest, FindingsComeSortedByLineWithASummary) {
  Edit("Folder=Demo", "Folder=Firma\\Demo");
  Remove("Vertrag.Txt");
  Write("DEMO.EX_", "no");
  std::string output;
  EXPECT_EQ(Check(output), kExitFindings);
  const std::string d = dir_.string() + "/";
  EXPECT_EQ(output, d +
                        "Vertrag.Txt: error: missing: the licence text that the wizard shows "
                        "must lie beside Setup.lst\n" +
                        d +
                        "Setup.lst:5: warning: [StartMenu] Folder \"Firma\\Demo\" holds a "
                        "backslash: it names a registry key, and a backslash makes it a key "
                        "below another one\n" +
                        d +
                        "Setup.lst:9: error: \"DEMO.EX_\" is not a compressed file (it does "
                        "not start with \"!HZL\" and its length); Setup cannot expand it\n" +
                        dir_.string() + ": 2 errors, 1 warning\n");
}

struct Usage {
  std::vector<std::string> args;
  int code;
};

TEST(SetupMediumUsage, WrongCommandLinesGiveExitCodeTwo) {
  // No arguments, an unknown command, "check" without a folder, a folder that does not exist and
  // an unknown option give kExitUsage; only --help exits with kExitOk.
  for (const Usage& u :
       {Usage{{}, kExitUsage}, Usage{{"frobnicate"}, kExitUsage}, Usage{{"check"}, kExitUsage},
        Usage{{"check", "/nonexistent/x"}, kExitUsage}, Usage{{"check", ".", "--xml"}, kExitUsage},
        Usage{{"--help"}, kExitOk}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSetupMedium(u.args, out, err), u.code) << err.str();
    // Every one of them prints the usage text, on either stream.
    EXPECT_THAT(out.str() + err.str(), HasSubstr("Usage:"));
  }
}

}  // namespace
}  // namespace setup::medium
