#include "app/kept_ini_file.h"

#include "app/ini_encoding.h"
#include "app/ini_file.h"
#include "sys/setup_error.h"
#include "sys/whole_file.h"

namespace setup {

namespace {

// True when `line` is one whole line, ended by CR LF, with no other line end in it.
bool IsOneLine(std::string_view line) {
  return line.size() >= 3 && line.ends_with("\r\n") &&
         line.find_first_of("\r\n") == line.size() - 2;
}

}  // namespace

KeptIniFile::KeptIniFile(std::string path, std::string growingSection)
    : path_(std::move(path)),
      growing_(std::move(growingSection)),
      growingName_(IniNameKey(growing_)) {}

void KeptIniFile::LocateGrowing() {
  range_ = FindIniSection(text_, growing_);
  // A second section of the same name would become the first one read if the first moved.
  if (range_ && FindIniSection(std::string_view(text_).substr(range_->end), growing_)) {
    range_.reset();
  }
  growingKeys_.clear();
  growingEndsInKey_ = false;
  if (!range_) return;
  for (const IniEntry& entry : IniSectionEntries(text_, growing_)) {
    growingKeys_.insert(IniNameKey(entry.key));
  }
}

void KeptIniFile::Fail() const { throw SetupError("Kann nicht nach " + path_ + " schreiben"); }

void KeptIniFile::Load(FileSystem& files) {
  encoded_ = false;
  if (std::optional<std::string> existing = ReadWholeFile(files, path_)) {
    text_ = std::move(*existing);
    // A file with a byte-order mark (UTF-8, UTF-16) is left to WriteIniValue, which keeps its
    // encoding; such a log is not one this program wrote.
    encoded_ = DecodeIniText(text_).encoding != TextEncoding::kAnsi;
  } else if (files.GetAttributes(path_) != attr::kInvalid) {
    // Something is there that cannot be read (a folder, a locked file): replacing it would lose
    // what it holds.
    Fail();
  } else {
    text_.clear();
  }
  loaded_ = true;
  set_.clear();
  LocateGrowing();
  diskSize_.reset();
  if (files.FileExists(path_) && (!range_ || range_->end == text_.size())) {
    diskSize_ = text_.size();
  }
}

std::string KeptIniFile::Layout() const {
  if (!range_ || range_->end == text_.size()) return text_;
  std::string layout;
  layout.reserve(text_.size() + 2);
  layout.append(text_, 0, range_->begin);
  layout.append(text_, range_->end);
  if (layout.back() != '\r' && layout.back() != '\n') layout.append("\r\n");
  layout.append(text_, range_->begin, range_->end - range_->begin);
  return layout;
}

void KeptIniFile::Replace(FileSystem& files, const std::string& text) {
  open_.reset();  // Windows renames nothing over a file that is open
  diskSize_.reset();
  if (!ReplaceWholeFile(files, path_, text)) Fail();
  diskSize_ = text.size();
}

bool KeptIniFile::Append(FileSystem& files, std::string_view line) {
  if (!open_) open_ = files.OpenForUpdate(path_);
  if (!open_) return false;
  // The line goes in as a comment and turns into the key with its first letter, in one byte
  // that is either written or not: until then the new key is not there, and a half-written line
  // is no key at all.
  std::string comment(line);
  comment[0] = ';';
  const auto at = static_cast<std::int64_t>(*diskSize_);
  if (open_->Seek(at) && open_->Write(comment.data(), comment.size()) && open_->Seek(at) &&
      open_->Write(line.data(), 1)) {
    return true;
  }
  open_.reset();
  return false;
}

void KeptIniFile::Write(FileSystem& files, std::string_view section, std::string_view key,
                        std::string_view value) {
  if (!CanStoreIniValue(section, key, value)) Fail();
  try {
    if (!loaded_) Load(files);
    if (encoded_) {
      WriteIniValue(files, path_, section, key, value);
      return;
    }
    const std::string sectionName = IniNameKey(section);
    std::string keyName = IniNameKey(key);
    std::string name = sectionName + '\n' + keyName;
    // A value this writer set itself is still there: no other writer changes the file.
    if (const auto it = set_.find(name); it != set_.end() && it->second == value) return;

    const bool inGrowing = range_ && sectionName == growingName_;
    IniEdit edit;
    bool changed = true;
    if (inGrowing && growingEndsInKey_ && growingKeys_.count(keyName) == 0) {
      // Where SetIniValue would put it, found without reading the section.
      const std::string line = IniKeyLine(key, value);
      text_.insert(range_->end, line);
      edit = {range_->end, 0, line.size()};
    } else {
      changed = SetIniValue(text_, section, key, value, &edit);
    }
    set_[std::move(name)] = std::string(value);
    if (!changed) return;
    if (inGrowing) growingKeys_.insert(std::move(keyName));

    // A new key at the end of the growing section, which the file holds last: one line at the
    // end of the file.
    const std::string_view added = std::string_view(text_).substr(edit.at, edit.inserted);
    if (diskSize_ && range_ && edit.removed == 0 && edit.at == range_->end && IsOneLine(added)) {
      if (Append(files, added)) {
        range_->end += edit.inserted;
        *diskSize_ += edit.inserted;
        growingEndsInKey_ = true;
        return;
      }
      diskSize_.reset();  // perhaps a part of the comment is there; the file reads right anyway
    }

    LocateGrowing();
    Replace(files, Layout());
  } catch (const SetupError&) {
    // The file reads as before this call; the next call starts again from what it holds.
    loaded_ = false;
    open_.reset();
    throw;
  }
}

void KeptIniFile::Finish(FileSystem& files) {
  if (!loaded_) return;
  open_.reset();
  const bool inOrder = encoded_ || (diskSize_ && (!range_ || range_->end == text_.size()));
  loaded_ = false;
  if (!inOrder) {
    if (!ReplaceWholeFile(files, path_, text_)) Fail();
  }
}

}  // namespace setup
