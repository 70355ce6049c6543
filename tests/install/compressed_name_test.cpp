// The installed names of compressed files, and which files are compressed at all.
#include <gtest/gtest.h>

#include "install/compressed_name.h"

namespace setup {
namespace {

TEST(CompressedName, MapsTheExtensionByTheFirstMatchingRule) {
  struct Case {
    const char* name;
    const char* installed;
  };
  const Case cases[] = {
      {"PROG.EX_", "PROG.EXE"},
      {"prog.ex_", "prog.EXE"},
      {"HILFE.HL_", "HILFE.HLP"},
      {"DEMOLIB.DL_", "DEMOLIB.DLL"},
      {"GRID.VB_", "GRID.VBX"},
      {"LISTE.RP_", "LISTE.RPT"},
      {"qzt-ww8.do_", "qzt-ww8.DOC"},
      {"QZT-WW8.DO_", "QZT-WW8.DOC"},
      {"brief.do_", "brief.DOT"},
      {"Beispiel.hd_", "Beispiel.HDB"},
      {"X.EP_", "X.EPF"},
      {"X.DA_", "X.DAT"},
      {"X.JP_", "X.JPG"},
      {"X.RT_", "X.RTF"},
      {"readme.tx_", "readme.TXT"},
      // The extension only has to begin with the pattern.
      {"PROG.EX_1", "PROG.EXE"},
      {"PROG.EXE", "PROG.EXE"},
      // A compressed file without a rule keeps its name.
      {"DATA.AB_", "DATA.AB_"},
      {"README", "README"},
      {"", ""},
      // Paths: the extension is that of the last component.
      {"C:\\Programme\\Demo\\DEMO.EX_", "C:\\Programme\\Demo\\DEMO.EXE"},
      {"C:\\a.ex_\\README", "C:\\a.ex_\\README"},
      // The document is found anywhere in the path, and a name without extension gets one.
      {"C:\\qzt-ww8.do_\\brief", "C:\\qzt-ww8.do_\\brief.DOC"},
      {"C:\\x\\Qzt-WW8.do_x", "C:\\x\\Qzt-WW8.DOC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandCompressedName(c.name), c.installed) << c.name;
  }
}

TEST(CompressedName, AnUnderscoreAsFourthCharacterOfTheExtensionMeansCompressed) {
  struct Case {
    const char* name;
    bool compressed;
  };
  const Case cases[] = {
      {"PROG.EX_", true},  {"DATA.AB_", true},   {"PROG.EX_1", true}, {"PROG.EXE", false},
      {"PROG.EX", false},  {"README", false},    {"A.E_X", false},    {"a.b_c\\PROG", false},
      {"D:\\x.ex_", true}, {"D:PROG.EX_", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCompressedName(c.name), c.compressed) << c.name;
  }
}

}  // namespace
}  // namespace setup
