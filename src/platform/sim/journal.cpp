/*
 * Keeps every recorded line in memory and, when a file path is set, also appends it to that file
 * converted to UTF-8.
 */
#include "platform/sim/journal.h"

#include <fstream>

#include "sys/cp1252.h"

namespace setup::sim {

Journal::Journal(std::filesystem::path file) : file_(std::move(file)) {}

void Journal::Record(const std::string& line) {
  entries_.push_back(line);
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  out << Cp1252ToUtf8(line) << '\n';
}

}  // namespace setup::sim
