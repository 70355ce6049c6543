// Names that Windows-1252 cannot write on the simulated machine ("C:\Users\Çağrı"), and their
// short 8.3 names.
//
// The host folder bears the long name in UTF-8. The program's texts are Windows-1252, so it
// reaches such an entry only by its short name, as the Windows backend gives it: a path the
// machine hands over (the program's path, the temporary directory, a shell folder) carries the
// short name in place of the long one, a folder listing shows it, and a lookup by it finds the
// entry. An entry without a short name (8.3 names turned off when it was made) cannot be reached
// by the program at all; a path through it is not handed over.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace setup::sim {

// True when the UTF-8 text `utf8` survives the way to Windows-1252 and back.
bool FitsCp1252(std::string_view utf8);

// A short name for the long name `utf8`, made as Windows makes the first one: the letters and
// digits in upper case, accented letters without their accent, other characters as '_', at most
// six of them, then "~1".
std::string MakeShortName(std::string_view utf8);

class ShortNames {
 public:
  // `table`: the Windows path (UTF-8) of each entry whose name CP1252 cannot write, with its
  // short name (CP1252); an entry that is not listed has no short name.
  explicit ShortNames(const std::map<std::string, std::string>& table);

  // `path` (UTF-8, as the machine holds it) in the form the program gets it: each name CP1252
  // cannot write replaced by its short name; nothing when such a name has none.
  std::optional<std::string> HandOver(std::string_view path) const;
  // The long name (UTF-8) of the entry of `folder` (a normalised path as the program names it)
  // whose short name is `shortName`, without regard to case; empty when there is none.
  std::string LongName(std::string_view folder, std::string_view shortName) const;
  // The short name of the entry `longName` (UTF-8) of `folder`; empty when it has none.
  std::string ShortName(std::string_view folder, std::string_view longName) const;

 private:
  std::map<std::string, std::string> byLongPath_;   // upper-case long path -> short name
  std::map<std::string, std::string> longByShort_;  // folder key + short name -> long name
  std::map<std::string, std::string> shortByLong_;  // folder key + long name -> short name
};

}  // namespace setup::sim
