// inicheck.exe <folder>: writes an installation log into <folder> with WriteIniValue over the
// Windows backend and reads every value back through GetPrivateProfileStringA and its key list
// through GetPrivateProfileStringA with no key name; then lets WritePrivateProfileStringA write
// a file and reads it back with ReadIniValue and ReadIniSection. Prints one line per mismatch and
// "ok <n>" at the end; exit code 0 only when everything agreed. Texts are CP1252 bytes.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "platform/win32/win32_file_system.h"
#include "sys/cp1252.h"
#include "sys/paths.h"

using setup::operator""_cp;

namespace {

struct Entry {
  std::string section;
  std::string key;
  std::string value;
};

int checks = 0;
int mismatches = 0;

void Check(const std::string& what, const std::string& windows, const std::string& ours) {
  ++checks;
  if (windows == ours) return;
  ++mismatches;
  std::printf("MISMATCH %s: Windows [%s], ours [%s]\n", what.c_str(), windows.c_str(),
              ours.c_str());
}

std::string WindowsValue(const std::string& file, const std::string& section,
                         const std::string& key) {
  char buffer[1024];
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "<absent>", buffer, sizeof buffer,
                           file.c_str());
  return buffer;
}

// The key names of a section, comma-separated, as GetPrivateProfileStringA lists them.
std::string WindowsKeys(const std::string& file, const std::string& section) {
  std::vector<char> buffer(1 << 20);
  const DWORD size = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                              static_cast<DWORD>(buffer.size()), file.c_str());
  std::string keys;
  for (DWORD p = 0; p < size; p += static_cast<DWORD>(std::strlen(buffer.data() + p)) + 1) {
    keys += std::string(buffer.data() + p) + ",";
  }
  return keys;
}

std::string OurKeys(const std::vector<std::string>& list) {
  std::string keys;
  for (const std::string& entry : list) keys += entry.substr(0, entry.find('=')) + ",";
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc != 2) {
    std::printf("usage: inicheck <folder>\n");
    return 2;
  }
  setup::win32::PathNotices notices;
  setup::win32::Win32FileSystem files(notices);
  const std::string folder = setup::AddBackslash(argv[1]);

  // 1. Our writer, Windows' reader: the log as the installer writes it, with values that test
  // blanks, quotes, letters beyond ASCII, equals signs and the length limit.
  const std::string log = folder + "INSTALL1.LOG";
  std::vector<Entry> written;
  const auto write = [&](const std::string& section, const std::string& key,
                         const std::string& value) {
    setup::WriteIniValue(files, log, section, key, value);
    for (Entry& e : written) {
      if (e.section == section && e.key == key) {
        e.value = value;
        return;
      }
    }
    written.push_back({section, key, value});
  };
  try {
    for (int n = 1; n <= 300; ++n) {
      if (n == 1) write("General", "Name", "Demo");
      write("InstalledFiles", "File" + std::to_string(n),
            "c:\\programme\\demo\\datei" + std::to_string(n) + ".dat");
      write("Group", "Name", "Demo");
      write("StartMenu", "Folder", "Demo");
    }
    write("InstalledFiles", "File2", "c:\\programme\\demo\\neu.dat");
    write("BenutzerKonto", "UserName", "C:\\Dokumente und Einstellungen\\Benutzer1");
    const std::string tricky[] = {"  blanks before",
                                  "blanks after  ",
                                  "\"quoted\"",
                                  "'single'",
                                  "\"",
                                  "a=b=c",
                                  ";not a comment",
                                  "[not a section]",
                                  "Größe Äpfel Übel"_cp,
                                  "",
                                  std::string(1500, 'x')};
    int n = 0;
    for (const std::string& value : tricky) {
      // Appending instead of "W" + ...: GCC 12 warns falsely (-Wrestrict) about that form.
      std::string key = "W";
      key += std::to_string(++n);
      write("Werte", key, value);
    }
  } catch (const std::exception& error) {
    std::printf("MISMATCH writing: %s\n", error.what());
    return 1;
  }
  for (const Entry& e : written) {
    Check(e.section + "/" + e.key, WindowsValue(log, e.section, e.key),
          setup::IniValueAsRead(e.value));
  }
  Check("keys of InstalledFiles", WindowsKeys(log, "InstalledFiles"),
        OurKeys(setup::ReadIniSection(files, log, "installedfiles")));

  // 2. Windows' writer, our reader.
  const std::string theirs = folder + "WINDOWS.INI";
  const Entry plain[] = {{"General", "Name", "Demo"},
                         {"InstalledFiles", "File1", "c:\\programme\\demo\\demo.exe"},
                         {"InstalledFiles", "File2", "c:\\windows\\demolib.dll"},
                         {"Items", "DEMO.EXE", "Demo = Start"},
                         {"Werte", "Umlaut", "Größe"_cp}};
  for (const Entry& e : plain) {
    WritePrivateProfileStringA(e.section.c_str(), e.key.c_str(), e.value.c_str(), theirs.c_str());
  }
  for (const Entry& e : plain) {
    Check("read back " + e.section + "/" + e.key, e.value,
          setup::ReadIniValue(files, theirs, e.section, e.key, "<absent>"));
  }
  Check("keys of InstalledFiles written by Windows", WindowsKeys(theirs, "InstalledFiles"),
        OurKeys(setup::ReadIniSection(files, theirs, "InstalledFiles")));

  std::printf("%s %d checks, %d mismatches\n", mismatches == 0 ? "ok" : "FAILED", checks,
              mismatches);
  return mismatches == 0 ? 0 : 1;
}
