/*
 * Checks the Windows-1252 helpers: the compile-time _cp literal, conversion to and from UTF-8, and
 * the ASCII and code-page case functions.
 */
#include <gtest/gtest.h>

#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup {
namespace {

// The literal is written as UTF-8 source text; _cp yields one byte per letter, compared here
// against the expected bytes.
TEST(Cp1252Literal, ConvertsGermanLettersAtCompileTime) {
  constexpr auto text = "Bestätigen Löschen ß €"_cp;
  EXPECT_EQ(std::string(text), "Best\xE4tigen L\xF6schen \xDF \x80");
}

// Bytes 1 to 255 sent to UTF-8 and back must return the same string. Equal size is asserted first,
// so a dropped or added byte fails before the content comparison.
TEST(Cp1252Conversion, RoundTripsEveryAssignedByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1252ToUtf8(all);
  const std::string back = Utf8ToCp1252(utf8);
  ASSERT_EQ(back.size(), all.size());
  EXPECT_EQ(back, all);
}

// A character with no code-page byte, and a lone invalid lead byte, each become a single '?'.
TEST(Cp1252Conversion, UnrepresentableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\xE2\x82\xAC"
                         "b\xE4\xB8\xAD"),
            "a\x80"
            "b?");
  EXPECT_EQ(Utf8ToCp1252("\xFF"), "?");
}

// A damaged sequence is one "?" and takes no byte of the characters after it, at the end of the
// text as anywhere else.
TEST(Cp1252Conversion, ASequenceCutShortEndsWhereItStops) {
  // A lead byte cut short of its continuation bytes yields one '?', and the bytes after it are
  // converted on their own.
  EXPECT_EQ(Utf8ToCp1252("x\xF0"
                         "ab"),
            "x?ab");
  EXPECT_EQ(Utf8ToCp1252("x\xE4\x80"), "x?");
  EXPECT_EQ(Utf8ToCp1252("x\xE4\x80"
                         "y"),
            "x?y");
}

// UpperAscii and LowerAscii change only A-Z and a-z. LowerCp1252 also lowers letters above 127, as
// the last line shows.
TEST(TextCase, AsciiHelpersLeaveAccentedLettersAlone) {
  EXPECT_EQ(UpperAscii("setup.exe \xE4"), "SETUP.EXE \xE4");
  EXPECT_EQ(LowerAscii("C:\\PROGRAMME\\\xC4"), "c:\\programme\\\xC4");
  EXPECT_EQ(LowerCp1252("BEISPIEL.\xC4\x8A"), "beispiel.\xE4\x9A");
}

// Case is folded for letters above 127 too, and strings of different length never match.
TEST(TextCase, ComparisonIgnoresCaseOfAllLetters) {
  EXPECT_TRUE(SameTextNoCase("Install1.LOG", "install1.log"));
  EXPECT_TRUE(
      SameTextNoCase("Gr\xFC\xDF"
                     "e",
                     "GR\xDC\xDF"
                     "E"));
  EXPECT_FALSE(SameTextNoCase("a", "ab"));
  EXPECT_FALSE(SameTextNoCase("\xF7", "\xD7"));  // division and multiplication sign
}

}  // namespace
}  // namespace setup
