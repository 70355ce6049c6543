#include "medium/medium_build.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "app/ini_text.h"
#include "install/compressed_name.h"
#include "lzh/hzl_buffer.h"
#include "medium/host_file.h"
#include "medium/list_text.h"
#include "medium/medium_names.h"
#include "medium/setup_program_file.h"
#include "sys/cp1252.h"
#include "sys/plain_name.h"
#include "sys/setup_error.h"
#include "sys/text_case.h"

namespace setup::medium {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kList = "Setup.lst";

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::uint8_t> ReadHostFile(const fs::path& path) {
  std::unique_ptr<hzl::HostFile> file = hzl::OpenHostFile(path.string());
  if (!file) throw SetupError(path.string() + ": cannot be read");
  std::vector<std::uint8_t> bytes;
  const std::int64_t size = file->Size();
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t buffer[65536];
  for (;;) {
    const std::int64_t got = file->Read(buffer, sizeof buffer);
    if (got < 0) throw SetupError(path.string() + ": read error");
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

// Writes `bytes` to a new file beside `destination` and moves it into place once it is complete
// and on the disk, so that an interrupted build never leaves a half-written file under a name
// of the medium.
void WriteBeside(const fs::path& destination, std::span<const std::uint8_t> bytes) {
  std::string temp;
  std::unique_ptr<hzl::HostFile> file = hzl::CreateFileBeside(destination.string(), temp);
  if (!file) throw SetupError(destination.string() + ": cannot be created");
  const bool written = file->Write(bytes.data(), bytes.size()) && file->Flush();
  const bool closed = file->Close();
  if (!written || !closed || !hzl::ReplaceWith(temp, destination.string())) {
    hzl::RemoveHostFile(temp);
    throw SetupError(destination.string() + ": cannot be written");
  }
}

// The place of `name` (Windows-1252) in the output folder: an existing file of that name in any
// letter case is replaced rather than joined by a second one that Windows could not tell apart.
fs::path OutputPath(const fs::path& out, const std::string& name) {
  if (std::optional<fs::path> existing = MediumNames(out).FindFile(name)) return *existing;
  return out / Cp1252ToUtf8(name);
}

// One listed file of the source folder.
struct Job {
  fs::path from;
  std::string installed;   // Windows-1252, as the list names it
  std::string compressed;  // the compressed name, empty when no rule maps it back
  BuiltFile result;
};

void RunJob(Job& job, const fs::path& out) {
  const Clock::time_point start = Clock::now();
  const std::vector<std::uint8_t> data = ReadHostFile(job.from);
  job.result.before = data.size();
  if (!job.compressed.empty()) {
    const std::vector<std::uint8_t> packed = CompressBuffer(data);
    // A medium is checked before it ships; a file that would not expand to its original is a
    // fault of this tool, and caught here rather than on a customer's machine.
    const std::vector<std::uint8_t> back = ExpandBuffer(packed);
    if (back.size() != data.size() || !std::equal(data.begin(), data.end(), back.begin())) {
      throw SetupError(job.from.string() +
                       ": the compressed file does not expand to the "
                       "original");
    }
    if (packed.size() < data.size()) {
      WriteBeside(OutputPath(out, job.compressed), packed);
      job.result.name = Cp1252ToUtf8(job.compressed);
      job.result.after = packed.size();
      job.result.compressed = true;
      job.result.seconds = SecondsSince(start);
      return;
    }
  }
  WriteBeside(OutputPath(out, job.installed), data);
  job.result.name = Cp1252ToUtf8(job.installed);
  job.result.after = data.size();
  job.result.seconds = SecondsSince(start);
}

// Shows "compressing 3 of 7: DEMO.EXE" on a terminal, rewritten in place.
class ProgressLine {
 public:
  ProgressLine(std::FILE* terminal, std::size_t total) : out_(terminal), total_(total) {}
  ~ProgressLine() {
    if (out_ && shown_) std::fprintf(out_, "\r%*s\r", 78, "");
  }
  void Started(const std::string& name) {
    if (!out_) return;
    const std::lock_guard lock(mutex_);
    std::fprintf(out_, "\r%-78.78s",
                 ("setup-medium: compressing " + std::to_string(++started_) + " of " +
                  std::to_string(total_) + ": " + name)
                     .c_str());
    std::fflush(out_);
    shown_ = true;
  }

 private:
  std::FILE* out_;
  std::size_t total_;
  std::size_t started_ = 0;
  bool shown_ = false;
  std::mutex mutex_;
};

void RunJobs(std::vector<Job>& jobs, const BuildOptions& options) {
  // The largest files first, so that one large file does not start last and run alone.
  std::vector<Job*> order;
  for (Job& j : jobs) order.push_back(&j);
  std::stable_sort(order.begin(), order.end(), [](const Job* a, const Job* b) {
    std::error_code ea, eb;
    return fs::file_size(a->from, ea) > fs::file_size(b->from, eb);
  });
  unsigned workers = options.jobs ? options.jobs : std::thread::hardware_concurrency();
  workers = std::max(1u, std::min<unsigned>(workers, static_cast<unsigned>(order.size())));
  ProgressLine progress(options.progress, order.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto work = [&] {
    for (std::size_t i; (i = next++) < order.size();) {
      try {
        progress.Started(Cp1252ToUtf8(order[i]->installed));
        RunJob(*order[i], options.output);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next = order.size();
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

bool IsFileList(std::string_view section) {
  return SameTextNoCase(section, "programfiles") || SameTextNoCase(section, "Windows");
}

}  // namespace

std::string CompressedNameFor(const std::string& installed) {
  static const char* const kMapped[] = {".EXE", ".HLP", ".DLL", ".VBX", ".RPT", ".DOT",
                                        ".HDB", ".EPF", ".DAT", ".JPG", ".RTF", ".TXT"};
  const std::string extension = UpperAscii(FileExtension(installed));
  if (std::find(std::begin(kMapped), std::end(kMapped), extension) == std::end(kMapped)) return {};
  std::string compressed = installed;
  compressed.back() = '_';
  // The mapping has exceptions ("qzt-ww8.do_" is a .DOC): compress only what maps back.
  if (!SameTextNoCase(ExpandCompressedName(compressed), installed)) return {};
  return compressed;
}

BuildResult BuildMedium(const BuildOptions& options) {
  const Clock::time_point start = Clock::now();
  BuildResult result;
  auto error = [&](const std::string& file, int line, std::string message) {
    result.sourceFindings.push_back({file, line, Severity::kError, std::move(message)});
  };
  const MediumNames source(options.source);
  const std::optional<fs::path> listPath = source.FindFile(kList);
  if (!listPath) {
    error(kList, 0, "missing: the application folder needs the list of its files");
    return result;
  }
  const std::vector<std::uint8_t> listBytes = ReadHostFile(*listPath);
  ListText list = DecodeListText(
      std::string_view(reinterpret_cast<const char*>(listBytes.data()), listBytes.size()), kList,
      true);
  for (Finding& f : list.findings) {
    if (f.severity == Severity::kError) result.sourceFindings.push_back(std::move(f));
  }

  // The listed files, each once, and the lines that name them.
  std::vector<Job> jobs;
  std::map<std::string, std::size_t> jobOf;    // upper-case name -> index in jobs
  std::map<std::size_t, std::size_t> lineJob;  // line index -> index in jobs
  const std::vector<IniTextLine> lines = SplitIniLines(list.text);
  std::map<std::string, bool> sectionSeen;
  bool inList = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const IniLine line = ParseIniLine(lines[i].text);
    if (line.kind == IniLineKind::kSection) {
      // Only the first section of a name is read, as Setup reads it.
      inList = IsFileList(line.name) && !sectionSeen[UpperCp1252(line.name)];
      sectionSeen[UpperCp1252(line.name)] = true;
      continue;
    }
    if (!inList || line.kind != IniLineKind::kKey || line.value.empty()) continue;
    const std::string name(line.value);
    // Setup refuses to install such a name, and the build would read and write it beside the
    // folders it was given.
    if (const FileNameProblem problem = PlainFileNameProblem(name);
        problem != FileNameProblem::kNone) {
      error(kList, static_cast<int>(i) + 1,
            "\"" + Cp1252ToUtf8(name) + "\" " +
                DescribeFileNameProblem(problem, "the target directory"));
      continue;
    }
    const auto [it, fresh] = jobOf.emplace(UpperCp1252(name), jobs.size());
    if (fresh) {
      const std::optional<fs::path> from = source.FindFile(name);
      if (!from) {
        error(kList, static_cast<int>(i) + 1,
              "\"" + Cp1252ToUtf8(name) + "\" is not in the application folder");
        jobOf.erase(it);
        continue;
      }
      jobs.push_back({*from, name, CompressedNameFor(name), {}});
    }
    lineJob[i] = it->second;
  }
  // The readme and the licence lie on the medium as they are: the wizard shows them from there.
  std::vector<fs::path> plain;
  for (const char* fixed : {"Vertrag.Txt", "Liesmich.txt"}) {
    if (const std::optional<fs::path> path = source.FindFile(fixed)) {
      plain.push_back(*path);
    } else {
      error(fixed, 0, "missing in the application folder");
    }
  }
  std::error_code ec;
  if (const pe::SetupProgramCheck setup = CheckSetupProgramFile(options.setupExe); !setup.ok) {
    throw SetupError(options.setupExe.string() + ": " + setup.problem);
  }
  if (CountErrors(result.sourceFindings) > 0) return result;

  fs::create_directories(options.output, ec);
  if (!fs::is_directory(options.output, ec)) {
    throw SetupError(options.output.string() + ": cannot be made as a folder");
  }
  RunJobs(jobs, options);
  std::map<std::string, bool> written;  // upper-case names already on the medium
  for (Job& job : jobs) {
    job.result.installed =
        Cp1252ToUtf8(ExpandCompressedName(job.result.compressed ? job.compressed : job.installed));
    written[UpperCp1252(Utf8ToCp1252(job.result.name))] = true;
    result.files.push_back(job.result);
  }
  auto copyPlain = [&](const fs::path& from, const std::string& name) {
    const Clock::time_point copyStart = Clock::now();
    const std::vector<std::uint8_t> bytes = ReadHostFile(from);
    WriteBeside(OutputPath(options.output, Utf8ToCp1252(name)), bytes);
    result.files.push_back({name, "", bytes.size(), bytes.size(), false, SecondsSince(copyStart)});
  };
  for (const fs::path& path : plain) {
    const std::string name = path.filename().string();
    if (!written[UpperCp1252(Utf8ToCp1252(name))]) copyPlain(path, name);
  }
  copyPlain(options.setupExe, "Setup.exe");

  // The list last, so that a build that fails on the way leaves no list naming missing files.
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto job = lineJob.find(i);
    if (job != lineJob.end() && jobs[job->second].result.compressed) {
      const std::string_view line = lines[i].text;
      text.append(line.substr(0, line.find('=') + 1)).append(jobs[job->second].compressed);
    } else {
      text.append(lines[i].text);
    }
    text.append(lines[i].end);
  }
  WriteBeside(OutputPath(options.output, kList),
              std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  result.files.push_back({kList, "", listBytes.size(), text.size(), false, 0});
  result.seconds = SecondsSince(start);
  return result;
}

}  // namespace setup::medium
