// winctl: a test-only driver of the program's windows from outside, as a user would work them.
//
//   winctl [--class NAME] [--bottom] [--timeout MS] COMMAND CAPTION [ARGS...]
//   winctl serve
//
//   wait CAPTION            until a visible top-level window with that caption exists
//   gone CAPTION            until no such window is visible any more
//   find CAPTION TEXT       until the window shows a control with exactly TEXT (as printed)
//   texts CAPTION           prints the window's caption and its visible controls, one a line:
//                           "class|on|text" (on/off: enabled), top to bottom, left to right
//   click CAPTION BUTTON    presses the enabled button with that caption ("&Ja" or "Ja")
//   checked CAPTION BOX on|off  until the check box with that caption is ticked (on) or not (off)
//   settext CAPTION N TEXT  puts TEXT into the window's N-th visible edit field (from 1)
//   key CAPTION KEY         types KEY into the window's focused control: "alt+w" (a letter with
//                           Alt), "w", "tab" or "enter"
//   items CAPTION           prints the lines of the window's first visible list box, one a line
//   rect CAPTION            prints the window's bounds on the screen: "left top right bottom"
//   close CAPTION           asks the window to close (its close box)
//
// Of several windows with the caption, the topmost is meant (the one that takes input, above
// its owner); --bottom means the lowest, --class narrows to one window class. Every command
// waits up to --timeout ms (default 10000) for what it needs. Texts are printed in UTF-8; a line
// break inside a text is written as \r (CR or CR LF) or \n (LF alone).
// Exit code 0 on success, 1 when the window or control was not found in time, 2 on bad usage.
//
// `serve` runs many commands in one process, for a test that works a window step by step: a
// start of a Windows program costs far more than a command (over a second under an emulator).
// It reads one command a line from stdin, UTF-8, its words (options, command, caption, ...)
// separated by tabs and taken as they are: a caption may hold blanks, quotes and backslashes,
// and an empty word is one. It answers every command with its output, each line led by "out "
// (what the command prints) or "err " (what it says on stderr), and a last line "end CODE" with
// the exit code the command would have had. The end of the input ends it.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What a command prints, kept until it has ended: printed as it is by a single command, or
// framed line by line by `serve`.
struct Output {
  std::string out;
  std::string err;
};

struct Options {
  std::wstring className;
  bool bottom = false;
  DWORD timeoutMs = 10000;
};

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return name;
}

// The text of a window of another process: WM_GETTEXT asks the window itself, so an edit field
// gives what it holds.
std::wstring TextOf(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &got);
  text.resize(std::min<std::size_t>(got, length));
  return text;
}

std::string Printable(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') {
      out += L"\\r";
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else if (text[i] == L'\n') {
      out += L"\\n";
    } else {
      out.push_back(text[i]);
    }
  }
  return Utf8(out);
}

// A caption as the user reads it: without the "&" that marks the accelerator and without
// blanks around it ("&Weiter " reads "Weiter").
std::wstring Spoken(const std::wstring& caption) {
  std::wstring out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  const auto first = out.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return out.substr(first, out.find_last_not_of(L' ') - first + 1);
}

struct Search {
  const Options* options;
  const std::wstring* caption;
  std::vector<HWND> found;  // top of the z-order first
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param) {
  auto& search = *reinterpret_cast<Search*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  if (!search.options->className.empty() && ClassOf(hwnd) != search.options->className) {
    return TRUE;
  }
  if (TextOf(hwnd) == *search.caption) search.found.push_back(hwnd);
  return TRUE;
}

HWND FindTopLevel(const Options& options, const std::wstring& caption) {
  Search search{&options, &caption, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  if (search.found.empty()) return nullptr;
  return options.bottom ? search.found.back() : search.found.front();
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

// The visible controls of `window`, top to bottom and left to right on the screen.
std::vector<HWND> VisibleChildren(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
  std::stable_sort(children.begin(), children.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    if (ra.top != rb.top) return ra.top < rb.top;
    return ra.left < rb.left;
  });
  return children;
}

bool IsButton(HWND hwnd) {
  if (ClassOf(hwnd) != L"Button") return false;
  const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
  return type != BS_GROUPBOX;
}

// Polls `find` until it gives a window or the time is up.
template <class F>
HWND Await(DWORD timeoutMs, F find) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND hwnd = find()) return hwnd;
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(50);
  }
}

int Fail(Output& output, const std::string& why) {
  output.err += "winctl: " + why + "\n";
  return 1;
}

int Run(const Options& options, const std::vector<std::wstring>& args, Output& output) {
  const std::wstring& command = args[0];
  const std::wstring& caption = args[1];
  const std::string name = "\"" + Utf8(caption) + "\"";
  if (command == L"gone") {
    const DWORD start = GetTickCount();
    while (FindTopLevel(options, caption)) {
      if (GetTickCount() - start >= options.timeoutMs)
        return Fail(output, name + " is still shown");
      Sleep(50);
    }
    return 0;
  }
  if (command == L"find" && args.size() == 3) {
    // The window is looked for anew each time: the one on top may change meanwhile (a modal
    // window appears over its owner).
    const std::string wanted = Utf8(args[2]);
    HWND shown = Await(options.timeoutMs, [&]() -> HWND {
      HWND window = FindTopLevel(options, caption);
      if (!window) return nullptr;
      for (HWND child : VisibleChildren(window)) {
        if (Printable(TextOf(child)) == wanted) return window;
      }
      return nullptr;
    });
    return shown ? 0 : Fail(output, name + " does not show \"" + wanted + "\"");
  }
  HWND window = Await(options.timeoutMs, [&] { return FindTopLevel(options, caption); });
  if (!window) return Fail(output, "no window " + name);
  if (command == L"wait") return 0;
  if (command == L"rect") {
    RECT r;
    GetWindowRect(window, &r);
    output.out += std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                  std::to_string(r.right) + " " + std::to_string(r.bottom) + "\n";
    return 0;
  }
  if (command == L"close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (command == L"texts") {
    const auto line = [&](const std::string& kind, HWND hwnd) {
      output.out +=
          kind + (IsWindowEnabled(hwnd) ? "|on|" : "|off|") + Printable(TextOf(hwnd)) + "\n";
    };
    line("window", window);
    for (HWND child : VisibleChildren(window)) line(Utf8(ClassOf(child)), child);
    return 0;
  }
  if (command == L"items") {
    // LB_GETTEXT is carried across processes for list boxes that keep their own strings.
    for (HWND child : VisibleChildren(window)) {
      if (ClassOf(child) != L"ListBox") continue;
      DWORD_PTR count = 0;
      SendMessageTimeoutW(child, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
      for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(child, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 5000, &length);
        std::wstring line(length + 1, L'\0');
        DWORD_PTR got = 0;
        SendMessageTimeoutW(child, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()),
                            SMTO_ABORTIFHUNG, 5000, &got);
        line.resize(std::min<std::size_t>(got, length));
        output.out += Printable(line) + "\n";
      }
      return 0;
    }
    return Fail(output, "no list box in " + name);
  }
  if (command == L"click" && args.size() == 3) {
    const std::wstring wanted = Spoken(args[2]);
    // The window is looked for anew each time, as for "find": the first one with the caption
    // may be gone by the time its buttons are there (a form replaced by one of the same name).
    HWND button = Await(options.timeoutMs, [&]() -> HWND {
      HWND current = FindTopLevel(options, caption);
      if (!current) return nullptr;
      for (HWND child : VisibleChildren(current)) {
        if (IsButton(child) && IsWindowEnabled(child) && Spoken(TextOf(child)) == wanted) {
          return child;
        }
      }
      return nullptr;
    });
    if (!button) return Fail(output, "no enabled button \"" + Utf8(args[2]) + "\" in " + name);
    // Posted, not sent: the click may open a modal window, and the program then answers no
    // sent message until that window closes.
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return 0;
  }
  if (command == L"checked" && args.size() == 4 && (args[3] == L"on" || args[3] == L"off")) {
    // Waited for, not read once: a click is posted, and the box shows its new state only when
    // the program has handled it.
    const std::wstring wanted = Spoken(args[2]);
    const WPARAM state = args[3] == L"on" ? BST_CHECKED : BST_UNCHECKED;
    HWND box = Await(options.timeoutMs, [&]() -> HWND {
      for (HWND child : VisibleChildren(window)) {
        if (!IsButton(child) || Spoken(TextOf(child)) != wanted) continue;
        DWORD_PTR shown = 0;
        SendMessageTimeoutW(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &shown);
        if (shown == state) return child;
      }
      return nullptr;
    });
    return box ? 0
               : Fail(output,
                      "no check box \"" + Utf8(args[2]) + "\" " + Utf8(args[3]) + " in " + name);
  }
  if (command == L"settext" && args.size() == 4) {
    const int wanted = _wtoi(args[2].c_str());
    int seen = 0;
    for (HWND child : VisibleChildren(window)) {
      if (ClassOf(child) != L"Edit" || ++seen != wanted) continue;
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[3].c_str()),
                          SMTO_ABORTIFHUNG, 5000, &ignored);
      return 0;
    }
    return Fail(output, "no edit field " + Utf8(args[2]) + " in " + name);
  }
  if (command == L"key" && args.size() == 3) {
    // Posted to the control that has the focus in the program's thread, as the keyboard would
    // deliver it; the program's message loop sees it like a key pressed by the user.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    HWND target = GetGUIThreadInfo(thread, &info) && info.hwndFocus ? info.hwndFocus : window;
    const std::wstring& key = args[2];
    if (key.size() == 5 && key.compare(0, 4, L"alt+") == 0) {
      PostMessageW(target, WM_SYSCHAR, key[4], 1 | (1 << 29));  // bit 29: Alt is down
    } else if (key.size() == 1) {
      PostMessageW(target, WM_CHAR, key[0], 1);
    } else if (key == L"tab" || key == L"enter") {
      PostMessageW(target, WM_KEYDOWN, key == L"tab" ? VK_TAB : VK_RETURN, 1);
    } else {
      return Fail(output, "unknown key " + Utf8(key));
    }
    return 0;
  }
  output.err += "winctl: unknown command or wrong arguments\n";
  return 2;
}

// Splits a command's words into the options and the rest; false when an option lacks its value.
bool Parse(const std::vector<std::wstring>& words, Options& options,
           std::vector<std::wstring>& args) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::wstring& word = words[i];
    const bool valued = word == L"--class" || word == L"--timeout";
    if (valued && i + 1 == words.size()) return false;
    if (word == L"--class") {
      options.className = words[++i];
    } else if (word == L"--bottom") {
      options.bottom = true;
    } else if (word == L"--timeout") {
      options.timeoutMs = static_cast<DWORD>(_wtoi(words[++i].c_str()));
    } else {
      args.push_back(word);
    }
  }
  return true;
}

const char kUsage[] =
    "usage: winctl [--class NAME] [--bottom] [--timeout MS] "
    "wait|gone|find|texts|items|click|checked|settext|key|rect|close CAPTION [ARGS...]\n"
    "       winctl serve\n";

int Command(const std::vector<std::wstring>& words, Output& output) {
  Options options;
  std::vector<std::wstring> args;
  if (!Parse(words, options, args) || args.size() < 2) {
    output.err += kUsage;
    return 2;
  }
  return Run(options, args, output);
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// Every line of `text` led by `tag`; a last line without its line break gets one.
void Frame(const char* tag, const std::string& text, std::string& answer) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    answer.append(tag).append(text, start, end - start).append("\n");
    start = end + 1;
  }
}

bool WriteAll(HANDLE handle, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written,
                   nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// The commands of stdin, one a line, each answered whole in one write (see the top of the file).
int Serve() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE answers = GetStdHandle(STD_OUTPUT_HANDLE);
  std::string pending;
  char buffer[4096];
  for (;;) {
    const std::size_t newline = pending.find('\n');
    if (newline == std::string::npos) {
      DWORD got = 0;
      if (!ReadFile(input, buffer, sizeof buffer, &got, nullptr) || got == 0) return 0;
      pending.append(buffer, got);
      continue;
    }
    std::string line = pending.substr(0, newline);
    pending.erase(0, newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::wstring> words;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      words.push_back(Wide(line.substr(start, tab == std::string::npos ? tab : tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    Output output;
    const int status = Command(words, output);
    std::string answer;
    Frame("out ", output.out, answer);
    Frame("err ", output.err, answer);
    answer += "end " + std::to_string(status) + "\n";
    if (!WriteAll(answers, answer)) return 1;
  }
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::vector<std::wstring> words(argv + 1, argv + argc);
  LocalFree(argv);
  if (words.size() == 1 && words[0] == L"serve") return Serve();
  Output output;
  const int status = Command(words, output);
  std::fputs(output.out.c_str(), stdout);
  std::fputs(output.err.c_str(), stderr);
  std::fflush(stdout);
  return status;
}
