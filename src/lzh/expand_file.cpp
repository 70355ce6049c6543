#include "lzh/expand_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"
#include "sys/cp1252.h"
#include "sys/paths.h"

namespace setup {

namespace {

// Temporary files are named "hzl<hex>.tmp" beside the destination.
constexpr const char kTempPrefix[] = "hzl";

[[noreturn]] void FailCannotOpen(const std::string& destinationPath) {
  throw ELzrw1Exception("Konnte " + destinationPath + std::string(" nicht öffnen!"_cp));
}

// Reads exactly four bytes directly from the file, not through the read buffer.
std::uint32_t ReadHeaderField(File& input, const std::string& sourcePath) {
  std::uint8_t bytes[4];
  if (input.Read(bytes, sizeof bytes) != 4) {
    throw ELzrw1Exception("ERROR READING FROM " + sourcePath + " !");
  }
  return lzh::LoadLittleEndian32(bytes);
}

// The folder the destination lies in, where its temporary file is made.
std::string DestinationFolder(FileSystem& files, const std::string& destinationPath) {
  std::string folder = ExtractFilePath(destinationPath);
  if (folder.empty()) folder = ExtractFilePath(files.FullPath(destinationPath));
  return folder;
}

}  // namespace

ExpandState::ExpandState(std::string sourcePath, std::string destinationPath)
    : sourcePath_(std::move(sourcePath)),
      destinationPath_(std::move(destinationPath)),
      readBuffer_(new (std::nothrow) Buffer),
      writeBuffer_(new (std::nothrow) Buffer) {
  if (!readBuffer_ || !writeBuffer_) {
    throw ELzrw1Exception(std::string("Zu wenig Speicher für I/O Buffers !!"_cp));
  }
}

ExpandState::~ExpandState() = default;

void ExpandState::Expand(File& input, File& output) {
  input_ = &input;
  output_ = &output;
  if (ReadHeaderField(input, sourcePath_) != lzh::kHzlSignature) {
    throw ELzrw1Exception(sourcePath_ + ": Keine komprimierte Datei!");
  }
  const std::int32_t length = lzh::StoredLength(ReadHeaderField(input, sourcePath_));
  // A length that the stream cannot hold is refused before anything is decoded or written.
  const std::int64_t fileSize = input.Size();
  if (fileSize >= 0) {
    const std::int64_t streamBytes = std::max<std::int64_t>(fileSize - lzh::kHzlHeaderSize, 0);
    if (length > LzhDecoder::MostOutput(streamBytes)) {
      throw ECompressedFileDamaged(
          sourcePath_ + ": damaged compressed file: " + std::to_string(streamBytes) +
          " bytes of data cannot expand to the " + std::to_string(length) + " bytes it states");
    }
  }
  readValid_ = 0;
  readPosition_ = 0;
  writeWaiting_ = 0;
  try {
    LzhDecoder().DecodeBlocks(
        length, [this] { return NextInput(); },
        [this](const std::uint8_t* data, std::size_t size) { TakeOutput(data, size); });
  } catch (const ElzhStreamEnded&) {
    throw ECompressedFileDamaged(sourcePath_ +
                                 ": damaged compressed file: its data ends before the " +
                                 std::to_string(length) + " bytes it states");
  }
  std::uint16_t unused = 0;
  ExpandWrite(nullptr, 0, unused);
}

bool ExpandState::RefillIfExhausted() {
  if (readPosition_ < readValid_) return true;
  const std::int64_t got = input_->Read(readBuffer_->bytes, kBufferData);
  if (got < 0) throw ELzrw1Exception("Lesefehler: " + sourcePath_ + " !");
  // At the end the buffer stays exhausted, so the next call tries to read again.
  readValid_ = static_cast<std::int32_t>(got);
  readPosition_ = 0;
  return got > 0;
}

std::span<const std::uint8_t> ExpandState::NextInput() {
  if (!RefillIfExhausted()) return {};
  const std::span<const std::uint8_t> bytes(readBuffer_->bytes + readPosition_,
                                            static_cast<std::size_t>(readValid_ - readPosition_));
  readPosition_ = readValid_;
  return bytes;
}

void ExpandState::TakeOutput(const std::uint8_t* data, std::size_t size) {
  // As if every byte came through ExpandWrite on its own: the buffer goes out when it is full
  // and a further byte arrives, so the destination gets the same writes.
  while (size > 0) {
    if (writeWaiting_ == kBufferData) WriteWaiting();
    const std::size_t n = std::min(size, kBufferData - writeWaiting_);
    std::memcpy(writeBuffer_->bytes + writeWaiting_, data, n);
    writeWaiting_ += n;
    data += n;
    size -= n;
  }
}

void ExpandState::ExpandWrite(const std::uint8_t* buffer, std::uint16_t count,
                              std::uint16_t& accepted) {
  if (count == 0) {
    WriteWaiting();
    return;
  }
  TakeOutput(buffer, count);
  accepted = count;
}

void ExpandState::WriteWaiting() {
  if (writeWaiting_ > 0 && !output_->Write(writeBuffer_->bytes, writeWaiting_)) {
    throw ELzrw1Exception("ERROR WRITING TO " + destinationPath_ + " !");
  }
  writeWaiting_ = 0;
}

void ExpandFileOrThrow(FileSystem& files, const std::string& sourcePath,
                       const std::string& destinationPath) {
  ExpandState state(sourcePath, destinationPath);
  std::unique_ptr<File> input = files.OpenForRead(sourcePath);
  if (!input) throw ELzrw1Exception(sourcePath + " nicht gefunden!");

  // A file that cannot be replaced is refused before any work is done, as creating it would be.
  const std::uint32_t attributes = files.GetAttributes(destinationPath);
  if (attributes != attr::kInvalid && (attributes & (attr::kReadOnly | attr::kDirectory))) {
    FailCannotOpen(destinationPath);
  }
  const std::string temp =
      files.CreateUniqueTempFile(DestinationFolder(files, destinationPath), kTempPrefix);
  if (temp.empty()) FailCannotOpen(destinationPath);
  std::unique_ptr<File> output = files.CreateForWrite(temp);
  if (!output) {
    files.RemoveFile(temp);
    FailCannotOpen(destinationPath);
  }

  try {
    state.Expand(*input, *output);
    input->Close();
    // Data the system could not write shows up at the latest when it is forced to disk or the
    // file is closed; a file that lost it must not replace the destination.
    const bool flushed = output->Flush();
    const bool closed = output->Close();
    if (!flushed || !closed) {
      throw ELzrw1Exception("ERROR WRITING TO " + destinationPath + " !");
    }
    output.reset();
    if (!files.MoveFileTo(temp, destinationPath, true)) FailCannotOpen(destinationPath);
  } catch (...) {
    output.reset();
    input.reset();
    files.RemoveFile(temp);
    throw;
  }
}

std::int32_t ExpandFile(FileSystem& files, const std::string& sourcePath,
                        const std::string& destinationPath, std::string& damage) {
  try {
    ExpandFileOrThrow(files, sourcePath, destinationPath);
    return 1;
  } catch (const ECompressedFileDamaged& e) {
    damage = e.what();
    return -1;
  } catch (const std::exception&) {
    return -1;
  }
}

std::int32_t ExpandFile(FileSystem& files, const std::string& sourcePath,
                        const std::string& destinationPath) {
  try {
    ExpandFileOrThrow(files, sourcePath, destinationPath);
    return 1;
  } catch (const std::exception&) {
    // The caller only learns that it failed; it decides what to tell the user.
    return -1;
  }
}

}  // namespace setup
