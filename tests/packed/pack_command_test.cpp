// setup-medium pack: what goes into the packed program, its signature, and the mistakes that
// stop it with nothing written. The packed programs are run through setup-sim as a download.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "medium/commands.h"
#include "packed/pack_format.h"
#include "packed/pe_layout.h"
#include "pe_fixture.h"
#include "support/sim_scenario.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The list spells Liesmich.txt while the medium holds liesmich.TXT, and no list names Notizen.txt;
// the packed index shows which spelling is kept and that the stray file is left out.
constexpr const char* kSetupLst =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
    "[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n2=Liesmich.txt\r\n"
    "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\n";
const std::string kProgram = "MZ Demo-Programm " + std::string(2000, 'x');

class PackCommand : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    MakeMedium();
  }
  // The medium, written anew, and an empty download folder.
  void MakeMedium() {
    // Copied into a string so that Write can store it and InstallPacked can compare the installed
    // Uninstal.exe with it.
    const std::vector<std::uint8_t> stub = test::MakeSetupProgram();
    stub_.assign(stub.begin(), stub.end());
    Write("medium/Setup.exe", stub_);
    Write("medium/Setup.lst", kSetupLst);
    Write("medium/Vertrag.Txt", "Lizenzvertrag\r\n");
    Write("medium/liesmich.TXT", "Neu in dieser Version\r\n");
    Write("medium/DEMO.EX_", test::Compressed(kProgram));
    Write("medium/DEMOLIB.DL_", test::Compressed("MZ Demo-Bibliothek"));
    Write("medium/Notizen.txt", "not named by the lists");
    // Cleared each time, so ExpectNothingWritten sees only what the current pack left behind.
    fs::remove_all(dir_ / "download");
    fs::create_directories(dir_ / "download");
  }

  int Pack(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    args.insert(args.begin(), "pack");
    const int code = medium::RunSetupMedium(args, out, err);
    err_ = err.str();
    out_ = out.str();
    return code;
  }
  std::string Out() const { return (dir_ / kOut).string(); }

  // The names in the index of the packed program.
  std::vector<std::string> PackedNames() {
    const std::string bytes = Read(kOut);
    const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    bool magic = false;
    // The trailer is read from the last kTrailerSize bytes and gives the offset and size of the
    // index; the magic flag it sets is not checked here.
    const auto trailer = pack::DecodeTrailer(all.last(pack::kTrailerSize), magic);
    // The placeholder name makes ElementsAre fail with a readable value.
    if (!trailer) return {"<no trailer>"};
    const auto index = pack::DecodeIndex(all.subspan(trailer->indexOffset, trailer->indexSize));
    std::vector<std::string> names;
    for (const pack::Entry& e : index->entries) names.push_back(e.name);
    return names;
  }

  // An unattended installation of the packed program in a fresh machine.
  void InstallPacked() {
    fs::remove_all(dir_ / "machine");
    NewMachine();
    // The download folder becomes drive E, and the packed program runs from there with /s.
    ASSERT_EQ(Run("wait 2500\n", " --drive E=" + test::Quote(dir_ / "download") +
                                     " --program 'E:\\Demo 1.0 Setup.exe' -- /s"),
              0)
        << errors();
    EXPECT_EQ(Read("machine/drive_c/Programme/Demo/DEMO.EXE"), kProgram);
    // The Setup program itself is installed as the uninstaller, byte for byte.
    EXPECT_EQ(Read("machine/drive_c/Programme/Demo/Uninstal.exe"), stub_);
  }

  // A test certificate with its key in a PKCS#12 file, made for this run.
  bool MakeCertificate() {
    Write("pw.txt", "Geheimnis");
    const std::string d = test::Quote(dir_);
    const std::string command =
        "cd " + d + " && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem " +
        "-subj /CN=Setup-Test -days 2 >/dev/null 2>&1 && openssl pkcs12 -export -inkey key.pem " +
        "-in cert.pem -out test.pfx -passout file:pw.txt >/dev/null 2>&1";
    // The key is exported with the password from pw.txt, and success means a zero status from the
    // shell.
    return std::system(command.c_str()) == 0;
  }
  int Verify() {
    const std::string command = "osslsigncode verify -CAfile " + test::Quote(dir_ / "cert.pem") +
                                " " + test::Quote(Out()) + " >" + test::Quote(dir_ / "verify.txt") +
                                " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status; the tool's own exit code is taken from it, and -1 means
    // the tool did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0;
  }
  // Nothing of a failed pack is left: no program, no scratch file beside it.
  void ExpectNothingWritten() {
    // Any entry in the download folder fails the test, whether it is the program or a scratch
    // file.
    for (const auto& e : fs::directory_iterator(dir_ / "download")) {
      ADD_FAILURE() << "left behind: " << e.path();
    }
  }

  static constexpr const char* kOut = "download/Demo 1.0 Setup.exe";
  std::string stub_;
  std::string err_;
  std::string out_;
};

TEST_F(PackCommand, PacksWhatSetupReadsAndTheDownloadInstalls) {
  ASSERT_EQ(Pack({(dir_ / "medium").string(), Out()}), 0) << err_;
  // The five files are Setup.lst, Vertrag.Txt, Liesmich.txt and the two compressed files.
  EXPECT_THAT(out_, HasSubstr(": Setup.exe (32-bit (i386)) and 5 files, "));
  // Each file once, under the name Setup asks for; the stray file stays out.
  EXPECT_THAT(PackedNames(),
              ElementsAre("Setup.lst", "Vertrag.Txt", "Liesmich.txt", "DEMO.EX_", "DEMOLIB.DL_"));
  InstallPacked();
}

TEST_F(PackCommand, ASignedPackVerifiesCoversItsMediumAndStillInstalls) {
  if (!Have("osslsigncode") || !Have("openssl")) GTEST_SKIP() << "osslsigncode or openssl missing";
  ASSERT_TRUE(MakeCertificate());
  ASSERT_EQ(Pack({(dir_ / "medium").string(), Out(), "--sign", (dir_ / "test.pfx").string(),
                  "--password-file", (dir_ / "pw.txt").string()}),
            0)
      << err_;
  EXPECT_EQ(Verify(), 0) << Read("verify.txt");
  InstallPacked();

  // The signature covers the packed files: one changed byte in them and it no longer verifies.
  std::string bytes = Read(kOut);
  // The offset skips the Setup program and the kHeadSize-byte head, so the flipped bit lands in
  // the packed files.
  bytes[stub_.size() + pack::kHeadSize + 3] ^= 1;
  Write(kOut, bytes);
  EXPECT_NE(Verify(), 0) << Read("verify.txt");
}

TEST_F(PackCommand, StopsWithNothingWritten) {
  const std::string medium = (dir_ / "medium").string();
  const std::string pfx = (dir_ / "test.pfx").string();
  const std::string password = (dir_ / "pw.txt").string();
  // Computed once, because MakeCertificate writes the cert.pem, test.pfx and pw.txt that the
  // signing cases use.
  const bool canSign = Have("osslsigncode") && Have("openssl") && MakeCertificate();
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  // Command-line mistakes end with 2, and a bad medium or failed signing ends with 1.
  const Case cases[] = {
      {"no output named", [] {}, {medium}, 2, "expected MEDIUM_DIR and OUT.exe"},
      {"--sign without a password file", [] {}, {medium, Out(), "--sign", pfx}, 2, "together"},
      {"a listed file missing",
       [&] { fs::remove(dir_ / "medium/DEMOLIB.DL_"); },
       {medium, Out()},
       1,
       "nothing written"},
      {"no Setup.exe",
       [&] { fs::remove(dir_ / "medium/Setup.exe"); },
       {medium, Out()},
       1,
       "Setup.exe"},
      {"Setup.exe is a text",
       [&] { Write("medium/Setup.exe", "root:x:0:0:root:/root:/bin/sh\n"); },
       {medium, Out()},
       1,
       "Setup.exe: error: not a Windows program"},
      {"Setup.exe is empty",
       [&] { Write("medium/Setup.exe", ""); },
       {medium, Out()},
       1,
       "Setup.exe: error: the file is empty"},
      {"Setup.exe is another program",
       [&] {
         Write("medium/Setup.exe", test::AsText(test::MakePe({{".text", {0x90}}})));
       },
       {medium, Out()},
       1,
       "Setup.exe: error: a Windows program, but not the Setup program of this project"},
      {"Setup.exe cut short",
       [&] { Write("medium/Setup.exe", stub_.substr(0, stub_.size() - 1)); },
       {medium, Out()},
       1,
       "Setup.exe: error: a Windows program cut short"},
      {"an entry that leaves the target directory",
       [&] {
         std::string list = kSetupLst;
         // "2=Liesmich.txt" is 14 characters long, so the whole entry is replaced; a Liesmich.txt
         // really exists beside the medium, so only the path is at fault.
         list.replace(list.find("2=Liesmich.txt"), 14, "2=..\\Liesmich.txt");
         Write("medium/Setup.lst", list);
         Write("Liesmich.txt", "beside the medium");
       },
       {medium, Out()},
       1,
       "\"..\\Liesmich.txt\" leaves the target directory"},
      {"a wrong password",
       [&] { Write("pw.txt", "falsch"); },
       {medium, Out(), "--sign", pfx, "--password-file", password},
       1,
       "osslsigncode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wrong-password case needs signing, so it is skipped where the tools are missing.
    if (std::string(c.message) == "osslsigncode" && !canSign) continue;
    // Earlier cases remove or overwrite files, so each case starts from a fresh medium.
    MakeMedium();
    // The wrong-password case overwrites pw.txt, and MakeMedium does not restore it, so the right
    // password is written back before each case.
    if (canSign) Write("pw.txt", "Geheimnis");
    c.prepare();
    EXPECT_EQ(Pack(c.args), c.code);
    EXPECT_THAT(err_, HasSubstr(c.message));
    ExpectNothingWritten();
  }
}

}  // namespace
}  // namespace setup
