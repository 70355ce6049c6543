/*
 * Builds the container controls. A notebook page adds itself to its notebook's page list when
 * constructed. The notebook keeps the index of the shown page and names that page by its caption.
 */
#include "ui/containers.h"

namespace setup::ui {

Panel::Panel(Control& parent, std::string name, const std::string& caption)
    : Control(&parent, ControlKind::kPanel, std::move(name)) {
  SetCaption(caption);
}

GroupBox::GroupBox(Control& parent, std::string name, const std::string& caption)
    : Control(&parent, ControlKind::kGroupBox, std::move(name)) {
  SetCaption(caption);
}

NotebookPage::NotebookPage(Notebook& notebook, const std::string& pageName)
    : Control(&notebook, ControlKind::kNotebookPage, pageName) {
  SetCaption(pageName);
  // Every page fills the notebook; only the active one shows.
  SetAlign(Align::kClient);
  // Pages are indexed in the order they are built, so the first page built has index 0, where
  // pageIndex_ starts.
  notebook.pages_.push_back(this);
}

Notebook::Notebook(Control& parent, std::string name)
    : Control(&parent, ControlKind::kNotebook, std::move(name)) {}

void Notebook::SetPageIndex(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size()) || index == pageIndex_) return;
  pageIndex_ = index;
  Changed(Change::kValue);
}

std::string Notebook::ActivePage() const {
  // pageIndex_ is 0 even while the notebook has no pages, so an empty notebook ends here with the
  // empty name.
  if (pageIndex_ < 0 || pageIndex_ >= static_cast<int>(pages_.size())) return {};
  return pages_[static_cast<std::size_t>(pageIndex_)]->Caption();
}

}  // namespace setup::ui
