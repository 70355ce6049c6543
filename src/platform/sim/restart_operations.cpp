/*
 * Keeps a machine's restart operations as tab-separated UTF-8 lines in atrestart.txt, converting
 * both paths to CP1252 when reading and back to UTF-8 when writing. Adding rewrites the whole
 * file, earlier lines first, through ReplaceHostFile.
 */
#include "platform/sim/restart_operations.h"

#include <fstream>

#include "platform/sim/replace_host_file.h"
#include "sys/cp1252.h"

namespace setup::sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRestartFile = "atrestart.txt";

}  // namespace

std::vector<RestartOperation> LoadRestartOperations(const fs::path& machineDir) {
  std::vector<RestartOperation> operations;
  // A missing file leaves the stream unopened, so the loop below reads nothing and no operations
  // are returned.
  std::ifstream in(machineDir / kRestartFile, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    // Lines without a tab are skipped; a line ending in a tab is kept as a removal with an empty
    // `to`.
    if (line.empty() || tab == std::string::npos) continue;
    operations.push_back({Utf8ToCp1252(line.substr(0, tab)), Utf8ToCp1252(line.substr(tab + 1))});
  }
  return operations;
}

void AddRestartOperation(const fs::path& machineDir, const RestartOperation& operation) {
  std::string text;
  for (const RestartOperation& earlier : LoadRestartOperations(machineDir)) {
    text += Cp1252ToUtf8(earlier.from) + '\t' + Cp1252ToUtf8(earlier.to) + '\n';
  }
  text += Cp1252ToUtf8(operation.from) + '\t' + Cp1252ToUtf8(operation.to) + '\n';
  ReplaceHostFile(machineDir / kRestartFile, text);
}

void ClearRestartOperations(const fs::path& machineDir) {
  std::error_code ec;
  fs::remove(machineDir / kRestartFile, ec);
}

}  // namespace setup::sim
