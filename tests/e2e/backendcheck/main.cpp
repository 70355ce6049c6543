// backendcheck.exe: the Windows backend of the platform interfaces on a real Windows (Wine):
// what the core relies on and the simulated machine models, checked against the real API.
//
//   backendcheck <folder>          runs every check inside <folder> (which must exist), prints
//                                  one "MISMATCH" line per difference, the program's path and
//                                  arguments as "name=value" lines, and "ok <n> checks, 0
//                                  mismatches" at the end; exit code 0 only when all agreed.
//                                  It leaves the shortcuts Shortcut.lnk and Shortcut2.lnk in
//                                  <folder> for the test to inspect.
//   backendcheck exitnow <code>    ends through System::ExitNow with <code>.
// Texts are printed as CP1252 bytes.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "no_window_ui.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "sys/cp1252.h"

using setup::operator""_cp;

namespace {

int checks = 0;
int mismatches = 0;

void Check(const std::string& what, const std::string& expected, const std::string& actual) {
  ++checks;
  if (expected == actual) return;
  ++mismatches;
  std::printf("MISMATCH %s: expected [%s], got [%s]\n", what.c_str(), expected.c_str(),
              actual.c_str());
}

void Check(const std::string& what, bool expected, bool actual) {
  Check(what, std::string(expected ? "true" : "false"), std::string(actual ? "true" : "false"));
}

void Print(const char* name, const std::string& value) {
  std::printf("%s=%s\n", name, value.c_str());
}

std::string ReadAll(setup::FileSystem& files, const std::string& path) {
  auto file = files.OpenForRead(path);
  if (!file) return "<cannot open>";
  std::string text;
  char buffer[256];
  for (;;) {
    const auto got = file->Read(buffer, sizeof buffer);
    if (got < 0) return "<read failed>";
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

bool WriteFile(setup::FileSystem& files, const std::string& path, const std::string& text) {
  auto file = files.CreateForWrite(path);
  return file && file->Write(text.data(), text.size()) && file->Flush() && file->Close();
}

// Waits up to thirty seconds for a file that a started program writes, until it can be read
// (the writer has closed it) and holds something.
bool WaitForFile(setup::FileSystem& files, const std::string& path) {
  for (int i = 0; i < 300; ++i) {
    if (auto file = files.OpenForRead(path); file && file->Size() > 0) return true;
    Sleep(100);
  }
  return false;
}

bool Listed(setup::FileSystem& files, const std::string& pattern, const std::string& name) {
  for (const setup::DirEntry& entry : files.FindEntries(pattern)) {
    if (entry.name == name) return true;
  }
  return false;
}

// Files: names in CP1252 with letters beyond ASCII, found without regard to case (letter by
// letter: "ß" has no capital of its own); listings;
// copies, moves and attributes.
void CheckFiles(setup::FileSystem& files, const std::string& folder) {
  const std::string name = "Größe Übel €.txt"_cp;
  const std::string path = folder + name;
  Check("create, write, flush and close " + name, true, WriteFile(files, path, "Inhalt\r\n"));
  Check("file exists", true, files.FileExists(path));
  Check("found in other letter case", true,
        files.FileExists(folder + std::string("GRÖßE ÜBEL €.TXT"_cp)));
  Check("a file is no directory", false, files.DirectoryExists(path));
  Check("read back", "Inhalt\r\n", ReadAll(files, path));
  Check("size", "8", std::to_string(files.OpenForRead(path)->Size()));
  Check("listed under its CP1252 name", true, Listed(files, folder + "*.*", name));
  Check("listed by a wildcard pattern", true, Listed(files, folder + "gr*.txt", name));
  Check("nothing matches", true, files.FindEntries(folder + "*.nix").empty());

  const std::string copy = folder + "Kopie.txt";
  Check("copy", true, files.CopyFileTo(path, copy, true));
  Check("copy refused onto an existing file when asked to", false,
        files.CopyFileTo(path, copy, true));
  Check("copied content", "Inhalt\r\n", ReadAll(files, copy));
  Check("set attributes", true, files.SetAttributes(copy, setup::attr::kHidden));
  Check("hidden attribute", std::to_string(setup::attr::kHidden),
        std::to_string(files.GetAttributes(copy) & setup::attr::kHidden));
  Check("clear attributes", true, files.SetAttributes(copy, setup::attr::kNormal));
  const std::string moved = folder + "Verschoben.txt";
  Check("move", true, files.MoveFileTo(copy, moved, false));
  Check("moved away", false, files.FileExists(copy));
  Check("remove", true, files.RemoveFile(moved));
  Check("remove a missing file", false, files.RemoveFile(moved));
  Check("attributes of a missing file", std::to_string(setup::attr::kInvalid),
        std::to_string(files.GetAttributes(moved)));

  const std::string dir = folder + std::string("Unterordner Ä"_cp);
  Check("make directory", true, files.MakeDirectory(dir));
  Check("make it again", false, files.MakeDirectory(dir));
  Check("directory exists with a trailing backslash", true, files.DirectoryExists(dir + "\\"));
  Check("make a directory whose parent is missing", false,
        files.MakeDirectory(folder + "Fehlt\\Neu"));
  Check("remove directory", true, files.RemoveDir(dir));
  Check("remove it again", false, files.RemoveDir(dir));
  Check("open a missing file", true, files.OpenForRead(folder + "fehlt.txt") == nullptr);
  Check("create in a missing folder", true,
        files.CreateForWrite(folder + "Fehlt\\neu.txt") == nullptr);
  Check("remove the CP1252 file", true, files.RemoveFile(path));
}

// A name that CP1252 cannot hold is listed by its short name, through which it can be deleted;
// a path with a NUL inside never reaches Windows cut short.
void CheckUnusualNames(setup::FileSystem& files, const std::string& folder) {
  const std::wstring wideFolder(folder.begin(), folder.end());         // ASCII folder of the test
  const std::wstring polish = wideFolder + L"\x141\xF3\x64\x17A.txt";  // "Łódź.txt"
  const HANDLE handle = CreateFileW(polish.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  Check("create a file named in Polish", true, handle != INVALID_HANDLE_VALUE);
  CloseHandle(handle);
  std::string listedName;
  for (const setup::DirEntry& entry : files.FindEntries(folder + "*.txt")) {
    if (entry.name.find('?') != std::string::npos) listedName = "<with ?> " + entry.name;
    if (entry.name != "." && entry.name != ".." && listedName.empty()) listedName = entry.name;
  }
  Check("the Polish name is listed by a usable name", true,
        !listedName.empty() && listedName.find('?') == std::string::npos);
  Check("delete it through that name", true, files.RemoveFile(folder + listedName));
  Check("it is gone", true, GetFileAttributesW(polish.c_str()) == INVALID_FILE_ATTRIBUTES);

  const std::string victim = folder + "Opfer.txt";
  WriteFile(files, victim, "bleibt");
  const std::string withNul = victim + std::string(1, '\0') + "x";
  Check("remove a path with a NUL", false, files.RemoveFile(withNul));
  Check("the file before the NUL is kept", true, files.FileExists(victim));
  Check("attributes of a path with a NUL", std::to_string(setup::attr::kInvalid),
        std::to_string(files.GetAttributes(withNul)));
  Check("create a path with a NUL", true, files.CreateForWrite(withNul) == nullptr);
  Check("the file before the NUL is unchanged", "bleibt", ReadAll(files, victim));
  files.RemoveFile(victim);
}

void CheckTemporaryFiles(setup::FileSystem& files) {
  const std::string temp = files.TempDirectory();
  Check("temporary directory ends with a backslash", true, !temp.empty() && temp.back() == '\\');
  Check("temporary directory exists", true, files.DirectoryExists(temp));
  const std::string first = files.CreateUniqueTempFile(temp, "Set");
  const std::string second = files.CreateUniqueTempFile(temp, "Set");
  Check("unique temporary file created", true, !first.empty() && files.FileExists(first));
  Check("two unique names differ", true, first != second && files.FileExists(second));
  Check("named <prefix><hex>.tmp", true,
        first.size() > 4 && first.compare(first.size() - 4, 4, ".tmp") == 0 &&
            first.find("\\Set") != std::string::npos);
  files.RemoveFile(first);
  files.RemoveFile(second);
  Check("no unique file in a missing folder", "",
        files.CreateUniqueTempFile(temp + "Fehlt\\", "Set"));

  // The expectations come from the system itself, not from the backend under test (the path is
  // ASCII under Wine).
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::string windowsDir(windows, windows + wcslen(windows));
  Check("Windows directory", windowsDir, files.WindowsDirectory());
  Check("full path of a relative name", windowsDir + "\\x.txt",
        (SetCurrentDirectoryW(windows), files.FullPath("x.txt")));
  Check("change to a missing directory", false, files.SetCurrentDir(temp + "Fehlt"));
}

// The registry below HKEY_CURRENT_USER: typed values, the default value, keys with CP1252
// names, deleting a tree.
void CheckRegistry(setup::Registry& registry) {
  using setup::RegistryRoot;
  using setup::RegistryType;
  const std::string base = "Software\\SetupBackendCheck";
  const std::string keyPath = base + std::string("\\Größe\\Unten"_cp);
  Check("a missing key is not created unless asked", true,
        registry.OpenKey(RegistryRoot::kCurrentUser, keyPath, false) == nullptr);
  {
    auto key = registry.OpenKey(RegistryRoot::kCurrentUser, keyPath, true);
    Check("create a key with its parents", true, key != nullptr);
    if (!key) return;
    Check("write a string", true, key->WriteString("Name", "Größe"_cp));
    Check("write the default value", true, key->WriteString("", "Standard"));
    Check("write a number", true, key->WriteDWord("Zahl", 0xFFFFFFFEu));
    Check("refuse a string with a NUL", false,
          key->WriteString("Kaputt", std::string("vor") + '\0' + "nach"));
  }
  auto key = registry.OpenKey(RegistryRoot::kCurrentUser, keyPath, false);
  Check("open it again", true, key != nullptr);
  if (!key) return;
  auto text = key->ReadValue("NAME");
  Check("string found in other letter case", true,
        text && text->type == RegistryType::kString && text->text == std::string("Größe"_cp));
  auto standard = key->ReadValue("");
  Check("default value", "Standard", standard ? standard->text : "<none>");
  auto number = key->ReadValue("Zahl");
  Check("number", true,
        number && number->type == RegistryType::kDWord && number->dword == 0xFFFFFFFEu);
  Check("missing value", false, key->ReadValue("Fehlt").has_value());
  Check("refused value not written", false, key->ReadValue("Kaputt").has_value());

  // Values written by other programs: an expandable string is given as stored, other types as
  // such.
  HKEY raw = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\SetupBackendCheck", 0, KEY_WRITE, &raw);
  const wchar_t expand[] = L"%SystemDrive%\\Profile";
  RegSetValueExW(raw, L"Erweiterbar", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand),
                 sizeof expand);
  const BYTE binary[] = {1, 2, 3};
  RegSetValueExW(raw, L"Binaer", 0, REG_BINARY, binary, sizeof binary);
  // Stored without a closing NUL: the text is whatever is there.
  const wchar_t unterminated[] = {L'a', L'b'};
  RegSetValueExW(raw, L"Offen", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated),
                 sizeof unterminated);
  RegCloseKey(raw);
  auto parent = registry.OpenKey(RegistryRoot::kCurrentUser, base, false);
  auto expandable = parent->ReadValue("Erweiterbar");
  Check("expandable string, not expanded", true,
        expandable && expandable->type == RegistryType::kExpandString &&
            expandable->text == "%SystemDrive%\\Profile");
  auto other = parent->ReadValue("Binaer");
  Check("binary value is another type", true, other && other->type == RegistryType::kOther);
  auto open = parent->ReadValue("Offen");
  Check("string without closing NUL", "ab", open ? open->text : "<none>");
  parent.reset();
  key.reset();

  Check("a key path with a NUL deletes nothing", false,
        registry.DeleteKeyTree(RegistryRoot::kCurrentUser, base + '\0' + "x"));
  Check("delete a tree", true, registry.DeleteKeyTree(RegistryRoot::kCurrentUser, base));
  Check("the tree is gone", true,
        registry.OpenKey(RegistryRoot::kCurrentUser, base, false) == nullptr);
  Check("delete a missing tree", false, registry.DeleteKeyTree(RegistryRoot::kCurrentUser, base));
  Check("the root is never deleted", false, registry.DeleteKeyTree(RegistryRoot::kCurrentUser, ""));
}

// Shortcuts through the shell link object, with and without a component runtime the caller
// had set up already; the special folders.
void CheckShell(setup::Shell& shell, setup::FileSystem& files, const std::string& folder) {
  for (const auto special : {setup::SpecialFolder::kDesktop, setup::SpecialFolder::kPrograms,
                             setup::SpecialFolder::kStartMenu}) {
    const std::string path = shell.SpecialFolderPath(special);
    Check("special folder " + std::to_string(static_cast<int>(special)) + " exists", true,
          !path.empty() && files.DirectoryExists(path));
  }

  setup::ShortcutRequest request;
  request.target = folder + std::string("Programm Ä.exe"_cp);
  request.description = "Beschreibung mit Ümlaut"_cp;
  request.linkFile = folder + "Shortcut.lnk";
  request.workingDirectory = folder + "Arbeit";
  request.showCommand = 5;
  Check("write a shortcut", true, shell.WriteShortcut(request));
  Check("the shortcut file exists", true, files.FileExists(request.linkFile));

  setup::ShortcutRequest missing = request;
  missing.linkFile = folder + "Fehlt\\Shortcut.lnk";
  Check("a shortcut in a missing folder", false, shell.WriteShortcut(missing));
  Check("no file there", false, files.FileExists(missing.linkFile));

  // The caller's own initialisation survives: afterwards CoInitialize still reports an
  // initialised thread (S_FALSE), and the two balancing calls end it.
  const HRESULT mine = CoInitialize(nullptr);
  setup::ShortcutRequest second = request;
  second.linkFile = folder + "Shortcut2.lnk";
  second.showCommand = 7;
  Check("write a shortcut on an initialised thread", true, shell.WriteShortcut(second));
  const HRESULT again = CoInitialize(nullptr);
  Check("the thread is still initialised", true, mine == S_OK && again == S_FALSE);
  CoUninitialize();
  CoUninitialize();

  // A name longer than the 260 units of a classic path: whatever the system does with it, the
  // answer says whether the file is there.
  const std::string longFolder = folder + std::string(200, 'L');
  files.MakeDirectory(longFolder);
  setup::ShortcutRequest longName = request;
  longName.linkFile = longFolder + "\\" + std::string(100, 'N') + ".lnk";
  const bool longWritten = shell.WriteShortcut(longName);
  Check("a long shortcut name is reported as it went", longWritten,
        files.FileExists(longName.linkFile));
  files.RemoveFile(longName.linkFile);
  files.RemoveDir(longFolder);

  setup::ShortcutRequest withNul = request;
  withNul.target = request.target + '\0' + "x";
  withNul.linkFile = folder + "Kaputt.lnk";
  Check("a target with a NUL is refused", false, shell.WriteShortcut(withNul));

  // A hidden start of a command interpreter that leaves a trace.
  const std::string trace = folder + "gestartet.txt";
  Check("start hidden", true, shell.StartHidden("cmd.exe /c echo da>\"" + trace + "\""));
  Check("the started command ran", true, WaitForFile(files, trace));
  Check("start a missing program", false, shell.StartHidden(folder + "fehlt.exe"));

  // A batch file started by its name alone, as the uninstaller starts its self-deletion.
  const std::string batch = folder + std::string("Lösch mich.bat"_cp);
  const std::string batchTrace = folder + "batch.txt";
  WriteFile(files, batch, "@echo da>\"" + batchTrace + "\"\r\n");
  Check("start a batch file hidden", true, shell.StartHidden("\"" + batch + "\""));
  Check("the batch file ran", true, WaitForFile(files, batchTrace));

  // A file opened with its handler starts in the given directory: a batch file that notes
  // its current directory.
  const std::string opened = folder + "Offen.bat";
  const std::string openedTrace = folder + "Arbeit\\wo.txt";
  files.MakeDirectory(folder + "Arbeit");
  WriteFile(files, opened, "@cd>\"" + openedTrace + "\"\r\n");
  shell.OpenFile(opened, folder + "Arbeit\\");
  Check("the opened file ran", true, WaitForFile(files, openedTrace));
  Check("in the given directory", folder + "Arbeit\r\n", ReadAll(files, openedTrace));
}

// Every CP1252 byte, the five without a character of their own included, survives the way to
// UTF-16 and back; "€" is U+20AC; a character CP1252 lacks becomes '?', not a look-alike.
void CheckConversion() {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::wstring wide = setup::win32::Wide(all);
  Check("all bytes to UTF-16 and back", true, setup::win32::Narrow(wide) == all);
  Check("all bytes fit CP1252", true, setup::win32::FitsCp1252(wide));
  Check("euro sign", true, setup::win32::Wide("\x80") == L"\x20AC");
  // "Łódź": the "ó" is in CP1252, "Ł" and "ź" are not.
  Check("no look-alike letters",
        "?\xF3"
        "d?",
        setup::win32::Narrow(L"\x141\xF3\x64\x17A"));
  Check("a name with a Polish letter does not fit", false,
        setup::win32::FitsCp1252(L"\x141\xF3\x64\x17A"));
  Check("a NUL inside refuses the name", false,
        setup::win32::WideName(std::string("a\0b", 3)).has_value());
}

void CheckSystem(setup::System& system) {
  const auto version = system.VersionRecord();
  Check("version record", true, version.has_value() && version->platformId != 0);
  // Wine advances the tick count from its server, which lags on a busy machine: the check is
  // that it moves at all, forwards, within a few seconds.
  const std::uint32_t start = system.TickCount();
  std::uint32_t elapsed = 0;
  for (int i = 0; i < 500 && elapsed == 0; ++i) {
    Sleep(10);
    elapsed = system.TickCount() - start;
  }
  Check("tick count moves forwards", true, elapsed > 0 && elapsed < 60000);
  Check("user name", false, system.LoggedOnUserName().empty());
  Check("computer name", false, system.NetworkComputerName().empty());
  Check("shift not held", false, system.KeyDown(setup::Key::kShift));
  // A posted thread message is taken from the queue.
  PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0);
  system.ProcessMessages();
  MSG message;
  Check("waiting messages handled", false, PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) != 0);
  // Measured with the performance counter, which does not lag like the tick count.
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  system.WaitForMessage(100);
  QueryPerformanceCounter(&after);
  const auto waitedMs = (after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart;
  Check("waiting without messages lasts", true, waitedMs >= 90);
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  setup::e2e::NoWindowUi ui;
  setup::win32::Win32Platform machine(ui);
  setup::Platform& platform = machine.platform();
  if (argc == 3 && std::string(argv[1]) == "exitnow") {
    std::fflush(stdout);
    platform.system.ExitNow(std::atoi(argv[2]));
  }
  if (argc < 2) {
    std::printf("usage: backendcheck <folder> [arguments...] | backendcheck exitnow <code>\n");
    return 2;
  }
  Print("ProgramPath", platform.system.ProgramPath());
  for (const std::string& argument : platform.system.Arguments()) Print("Argument", argument);
  std::fflush(stdout);

  // The folder as the platform reads the command line: converted from UTF-16 to CP1252.
  std::string folder = platform.system.Arguments().front();
  if (folder.back() != '\\') folder += '\\';
  if (!platform.files.DirectoryExists(folder)) {
    std::printf("no such folder: %s\n", folder.c_str());
    return 2;
  }
  CheckFiles(platform.files, folder);
  CheckUnusualNames(platform.files, folder);
  CheckTemporaryFiles(platform.files);
  CheckRegistry(platform.registry);
  CheckShell(platform.shell, platform.files, folder);
  CheckSystem(platform.system);
  CheckConversion();
  std::printf("%s %d checks, %d mismatches\n", mismatches == 0 ? "ok" : "FAILED", checks,
              mismatches);
  return mismatches == 0 ? 0 : 1;
}
