/*
 * Labels and edit fields keep their text in the control's caption, while a memo keeps its own list
 * of lines, which LoadFromFile fills through SplitLines.
 */
#include "ui/text_controls.h"

#include <optional>

#include "sys/cp1252.h"
#include "sys/setup_error.h"
#include "sys/whole_file.h"
#include "ui/application.h"
#include "ui/form.h"

namespace setup::ui {

Label::Label(Control& parent, std::string name, const std::string& caption)
    : Control(&parent, ControlKind::kLabel, std::move(name)) {
  SetCaption(caption);
}

Edit::Edit(Control& parent, std::string name, const std::string& text)
    : Control(&parent, ControlKind::kEdit, std::move(name)) {
  SetCaption(text);
}

void Edit::TypeByUser(const std::string& text) {
  SetText(text);
  // Only text typed by the user reaches onChange, through the application's dispatch; SetText
  // called by the program does not run it.
  if (onChange) form().app().Dispatch(onChange);
}

Memo::Memo(Control& parent, std::string name)
    : Control(&parent, ControlKind::kMemo, std::move(name)) {}

void Memo::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  Changed(Change::kValue);
}

void Memo::LoadFromFile(FileSystem& files, const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(files, path);
  // Throwing before SetLines leaves the previous lines as they were.
  if (!text) throw SetupError("Kann Datei " + path + std::string(" nicht öffnen"_cp));
  SetLines(SplitLines(*text));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // A CR directly followed by LF counts as one break, so "a\r\nb\n" gives "a" and "b", while
    // "a\n\nb" gives "a", an empty line and "b".
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Only text after the last break makes a final line; an empty text gives no lines at all.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace setup::ui
