/*
 * List box, combo box and tree view each hold their entries and a selection that is -1 or a valid
 * index. Setters pass the index through Clamp and report value changes to the backend. The
 * SelectByUser entry points set the index and then dispatch the handler.
 */
#include "ui/lists.h"

#include "ui/application.h"
#include "ui/form.h"

namespace setup::ui {

namespace {
int Clamp(int index, std::size_t count) {
  // Any index outside the entries becomes -1, so selecting 5 of three entries clears the selection
  // instead of keeping the old one.
  return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1;
}
}  // namespace

ListBox::ListBox(Control& parent, std::string name)
    : Control(&parent, ControlKind::kListBox, std::move(name)) {}

void ListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // New entries clear the selection, since the old index need not mean the same entry.
  itemIndex_ = -1;
  Changed(Change::kValue);
}

void ListBox::SetItemIndex(int index) {
  index = Clamp(index, items_.size());
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Changed(Change::kValue);
}

void ListBox::SelectByUser(int index) {
  SetItemIndex(index);
  // The handler runs even when the index did not change, because only SetItemIndex returns early.
  if (onClick) form().app().Dispatch(onClick);
}

ComboBox::ComboBox(Control& parent, std::string name)
    : Control(&parent, ControlKind::kComboBox, std::move(name)) {}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  Changed(Change::kValue);
}

void ComboBox::SetItemIndex(int index) {
  index = Clamp(index, items_.size());
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Changed(Change::kValue);
}

std::string ComboBox::Text() const {
  return itemIndex_ < 0 ? std::string() : items_[static_cast<std::size_t>(itemIndex_)];
}

void ComboBox::SelectByUser(int index) {
  SetItemIndex(index);
  if (onChange) form().app().Dispatch(onChange);
}

void ComboBox::DrawItem(int index, const Rect& rect, DrawItemState state, Canvas& canvas) {
  if (style == ComboStyle::kOwnerDrawFixed && onDrawItem) {
    // An owner-drawn box without onDrawItem falls back to the plain text below.
    form().app().Dispatch([&] { onDrawItem(*this, index, rect, state, canvas); });
    return;
  }
  canvas.FillRect(rect);
  // Index -1, the empty field, and indices past the end get only the filled background.
  if (Clamp(index, items_.size()) >= 0) {
    canvas.TextOut(rect.left + 2, rect.top, items_[static_cast<std::size_t>(index)]);
  }
}

TreeView::TreeView(Control& parent, std::string name)
    : Control(&parent, ControlKind::kTreeView, std::move(name)) {}

void TreeView::AddNode(const std::string& text) {
  // Appending keeps the selection, since the indices of earlier nodes stay valid.
  nodes_.push_back(text);
  Changed(Change::kValue);
}

void TreeView::ClearNodes() {
  nodes_.clear();
  selected_ = -1;
  Changed(Change::kValue);
}

void TreeView::Select(int index) {
  index = Clamp(index, nodes_.size());
  if (index == selected_) return;
  selected_ = index;
  Changed(Change::kValue);
}

}  // namespace setup::ui
