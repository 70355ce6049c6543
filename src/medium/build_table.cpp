/*
 * Prints the table that ends a build. It collects every cell as a string first: a header row, one
 * row per file and a totals row. It then sizes each column to its widest cell, counted in
 * characters. Finally it writes the rows with two blanks between columns, a dashed rule above the
 * totals and the four numeric columns right-aligned.
 */
#include "medium/build_table.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace setup::medium {

namespace {

// Gives the output size as a percentage of the input, for example 1000 → 250 gives "25.0%". An
// input of zero gives "-" instead of dividing by zero.
std::string Ratio(std::uint64_t before, std::uint64_t after) {
  if (before == 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%",
                100.0 * static_cast<double>(after) / static_cast<double>(before));
  return text;
}

std::string Seconds(double s) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

// Column widths count characters, not bytes: names may hold umlauts.
std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "ü", two bytes, counts as
    // one character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void Cell(std::ostream& out, const std::string& text, std::size_t width, bool right) {
  // Text wider than the column gets no padding and simply overflows.
  const std::size_t pad = width > Width(text) ? width - Width(text) : 0;
  if (right) out << std::string(pad, ' ');
  out << text;
  if (!right) out << std::string(pad, ' ');
}

}  // namespace

void WriteBuildTable(std::ostream& out, const BuildResult& result) {
  struct Row {
    std::string cells[6];
  };
  std::vector<Row> rows;
  rows.push_back({{"File", "Installed as", "Before", "After", "Ratio", "Time"}});
  std::uint64_t before = 0, after = 0;
  for (const BuiltFile& f : result.files) {
    // An empty installed name shows "-", and an uncompressed file shows "stored" in place of a
    // ratio.
    rows.push_back({{f.name, f.installed.empty() ? "-" : f.installed, std::to_string(f.before),
                     std::to_string(f.after), f.compressed ? Ratio(f.before, f.after) : "stored",
                     Seconds(f.seconds)}});
    before += f.before;
    after += f.after;
  }
  // The totals row sums every file's sizes, so its ratio covers stored files too.
  rows.push_back({{std::to_string(result.files.size()) + " files", "", std::to_string(before),
                   std::to_string(after), Ratio(before, after), Seconds(result.seconds)}});
  std::size_t widths[6] = {};
  for (const Row& r : rows) {
    for (int c = 0; c < 6; ++c) widths[c] = std::max(widths[c], Width(r.cells[c]));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i + 1 == rows.size()) {
      // The 10 is the five two-blank gaps between the six columns.
      std::size_t total = 10;
      for (std::size_t w : widths) total += w;
      out << std::string(total, '-') << '\n';
    }
    for (int c = 0; c < 6; ++c) {
      if (c > 0) out << "  ";
      // Columns 2 to 5 (Before, After, Ratio, Time) are right-aligned.
      Cell(out, rows[i].cells[c], widths[c], c >= 2);
    }
    out << '\n';
  }
}

}  // namespace setup::medium
