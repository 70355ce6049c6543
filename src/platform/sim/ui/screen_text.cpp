/*
 * Renders forms, message boxes and the folder browser as lines of text for the simulated screen.
 * Describe walks the control tree depth-first. Each shown control adds its own lines, while button
 * captions are collected separately and joined into one line at the end. A control that is not
 * showing is skipped together with everything below it. Owner-drawn combo entries are drawn onto a
 * TextCanvas, so the screen shows the text the entry writes.
 */
#include "platform/sim/ui/screen_text.h"

#include "platform/sim/ui/message_box_buttons.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/lists.h"
#include "ui/text_controls.h"

namespace setup::sim {

namespace {

// A memo shows at most this many lines; the rest is counted.
constexpr std::size_t kMemoLines = 12;

// Collects what an owner-drawn entry writes, so the screen shows the entry as drawn.
class TextCanvas final : public ui::Canvas {
 public:
  // Only written text is kept; fills and pictures are dropped, and TextOut pieces are joined
  // without separators.
  void FillRect(const ui::Rect&) override {}
  void TextOut(int, int, const std::string& text) override { text_ += text; }
  void StretchDraw(const ui::Rect&, const ui::Bitmap&) override {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A caption whose accelerator is W shows as "[W] " followed by the stripped caption, and a
// disabled control's text is wrapped in parentheses.
std::string ButtonText(const std::string& caption, bool enabled) {
  const char key = ui::AcceleratorOf(caption);
  std::string text = key ? std::string("[") + key + "] " : std::string();
  text += ui::StripAccelerator(caption);
  return enabled ? text : "(" + text + ")";
}

void AddLines(std::vector<std::string>& out, const std::string& text, const std::string& indent) {
  for (const std::string& line : ui::SplitLines(text)) out.push_back(indent + line);
}

void Describe(ui::Control& c, std::vector<std::string>& out, std::vector<std::string>& buttons) {
  // Returning here also skips the children, so nothing inside a hidden control appears.
  if (!c.Showing()) return;
  const bool enabled = c.EnabledInTree();
  switch (c.kind()) {
    case ui::ControlKind::kButton:
    case ui::ControlKind::kBitmapButton:
      // A button that shows only a picture (the folder button) is named, so it can be clicked.
      buttons.push_back(
          ButtonText(c.Caption().empty() ? "(" + c.name() + ")" : c.Caption(), enabled));
      break;
    case ui::ControlKind::kCheckBox: {
      const auto& box = static_cast<ui::CheckBox&>(c);
      out.push_back(std::string(box.Checked() ? "[x] " : "[ ] ") +
                    ButtonText(c.Caption(), enabled));
      break;
    }
    case ui::ControlKind::kLabel:
    case ui::ControlKind::kPanel:
      if (!c.Caption().empty()) AddLines(out, c.Caption(), "");
      break;
    case ui::ControlKind::kGroupBox:
      out.push_back("-- " + c.Caption() + " --");
      break;
    case ui::ControlKind::kEdit:
      // An edit field shows as "name: [text]" so the user knows the name the type command needs.
      out.push_back(c.name() + ": [" + c.Caption() + "]");
      break;
    case ui::ControlKind::kMemo: {
      const auto& lines = static_cast<ui::Memo&>(c).Lines();
      for (std::size_t i = 0; i < lines.size() && i < kMemoLines; ++i)
        out.push_back("| " + lines[i]);
      // Example: a memo of 15 lines shows 12 of them and then "... (3 more lines)".
      if (lines.size() > kMemoLines) {
        out.push_back("| ... (" + std::to_string(lines.size() - kMemoLines) + " more lines)");
      }
      break;
    }
    case ui::ControlKind::kListBox: {
      const auto& list = static_cast<ui::ListBox&>(c);
      for (std::size_t i = 0; i < list.Items().size(); ++i) {
        const bool selected = static_cast<int>(i) == list.ItemIndex();
        out.push_back((selected ? "  > " : "    ") + list.Items()[i]);
      }
      break;
    }
    case ui::ControlKind::kComboBox: {
      auto& combo = static_cast<ui::ComboBox&>(c);
      for (std::size_t i = 0; i < combo.Items().size(); ++i) {
        const int index = static_cast<int>(i);
        const bool selected = index == combo.ItemIndex();
        TextCanvas canvas;
        // Each entry is drawn with its selected state, and the text written to the canvas becomes
        // the line.
        combo.DrawItem(index, {0, 0, c.Width(), combo.itemHeight}, {selected, false}, canvas);
        out.push_back((selected ? "  > " : "    ") + canvas.text());
      }
      break;
    }
    case ui::ControlKind::kTreeView: {
      const auto& tree = static_cast<ui::TreeView&>(c);
      for (std::size_t i = 0; i < tree.Nodes().size(); ++i) {
        const bool selected = static_cast<int>(i) == tree.Selected();
        out.push_back((selected ? "> " : "  ") + tree.Nodes()[i]);
      }
      break;
    }
    case ui::ControlKind::kGauge: {
      const auto& gauge = static_cast<ui::Gauge&>(c);
      // One mark per 5 percent, out of 20: 45% gives 9 '#' and 11 '.' followed by "45%".
      const int filled = gauge.Percent() / 5;
      out.push_back("[" + std::string(static_cast<std::size_t>(filled), '#') +
                    std::string(static_cast<std::size_t>(20 - filled), '.') + "] " +
                    std::to_string(gauge.Percent()) + "%");
      break;
    }
    // Containers and pictures add no lines themselves, but the recursion below still describes
    // their children.
    case ui::ControlKind::kForm:
    case ui::ControlKind::kNotebook:
    case ui::ControlKind::kNotebookPage:
    case ui::ControlKind::kImage:
    case ui::ControlKind::kBevel:
      break;
  }
  for (ui::Control* child : c.children()) Describe(*child, out, buttons);
}

std::string JoinButtons(const std::vector<std::string>& buttons) {
  std::string line;
  for (const std::string& b : buttons) line += (line.empty() ? "" : "   ") + b;
  return line;
}

}  // namespace

std::vector<std::string> FormText(ui::Form& form) {
  // The form itself is not passed to Describe; its caption and name form the header, and only its
  // children are described.
  std::vector<std::string> out{"== " + form.Caption() + " (" + form.name() + ") =="};
  std::vector<std::string> buttons;
  for (ui::Control* child : form.children()) Describe(*child, out, buttons);
  // All buttons from the whole tree, in tree order, end up on this one last line.
  if (!buttons.empty()) out.push_back(JoinButtons(buttons));
  return out;
}

std::vector<std::string> MessageBoxText(const MessageBoxRequest& box) {
  std::vector<std::string> out{"== " + box.caption + " (message box) =="};
  AddLines(out, box.text, "");
  std::vector<std::string> buttons;
  for (const auto& [caption, result] : MessageBoxButtons(box.buttons)) {
    // Every message box button is shown as enabled.
    buttons.push_back(ButtonText(caption, true));
  }
  out.push_back(JoinButtons(buttons));
  return out;
}

std::vector<std::string> FolderBrowserText(const FolderBrowseRequest& browse) {
  // The tree itself is not drawn: the user names the directory instead.
  return {"== Ordner suchen (folder browser) ==", browse.title,
          "choose PATH  confirms a directory; [A] Abbrechen"};
}

}  // namespace setup::sim
