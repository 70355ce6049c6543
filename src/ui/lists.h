// Controls that show a list of entries: list box, combo box (also owner-drawn) and tree view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/control.h"

namespace setup::ui {

class ListBox : public Control {
 public:
  ListBox(Control& parent, std::string name);

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  // The selected entry, or -1.
  int ItemIndex() const { return itemIndex_; }
  // Selects entry `index`; -1 or an index without an entry selects none.
  void SetItemIndex(int index);

  // Set while the form is built: the height of one entry in pixels.
  int itemHeight = 16;

  std::function<void()> onClick;
  // Entry point for the backend: the user selected entry `index`.
  void SelectByUser(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

enum class ComboStyle {
  kDropDownList,    // a list to pick from, no edit field
  kOwnerDrawFixed,  // the same, each entry drawn by onDrawItem at a fixed height
};

// The state of an owner-drawn entry.
struct DrawItemState {
  bool selected = false;
  bool focused = false;
};

class ComboBox : public Control {
 public:
  ComboBox(Control& parent, std::string name);

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The selected entry's text, or the empty text.
  std::string Text() const;

  // Set while the form is built.
  ComboStyle style = ComboStyle::kDropDownList;
  int itemHeight = 16;

  std::function<void()> onChange;
  // Draws entry `index` (-1: the empty field) into `rect` of `canvas`; the canvas's brush and
  // text colours are those of the entry's state already.
  std::function<void(ComboBox&, int index, const Rect& rect, DrawItemState state, Canvas& canvas)>
      onDrawItem;

  // Entry points for the backend.
  // The user selected entry `index`; runs onChange under the default error report.
  void SelectByUser(int index);
  // Draws an entry: onDrawItem under the default error report for an owner-drawn box, else
  // the entry's text.
  void DrawItem(int index, const Rect& rect, DrawItemState state, Canvas& canvas);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

// A tree of text nodes. The program only uses top-level nodes, addressed by their index.
class TreeView : public Control {
 public:
  TreeView(Control& parent, std::string name);

  const std::vector<std::string>& Nodes() const { return nodes_; }
  void AddNode(const std::string& text);
  // Removes every node; none is selected afterwards.
  void ClearNodes();
  // The selected node, or -1.
  int Selected() const { return selected_; }
  // Selects node `index`; -1 or an index without a node selects none.
  void Select(int index);

  // Set while the form is built.
  bool hideSelection = true;  // false: the selection stays highlighted without the focus
  int indent = 19;

 private:
  std::vector<std::string> nodes_;
  int selected_ = -1;
};

}  // namespace setup::ui
