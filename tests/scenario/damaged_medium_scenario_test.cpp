// A quiet installation from a medium whose compressed program file is damaged: cut short, or
// with a header that states more than its data holds. The file is not installed, nothing of it
// stays behind, the run ends with 1603 and says which file failed, and undoes the rest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lzh/hzl_format.h"
#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::HasSubstr;

std::uint32_t StatedLength(const std::string& file) {
  return lzh::LoadLittleEndian32(reinterpret_cast<const std::uint8_t*>(file.data()) + 4);
}

std::string Stating(std::string file, std::uint32_t length) {
  lzh::StoreLittleEndian32(reinterpret_cast<std::uint8_t*>(file.data()) + 4, length);
  return file;
}

struct Damage {
  const char* name;
  std::string (*damage)(std::string file);  // of a sound compressed file
};

class DamagedMedium : public test::DemoScenario, public ::testing::WithParamInterface<Damage> {
 protected:
  // Every file on drive C: whose name ends in ".tmp", and every expanded DEMO.EXE.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / kC)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".tmp") || name.ends_with(".TMP") || name == "DEMO.EXE") {
        found.push_back(entry.path().lexically_relative(dir_ / kC).string());
      }
    }
    return found;
  }
};

TEST_P(DamagedMedium, TheFileIsNotInstalledAndTheQuietRunEndsWith1603) {
  const Damage& damage = GetParam();
  // A program of some size, so that a partial file would show.
  std::string program = "MZ";
  for (int i = 0; program.size() < 60000; ++i) program += "Zeile " + std::to_string(i) + "\r\n";
  Write("medium/DEMO.EX_", damage.damage(test::Compressed(program)));

  RunProgram("D:\\Setup.exe", "wait 10000\n", " -- /s /QUIET /LOG=C:\\deploy.log");
  EXPECT_EQ(journal().back(), "exit 1603") << errors();
  const std::string log = Read(kC + "deploy.log");
  // The log says why: the system has no error for a damaged file.
  EXPECT_THAT(log, HasSubstr("FAILED: not installed D:\\DEMO.EX_ -> C:\\Programme\\Demo\\DEMO.EXE "
                             "(D:\\DEMO.EX_: damaged compressed file: "));
  EXPECT_THAT(log, HasSubstr("exit code 1603\r\n"));
  // The other files were installed, and went again with the failed run; of the damaged one,
  // nothing was ever there.
  EXPECT_THAT(log, HasSubstr("installed D:\\DEMO.HL_ -> C:\\Programme\\Demo\\DEMO.HLP"));
  EXPECT_THAT(log, HasSubstr("undone: removed C:\\Programme\\Demo\\DEMO.HLP"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMedium,
    ::testing::Values(
        Damage{"CutByTheLastByte", [](std::string f) { return f.substr(0, f.size() - 1); }},
        Damage{"CutInHalf", [](std::string f) { return f.substr(0, (f.size() + 8) / 2); }},
        Damage{"OnlyTheHeader", [](std::string f) { return f.substr(0, 8); }},
        Damage{"StatingAFewBytesMore",
               [](std::string f) { return Stating(f, StatedLength(f) + 3); }},
        Damage{"StatingTwoGigabytes", [](std::string f) { return Stating(f, 0x7FFFFFFF); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup
