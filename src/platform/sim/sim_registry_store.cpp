/*
 * Holds the simulated machine's registry in memory as a map from an upper-cased full key path to
 * the key, loaded from a .reg-like text file and written back to it. Every caller path is first
 * made full by FullPath (root name in front, outer backslashes trimmed), then looked up by its
 * Canonical form. Key paths therefore match regardless of case, while each key keeps the spelling
 * it was first given; value names match through SameTextNoCase. The constructor parses the file
 * once, and changes stay in memory until Save writes ToText out through ReplaceHostFile. The two
 * roots are never stored as map entries.
 */
#include "platform/sim/sim_registry_store.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/sim/replace_host_file.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace fs = std::filesystem;

// A missing or unreadable file leaves the registry empty; only a file that opens but does not
// parse throws, through Parse.
RegistryStore::RegistryStore(fs::path file) : file_(std::move(file)) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  Parse(text.str());
}

// Example: kLocalMachine with "\SOFTWARE\X\" gives "HKEY_LOCAL_MACHINE\SOFTWARE\X", and an empty
// path or one of only backslashes gives the bare root name. Every root other than kLocalMachine is
// named HKEY_CURRENT_USER. Doubled backslashes inside the path are kept.
std::string RegistryStore::FullPath(RegistryRoot root, const std::string& path) {
  std::string p = path;
  while (!p.empty() && p.front() == '\\') p.erase(p.begin());
  while (!p.empty() && p.back() == '\\') p.pop_back();
  const char* rootName =
      root == RegistryRoot::kLocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
  return p.empty() ? rootName : std::string(rootName) + "\\" + p;
}

// Upper-cases byte by byte in CP1252, so "Software" and "SOFTWARE" find the same map entry; the
// result serves only as the lookup key, and Key::path keeps the spelling.
std::string RegistryStore::Canonical(const std::string& fullPath) {
  std::string c;
  c.reserve(fullPath.size());
  for (char ch : fullPath) c.push_back(UpperCp1252(ch));
  return c;
}

// An empty path makes the full path a bare root name, so the check is true.
bool RegistryStore::KeyExists(RegistryRoot root, const std::string& path) const {
  const std::string full = FullPath(root, path);
  // The roots always exist.
  return full.find('\\') == std::string::npos || keys_.count(Canonical(full)) > 0;
}

void RegistryStore::CreateKey(RegistryRoot root, const std::string& path) {
  const std::string full = FullPath(root, path);
  for (std::size_t pos = full.find('\\'); pos != std::string::npos;
       pos = full.find('\\', pos + 1)) {
    const std::string parent = full.substr(0, pos);
    if (parent.find('\\') != std::string::npos)
      keys_.try_emplace(Canonical(parent), Key{parent, {}});
  }
  if (full.find('\\') != std::string::npos) keys_.try_emplace(Canonical(full), Key{full, {}});
}

std::optional<RegistryValue> RegistryStore::GetValue(RegistryRoot root, const std::string& path,
                                                     const std::string& name) const {
  // The first value whose name matches without regard to case wins.
  const auto it = keys_.find(Canonical(FullPath(root, path)));
  if (it == keys_.end()) return std::nullopt;
  for (const auto& [valueName, value] : it->second.values) {
    if (SameTextNoCase(valueName, name)) return value;
  }
  return std::nullopt;
}

bool RegistryStore::SetValue(RegistryRoot root, const std::string& path, const std::string& name,
                             const RegistryValue& value) {
  // A missing key is not created here; callers must call CreateKey first.
  const auto it = keys_.find(Canonical(FullPath(root, path)));
  if (it == keys_.end()) return false;
  // Replacing in place keeps the value's position and the name's first spelling. A new value is
  // appended, so ToText writes values in the order they were set.
  for (auto& [valueName, stored] : it->second.values) {
    if (SameTextNoCase(valueName, name)) {
      stored = value;
      return true;
    }
  }
  it->second.values.emplace_back(name, value);
  return true;
}

bool RegistryStore::DeleteValue(RegistryRoot root, const std::string& path,
                                const std::string& name) {
  const auto it = keys_.find(Canonical(FullPath(root, path)));
  if (it == keys_.end()) return false;
  auto& values = it->second.values;
  for (auto v = values.begin(); v != values.end(); ++v) {
    if (SameTextNoCase(v->first, name)) {
      values.erase(v);
      return true;
    }
  }
  return false;
}

bool RegistryStore::DeleteTree(RegistryRoot root, const std::string& path) {
  const std::string canonical = Canonical(FullPath(root, path));
  // A bare root name is refused even though KeyExists reports it as present.
  if (canonical.find('\\') == std::string::npos) return false;  // a root cannot go
  const auto it = keys_.find(canonical);
  if (it == keys_.end()) return false;
  // The trailing backslash keeps a sibling such as "X2" out of the subtree of "X".
  const std::string below = canonical + "\\";
  // The map is ordered by canonical string, so every key starting with "X\" lies in one contiguous
  // run beginning at lower_bound; the loop finds where that run ends.
  auto end = keys_.lower_bound(below);
  while (end != keys_.end() && end->first.compare(0, below.size(), below) == 0) ++end;
  keys_.erase(keys_.lower_bound(below), end);
  keys_.erase(canonical);
  return true;
}

namespace {

// Converts to UTF-8 first and then escapes only backslash and quote. Example: a"b\c is written as
// "a\"b\\c".
std::string Quote(const std::string& cp1252) {
  std::string out = "\"";
  for (char c : Cp1252ToUtf8(cp1252)) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// Reads a quoted text starting at line[pos] == '"'; advances pos past the closing quote.
std::string Unquote(const std::string& line, std::size_t& pos) {
  std::string utf8;
  ++pos;
  while (pos < line.size() && line[pos] != '"') {
    if (line[pos] == '\\' && pos + 1 < line.size() &&
        (line[pos + 1] == '\\' || line[pos + 1] == '"')) {
      ++pos;
    }
    utf8.push_back(line[pos++]);
  }
  // A line that ends before the closing quote throws; Parse adds the file name and line number to
  // the message.
  if (pos >= line.size()) throw std::runtime_error("unterminated text");
  ++pos;
  return Utf8ToCp1252(utf8);
}

}  // namespace

// Keys are written in map order, which is sorted by canonical path and not by creation. Values are
// written in their stored order.
std::string RegistryStore::ToText() const {
  std::string out = "; Registry of a simulated machine (UTF-8).\n";
  for (const auto& [canonical, key] : keys_) {
    out += "\n[" + Cp1252ToUtf8(key.path) + "]\n";
    for (const auto& [name, value] : key.values) {
      out += Quote(name) + "=";
      switch (value.type) {
        case RegistryType::kString:
          out += Quote(value.text);
          break;
        case RegistryType::kExpandString:
          out += "expand:" + Quote(value.text);
          break;
        case RegistryType::kDWord: {
          char hex[16];
          // Eight lower-case hex digits, e.g. 10 becomes dword:0000000a.
          std::snprintf(hex, sizeof hex, "dword:%08x", value.dword);
          out += hex;
          break;
        }
        case RegistryType::kOther: {
          out += "hex:";
          // Each byte is written as two hex digits, separated by commas. Empty text gives a bare
          // "hex:", which Parse reads back as empty.
          for (std::size_t i = 0; i < value.text.size(); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(value.text[i]));
            out += (i ? "," : "") + std::string(hex);
          }
          break;
        }
      }
      out += "\n";
    }
  }
  return out;
}

void RegistryStore::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // current stays valid while more keys are added, because std::map never moves its nodes on
  // insertion.
  Key* current = nullptr;
  while (std::getline(in, line)) {
    ++lineNo;
    // Strips the CR of CRLF line ends so such files parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    try {
      if (line[0] == '[') {
        if (line.back() != ']') throw std::runtime_error("unterminated key");
        const std::string full = Utf8ToCp1252(line.substr(1, line.size() - 2));
        // A key header seen twice merges into the first key; its first spelling is kept and later
        // values are appended. Repeated value names are all kept, and lookups find the first.
        auto [it, added] = keys_.try_emplace(Canonical(full), Key{full, {}});
        current = &it->second;
        continue;
      }
      if (!current) throw std::runtime_error("value outside a key");
      std::size_t pos = 0;
      if (line[0] != '"') throw std::runtime_error("value name must be quoted");
      const std::string name = Unquote(line, pos);
      if (pos >= line.size() || line[pos] != '=') throw std::runtime_error("expected =");
      ++pos;
      // The type is chosen by what follows '=': a quote, or the prefix "expand:", "dword:" or
      // "hex:".
      const std::string rest = line.substr(pos);
      RegistryValue value;
      if (!rest.empty() && rest[0] == '"') {
        value.type = RegistryType::kString;
        value.text = Unquote(line, pos);
      } else if (rest.rfind("expand:", 0) == 0) {
        // Moves pos past "expand:" to the opening quote.
        pos += 7;
        value.type = RegistryType::kExpandString;
        value.text = Unquote(line, pos);
      } else if (rest.rfind("dword:", 0) == 0) {
        value.type = RegistryType::kDWord;
        // Read as base 16. Text that is not a number makes stoul throw, and that surfaces as "bad
        // number".
        value.dword = static_cast<std::uint32_t>(std::stoul(rest.substr(6), nullptr, 16));
      } else if (rest.rfind("hex:", 0) == 0) {
        value.type = RegistryType::kOther;
        std::istringstream bytes(rest.substr(4));
        std::string byte;
        // Empty pieces between commas are skipped, so a bare "hex:" gives an empty value.
        while (std::getline(bytes, byte, ',')) {
          if (!byte.empty()) value.text.push_back(static_cast<char>(std::stoul(byte, nullptr, 16)));
        }
      } else {
        throw std::runtime_error("unknown value type");
      }
      current->values.emplace_back(name, value);
    } catch (const std::logic_error&) {
      throw std::runtime_error(file_.string() + ":" + std::to_string(lineNo) + ": bad number");
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(file_.string() + ":" + std::to_string(lineNo) + ": " + e.what());
    }
  }
}

// Rewrites the whole file from the in-memory map.
void RegistryStore::Save() const { ReplaceHostFile(file_, ToText()); }

}  // namespace setup::sim
