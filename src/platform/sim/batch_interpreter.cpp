#include "platform/sim/batch_interpreter.h"

#include <vector>

#include "platform/sim/oem_code_page.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/wow64_view.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace {

// Splits a command's arguments at blanks; quotes group blanks into one argument and are
// removed, as the command interpreter does for file names.
std::vector<std::string> Arguments(const std::string& text) {
  std::vector<std::string> args;
  std::string current;
  bool quoted = false;
  bool any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) args.push_back(current);
      current.clear();
      any = false;
    } else {
      current.push_back(c);
      any = true;
    }
  }
  if (any) args.push_back(current);
  return args;
}

std::string ReadAll(FileSystem& files, const std::string& path) {
  std::string text;
  auto file = files.OpenForRead(path);
  if (!file) return text;
  char buffer[4096];
  for (std::int64_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// The program a command line starts, found as Windows finds it in an unquoted line with blanks:
// the shortest prefix ending at a blank that names an existing file (".exe" added to a name
// without extension), else the whole line.
std::string CommandFile(FileSystem& files, const std::string& commandLine) {
  if (!commandLine.empty() && commandLine[0] == '"') {
    const auto end = commandLine.find('"', 1);
    return commandLine.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  }
  for (std::size_t blank = commandLine.find(' '); blank != std::string::npos;
       blank = commandLine.find(' ', blank + 1)) {
    std::string candidate = commandLine.substr(0, blank);
    const auto name = candidate.find_last_of('\\');
    if (candidate.find('.', name == std::string::npos ? 0 : name) == std::string::npos) {
      candidate += ".exe";
    }
    if (files.FileExists(candidate)) return candidate;
  }
  return commandLine;
}

}  // namespace

void RunBatchFile(SimMachine& machine, const std::string& batchPath,
                  const std::string& currentDir) {
  FileSystem& files = machine.platform().files;
  Journal& journal = machine.journal();
  const std::string saved = machine.currentDir;
  machine.currentDir = currentDir;
  // The interpreter reads the whole file first; deleting it while it runs does no harm here.
  std::vector<std::string> lines;
  // The interpreter reads the file in the OEM code page, not in Windows-1252.
  const std::string text =
      OemToCp1252(ReadAll(files, batchPath), machine.description().oemCodePage);
  // A 32-bit program on 64-bit Windows starts the 32-bit interpreter, which sees the machine
  // through the same redirections as the program.
  if (machine.description().windows64) {
    journal.Record("batch run by " + CommandInterpreter32(machine.description().windowsDir));
  }
  if (text.empty() && !files.FileExists(batchPath)) {
    journal.Record("batch> cannot open " + batchPath);
  }
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);

  auto jumpTo = [&](const std::string& label, std::size_t& pc) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].empty() && lines[i][0] == ':' && SameTextNoCase(lines[i].substr(1), label)) {
        pc = i;
        return true;
      }
    }
    return false;
  };

  constexpr int kMaxSteps = 100000;
  std::size_t pc = 0;
  for (int steps = 0; pc < lines.size(); ++steps) {
    if (steps == kMaxSteps) {
      journal.Record("batch> stopped: endless loop");
      break;
    }
    const std::string& current = lines[pc++];
    if (current.empty() || current[0] == ':') continue;
    journal.Record("batch> " + current);
    std::vector<std::string> words = Arguments(current);
    if (words.empty()) continue;
    const std::string command = LowerAscii(words[0]);
    if (command == "del") {
      // Each argument is a file of its own, which is why an unquoted path with blanks names
      // several files.
      for (std::size_t i = 1; i < words.size(); ++i) files.RemoveFile(words[i]);
    } else if (command == "rmdir" && words.size() == 2) {
      files.RemoveDir(words[1]);
    } else if (command == "goto" && words.size() == 2) {
      if (!jumpTo(words[1], pc)) break;
    } else if (command == "if" && words.size() == 5 && LowerAscii(words[1]) == "exist" &&
               LowerAscii(words[3]) == "goto") {
      const bool exists = files.FileExists(words[2]) || files.DirectoryExists(words[2]);
      if (exists && !jumpTo(words[4], pc)) break;
    } else {
      journal.Record("batch> unknown command, batch stopped");
      break;
    }
  }
  machine.currentDir = saved;
}

void FinishProgram(SimMachine& machine) {
  const std::string program = machine.platform().system.ProgramPath();
  if (const auto host = machine.paths().ToHost(program)) machine.SetLocked(*host, false);
  for (const auto& start : machine.shell().hiddenStarts()) {
    RunBatchFile(machine, CommandFile(machine.platform().files, start.commandLine),
                 start.currentDir);
  }
}

}  // namespace setup::sim
