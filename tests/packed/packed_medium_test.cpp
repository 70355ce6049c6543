// The packed medium as the program finds it in itself: a sound pack is served as the medium's
// folder, with "Setup.exe" being the Setup program alone; a pack cut short or changed is
// recognised as damaged; a program without a pack is left alone.
#include "packed/packed_medium.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "packed/crc32.h"
#include "packed/pack_writer.h"
#include "packed/packed_file_system.h"
#include "packed/pe_layout.h"
#include "pe_fixture.h"
#include "support/temp_machine.h"

namespace setup {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The Setup program: a PE file whose checksum field holds a value that signing would change.
Bytes Stub() {
  Bytes code(0x180);
  // The factor 7, kept to its low byte (i = 40 gives 280, stored as 24), makes the code bytes
  // differ from one another, so a byte out of place in the restored program shows up in a
  // comparison with stub_.
  for (std::size_t i = 0; i < code.size(); ++i) code[i] = static_cast<std::uint8_t>(i * 7);
  Bytes stub = test::MakePe({{".text", code}});
  // Sign later rewrites this field in the packed image, yet reading Setup.exe from the medium must
  // still give 0x0004A1B2, as the comparisons with stub_ require.
  pe::Put32(stub, pe::ParseLayout(stub)->checksumOffset, 0x0004A1B2);
  return stub;
}

const std::string kSetupLst = "[General]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n";
// The byte 0xC4 lies above 0x7F, so it checks that text goes through the pack byte for byte.
const std::string kLiesmich = "Neu in dieser Version: \xC4nderungen\r\n";
// At 3004 bytes this is far larger than the 100-byte buffer in Read, so reading it takes many
// calls.
const std::string kDemo = "!HZL" + std::string(3000, '\x5A');

class PackedMediumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stub_ = Stub();
    const auto source = machine_.dir() / "source";
    std::filesystem::create_directories(source);
    Save(source / "Setup.exe", stub_);
    Save(source / "Setup.lst", ToBytes(kSetupLst));
    Save(source / "Liesmich.txt", ToBytes(kLiesmich));
    Save(source / "DEMO.EX_", ToBytes(kDemo));
    // The program's path is made known to the machine first, empty; WritePack then writes the pack
    // over the host file behind it.
    machine_.PutFile("D:\\Download\\Demo-Setup.exe", "");
    // WritePack returns an empty string on success and the error text otherwise.
    const std::string error = pack::WritePack(source / "Setup.exe",
                                              {{"Setup.lst", source / "Setup.lst"},
                                               {"Liesmich.txt", source / "Liesmich.txt"},
                                               {"DEMO.EX_", source / "DEMO.EX_"}},
                                              Host());
    ASSERT_EQ(error, "");
    // Each case starts from a copy of these bytes and compares against them.
    packed_ = Load(Host());
  }

  static void Save(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::path Host() const { return machine_.HostPath(kProgram); }
  // Probe looks through the machine's real file system on every call, so it sees whatever Save
  // last wrote at Host().
  PackProbe Probe() { return ProbePackedMedium(machine_.platform().files, kProgram); }
  std::string Read(FileSystem& files, const std::string& path) {
    const std::unique_ptr<File> file = files.OpenForRead(path);
    // No file content in these tests is "<missing>", so a file that cannot be opened never passes
    // as an expected text.
    if (!file) return "<missing>";
    std::string text;
    char buffer[100];  // small, so reads cross the restored head of the Setup program
    // The loop stops as soon as Read returns zero or less.
    for (std::int64_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }
  // Appends a certificate table as a signing tool does: after the pack, named by the security
  // directory, with the checksum field changed.
  void Sign(Bytes& image) {
    const pe::Layout layout = *pe::ParseLayout(image);
    // In the PE format the security directory's first word is a file offset, not an RVA, and its
    // second word is the size of the certificate table.
    const std::uint32_t at = layout.DirectoryEntryOffset(pe::kSecurityDirectory);
    // The table starts at the current end of the image, that is, right behind the pack or behind
    // any padding a case has added.
    pe::Put32(image, at, static_cast<std::uint32_t>(image.size()));
    pe::Put32(image, at + 4, 24);
    image.insert(image.end(), 24, 0xC5);
    // The checksum is worked out only after the 24 bytes are appended, so it covers the whole
    // signed image.
    pe::Put32(image, layout.checksumOffset, pe::ComputeChecksum(image, layout.checksumOffset));
  }

  // The program is not named "Setup.exe", so the packed "Setup.exe" and the host program stay two
  // distinct paths in one folder.
  static constexpr const char* kProgram = "D:\\Download\\Demo-Setup.exe";
  test::TempMachine machine_;
  Bytes stub_;
  Bytes packed_;
};

TEST_F(PackedMediumTest, ServesTheMediumInTheProgramsFolder) {
  // Whatever else was downloaded into the folder stays behind the packed files.
  machine_.PutFile("D:\\Download\\Liesmich.txt", "planted");
  machine_.PutFile("D:\\Download\\Setup.exe", "another program");
  machine_.PutFile("D:\\Download\\Other.txt", "someone else's");
  PackProbe probe = Probe();
  ASSERT_EQ(probe.state, PackState::kPacked) << probe.problem;
  FileSystem& real = machine_.platform().files;
  PackedFileSystem files(real, std::move(*probe.medium), "D:\\Download\\");

  EXPECT_EQ(Read(files, "D:\\Download\\Setup.lst"), kSetupLst);
  // Lookup ignores case in both the folder part and the file name.
  EXPECT_EQ(Read(files, "d:\\download\\SETUP.LST"), kSetupLst);
  EXPECT_EQ(Read(files, "D:\\Download\\Liesmich.txt"), kLiesmich);
  EXPECT_EQ(Read(files, "D:\\Download\\DEMO.EX_"), kDemo);
  EXPECT_EQ(Read(files, "D:\\Download\\Setup.exe"), ToText(stub_));
  EXPECT_EQ(Read(files, "D:\\Download\\Other.txt"), "someone else's");
  // Read under its own name, the program gives the whole packed image, not just the Setup program.
  EXPECT_EQ(Read(files, kProgram), ToText(packed_));
  EXPECT_TRUE(files.FileExists("D:\\Download\\Demo.ex_"));
  // Packed entries report read-only and archive.
  EXPECT_EQ(files.GetAttributes("D:\\Download\\Setup.lst"), attr::kReadOnly | attr::kArchive);
  // A name that is neither packed nor real in the folder does not exist.
  EXPECT_FALSE(files.FileExists("D:\\Download\\Vertrag.Txt"));

  // The uninstaller is copied from "Setup.exe": the program without its medium.
  ASSERT_TRUE(real.MakeDirectory("C:\\Demo"));
  ASSERT_TRUE(files.CopyFileTo("D:\\Download\\Setup.exe", "C:\\Demo\\Uninstal.exe", false));
  EXPECT_EQ(Read(real, "C:\\Demo\\Uninstal.exe"), ToText(stub_));
  // With true as the last argument, the copy onto the Uninstal.exe just written is refused.
  EXPECT_FALSE(files.CopyFileTo("D:\\Download\\Setup.lst", "C:\\Demo\\Uninstal.exe", true));

  // Nothing of the medium can be changed, and the real files behind it stay as they are.
  EXPECT_EQ(files.CreateForWrite("D:\\Download\\Setup.lst"), nullptr);
  EXPECT_FALSE(files.RemoveFile("D:\\Download\\Liesmich.txt"));
  EXPECT_FALSE(files.MoveFileTo("D:\\Download\\DEMO.EX_", "C:\\Demo\\x", false));
  // Copying onto a packed name fails even though a real Setup.exe lies at that path.
  EXPECT_FALSE(files.CopyFileTo("C:\\Demo\\Uninstal.exe", "D:\\Download\\Setup.exe", false));
  EXPECT_EQ(Read(real, "D:\\Download\\Liesmich.txt"), "planted");
  EXPECT_EQ(Read(real, "D:\\Download\\Setup.exe"), "another program");
}

TEST_F(PackedMediumTest, TellsASoundPackADamagedOneAndNoneApart) {
  // The stub from MakePe with one section is 0x400 bytes, so packed data starts at offset 1024.
  const std::size_t stubEnd = stub_.size();
  const std::size_t end = packed_.size();
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
    PackState expected;
    // An empty problem is a substring of any report, so cases with "" accept any problem text.
    const char* problem;  // part of the German report
  };
  const Case cases[] = {
      {"as written", [](Bytes&) {}, PackState::kPacked, ""},
      {"cut in the middle of a file", [&](Bytes& b) { b.resize(stubEnd + 100); },
       PackState::kDamaged, "unvollst"},
      {"cut in the index", [&](Bytes& b) { b.resize(end - 50); }, PackState::kDamaged, "unvollst"},
      {"last byte missing", [&](Bytes& b) { b.pop_back(); }, PackState::kDamaged, "unvollst"},
      {"a byte of a packed file changed", [&](Bytes& b) { b[stubEnd + 16 + 5] ^= 1; },
       PackState::kDamaged, "Installationsdatei Setup.lst ist fehlerhaft"},
      {"a byte of the index changed", [&](Bytes& b) { b[end - 60] ^= 1; }, PackState::kDamaged,
       "Verzeichnis der Installationsdateien"},
      {"a byte of the trailer changed", [&](Bytes& b) { b[end - 20] ^= 1; }, PackState::kDamaged,
       "Verzeichnis der Installationsdateien"},
      {"a byte of the Setup program changed", [&](Bytes& b) { b[0x210] ^= 1; }, PackState::kDamaged,
       "Setup-Programm selbst"},
      {"signed", [&](Bytes& b) { Sign(b); }, PackState::kPacked, ""},
      {"signed with padding before the certificate table",
       [&](Bytes& b) {
         // Four zero bytes shift the certificate table away from the end of the pack; the probe
         // must still find the pack.
         b.insert(b.end(), 4, 0);
         Sign(b);
       },
       PackState::kPacked, ""},
      // Cut right behind the program, nothing shows that a medium ever followed.
      {"cut right behind the Setup program", [&](Bytes& b) { b.resize(stubEnd); }, PackState::kNone,
       ""},
      {"no PE file", [](Bytes& b) { b = ToBytes("MZ Setup.exe, kein Programm"); }, PackState::kNone,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh copy, so no change carries over to the next case.
    Bytes image = packed_;
    c.change(image);
    Save(Host(), image);
    PackProbe probe = Probe();
    EXPECT_EQ(probe.state, c.expected) << probe.problem;
    EXPECT_THAT(probe.problem, HasSubstr(std::string(c.problem))) << probe.problem;
    // Only a kPacked probe carries a medium, so the file system is built only then.
    if (probe.state == PackState::kPacked) {
      // Signed or not, the uninstaller gets the program exactly as it was built.
      PackedFileSystem files(machine_.platform().files, std::move(*probe.medium), "D:\\Download\\");
      EXPECT_EQ(Read(files, "D:\\Download\\Setup.exe"), ToText(stub_));
      EXPECT_EQ(Read(files, "D:\\Download\\DEMO.EX_"), kDemo);
    }
  }
}

TEST(PackWriter, RefusesWhatWouldMakeABrokenPack) {
  test::TempMachine machine;
  const auto dir = machine.dir() / "w";
  std::filesystem::create_directories(dir);
  auto save = [&](const char* name, const Bytes& bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return dir / name;
  };
  Bytes signedStub = Stub();
  // Giving the security directory a nonzero size is enough for WritePack to treat the stub as
  // signed, with its offset left at zero.
  pe::Put32(signedStub,
            pe::ParseLayout(signedStub)->DirectoryEntryOffset(pe::kSecurityDirectory) + 4, 16);
  const auto plain = save("plain.exe", Stub());
  const auto list = save("Setup.lst", ToBytes(kSetupLst));
  struct Case {
    const char* name;
    std::filesystem::path stub;
    std::vector<pack::PackFile> files;
    const char* error;
  };
  const Case cases[] = {
      {"signed Setup program", save("signed.exe", signedStub), {}, "signed"},
      {"a file twice", plain, {{"Setup.lst", list}, {"SETUP.LST", list}}, "twice"},
      {"a missing file", plain, {{"DEMO.EX_", dir / "missing"}}, "cannot read"},
      {"a missing Setup program", dir / "none.exe", {}, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(pack::WritePack(c.stub, c.files, dir / "out.exe"), HasSubstr(c.error));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.exe"));
    // A refused pack leaves neither the output file nor its .part file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.exe.part"));
  }
  ASSERT_EQ(pack::WritePack(plain, {{"Setup.lst", list}}, dir / "out.exe"), "");
  // A program that already holds a pack is refused as a stub.
  EXPECT_THAT(pack::WritePack(dir / "out.exe", {}, dir / "again.exe"), HasSubstr("already"));
  // A length that is a multiple of 8 lets a certificate table, whose entries the PE format aligns
  // to 8 bytes, follow the pack directly.
  EXPECT_EQ(std::filesystem::file_size(dir / "out.exe") % 8, 0u);
}

}  // namespace
}  // namespace setup
