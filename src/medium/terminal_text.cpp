/*
 * Converts the format's CP1252 messages for the terminal. ForTerminal cuts a message at the two
 * path marks, passes each piece through Convert and puts the paths back untouched. TerminalCodeset
 * reads the codeset from the environment's locale for the caller to pass in. Convert hands UTF-8
 * to Cp1252ToUtf8 and any other codeset to iconv with transliteration, and falls back to ASCII
 * with '?'.
 */
#include "medium/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <vector>

#include "sys/cp1252.h"

namespace setup::hzl {

namespace {

// Only these two spellings count as UTF-8; any other name for it goes through iconv.
bool IsUtf8(const std::string& codeset) { return codeset == "UTF-8" || codeset == "utf8"; }

// One piece of CP1252 text in `codeset`.
std::string Convert(std::string_view cp1252, const std::string& codeset) {
  if (IsUtf8(codeset)) return Cp1252ToUtf8(cp1252);
  std::string plain;  // ASCII with '?' for the rest: the answer when the system cannot convert
  // Built before iconv_open so that every failure below can return it; a byte such as 0xD6 becomes
  // '?'.
  for (const char c : cp1252) plain.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
  const iconv_t cd = ::iconv_open((codeset + "//TRANSLIT").c_str(), "WINDOWS-1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return plain;
  std::string in(cp1252);
  // Room for four output bytes per input byte plus a margin; if iconv still runs out of room it
  // fails, and the plain fallback is returned.
  std::vector<char> out(4 * in.size() + 16);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  // (size_t)-1 covers both an unconvertible byte and a full buffer; any partial output is then
  // dropped.
  if (result == static_cast<std::size_t>(-1)) return plain;
  return std::string(out.data(), outPtr);
}

}  // namespace

std::string ForTerminal(std::string_view message, const std::string& codeset,
                        const std::string& input, const std::string& output) {
  std::string result;
  std::size_t start = 0;
  // The loop runs up to i == size so that the text after the last mark is converted too; e.g.
  // "A\x01B" converts "A", appends `input`, then converts "B" at i == 3.
  for (std::size_t i = 0; i <= message.size(); ++i) {
    if (i < message.size() && message[i] != kInputMark && message[i] != kOutputMark) continue;
    result += Convert(message.substr(start, i - start), codeset);
    if (i < message.size()) result += message[i] == kInputMark ? input : output;
    start = i + 1;
  }
  return result;
}

std::string TerminalCodeset() {
  // Sets LC_CTYPE from the environment for the whole process, so that nl_langinfo reports the
  // user's codeset rather than that of the C locale.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = ::nl_langinfo(CODESET);
  // A null result falls back to the name of plain ASCII.
  return codeset ? codeset : "ANSI_X3.4-1968";
}

}  // namespace setup::hzl
