/*
 * Gathers the benchmark inputs from the host's own files. FilesUnder lists a folder's regular
 * files in sorted path order, and Gather reads each file whole and appends the ones a filter
 * accepts until the output reaches the wanted size, cutting the last file short. RequireSize then
 * throws when the machine ran out of files first. TextCorpus chains several roots into one output
 * in a fixed order, ExecutableCorpus takes ELF programs, and RandomCorpus makes repeatable bytes
 * from a fixed seed.
 */
#include "bench_inputs.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace setup::bench {

namespace fs = std::filesystem;

namespace {

Bytes ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Regular files under `root` (not through links), in path order.
std::vector<fs::path> FilesUnder(const fs::path& root, bool recursive) {
  std::vector<fs::path> files;
  std::error_code error;
  auto collect = [&](auto it) {
    for (const fs::directory_entry& entry : it) {
      // is_regular_file follows links, so the is_symlink test keeps links to files out; an entry
      // whose status cannot be read counts as not regular.
      if (entry.is_regular_file(error) && !entry.is_symlink(error)) files.push_back(entry.path());
    }
  };
  // A missing root gives an empty list, so the corpus moves on to its next root and only
  // RequireSize reports the shortage.
  if (!fs::is_directory(root, error)) return files;
  if (recursive) {
    collect(fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied,
                                             error));
  } else {
    collect(fs::directory_iterator(root, fs::directory_options::skip_permission_denied, error));
  }
  // Sorting makes the order independent of the directory listing, so one machine yields the same
  // bytes on every run.
  std::sort(files.begin(), files.end());
  return files;
}

// Text as people write it: no control characters but tab, line feed, form feed and carriage
// return.
bool LooksLikeText(const Bytes& data) {
  if (data.empty()) return false;
  return std::none_of(data.begin(), data.end(), [](std::uint8_t b) {
    // Bytes from 0x20 up, including 0x7F and all high bytes, pass, so UTF-8 text counts as text.
    return b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r';
  });
}

// Appends files that `accept` takes until `out` holds `size` bytes.
template <typename Accept>
void Gather(Bytes& out, std::size_t size, const std::vector<fs::path>& files, Accept accept) {
  for (const fs::path& path : files) {
    // Checked before reading, so no file is read once the output is full; later Gather calls in
    // TextCorpus then add nothing.
    if (out.size() >= size) return;
    const Bytes data = ReadWhole(path);
    if (!accept(path, data)) continue;
    // With size 100, 90 bytes held and a 30-byte file, only its first 10 bytes are appended.
    out.insert(
        out.end(), data.begin(),
        data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), size - out.size())));
  }
}

void RequireSize(const Bytes& out, std::size_t size, const char* what) {
  if (out.size() < size) {
    throw std::runtime_error(std::string("this machine has only ") + std::to_string(out.size()) +
                             " bytes of " + what);
  }
}

}  // namespace

Bytes TextCorpus(std::size_t size) {
  Bytes out;
  // The editor's documentation first: English prose, some 9 MB of it on a usual installation.
  Gather(out, size, FilesUnder("/usr/share/vim", true),
         [](const fs::path& path, const Bytes& data) {
           return path.extension() == ".txt" && LooksLikeText(data);
         });
  const auto text = [](const fs::path& path, const Bytes& data) {
    const std::string ext = path.extension().string();
    // Compressed documentation is left out by extension before its content is tested.
    return ext != ".gz" && ext != ".bz2" && ext != ".xz" && LooksLikeText(data);
  };
  for (const char* root : {"/usr/share/doc", "/usr/include"}) {
    Gather(out, size, FilesUnder(root, true), text);
  }
  RequireSize(out, size, "text");
  return out;
}

Bytes ExecutableCorpus(std::size_t size) {
  Bytes out;
  Gather(out, size, FilesUnder("/usr/bin", false), [](const fs::path&, const Bytes& data) {
    return data.size() >= 4 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' &&
           data[3] == 'F';
  });
  RequireSize(out, size, "programs");
  return out;
}

Bytes RandomCorpus(std::size_t size) {
  // Each gen() gives 32 bits, and only the low 8 are kept per byte.
  std::mt19937 gen(20261213);
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(gen());
  return out;
}

Bytes NamedCorpus(const std::string& name) {
  // 8 << 20 is 8,388,608 bytes, the same size for both names.
  constexpr std::size_t kSize = std::size_t{8} << 20;
  if (name == "text") return TextCorpus(kSize);
  if (name == "programs") return ExecutableCorpus(kSize);
  throw std::invalid_argument("the input is text or programs");
}

Bytes ReadFile(const std::string& path) { return ReadWhole(path); }

bool WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // flush returns the stream, whose state is false if opening or writing failed.
  return static_cast<bool>(out.flush());
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // Counts the CPU time of every thread in the process, not wall time.
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace setup::bench
