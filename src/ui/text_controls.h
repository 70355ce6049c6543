// Controls that show or take text: labels, single-line edit fields and multi-line text boxes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace setup {
class FileSystem;
}  // namespace setup

namespace setup::ui {

class Label : public Control {
 public:
  Label(Control& parent, std::string name, const std::string& caption);

  // Set while the form is built.
  bool transparent = false;  // the parent's background shows through
  bool wordWrap = false;     // the caption breaks into lines at the label's width
  TextAlign alignment = TextAlign::kLeft;
};

class Edit : public Control {
 public:
  Edit(Control& parent, std::string name, const std::string& text);

  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }

  std::function<void()> onChange;

  // Entry point for the backend: the user changed the text. Runs onChange under the default
  // error report.
  void TypeByUser(const std::string& text);
};

enum class ScrollBars { kNone, kVertical, kBoth };

class Memo : public Control {
 public:
  Memo(Control& parent, std::string name);

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines);
  // Replaces the lines with the content of the text file `path`, split at CR LF, CR or LF.
  // Throws SetupError "Kann Datei <path> nicht öffnen" when the file cannot be opened or read;
  // the lines are then as they were.
  void LoadFromFile(FileSystem& files, const std::string& path);

  // Set while the form is built.
  ScrollBars scrollBars = ScrollBars::kNone;
  bool readOnly = false;
  bool wordWrap = true;

 private:
  std::vector<std::string> lines_;
};

// The lines of a text, split at CR LF, CR or LF; a line break at the very end starts no line.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace setup::ui
