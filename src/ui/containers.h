// Controls that hold other controls: panels, group boxes, and the notebook with its named
// pages, of which one is shown at a time.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace setup::ui {

enum class Bevel3d { kNone, kRaised, kLowered };

class Panel : public Control {
 public:
  Panel(Control& parent, std::string name, const std::string& caption);

  // Set while the form is built.
  Bevel3d bevelOuter = Bevel3d::kRaised;
  TextAlign alignment = TextAlign::kCentre;
};

class GroupBox : public Control {
 public:
  GroupBox(Control& parent, std::string name, const std::string& caption);
};

class Notebook;

// One page of a notebook; its caption is the page's name, by which the program addresses it.
class NotebookPage : public Control {
 public:
  NotebookPage(Notebook& notebook, const std::string& pageName);
};

class Notebook : public Control {
 public:
  Notebook(Control& parent, std::string name);

  const std::vector<NotebookPage*>& Pages() const { return pages_; }
  int PageIndex() const { return pageIndex_; }
  // Shows page `index`; an index without a page changes nothing.
  void SetPageIndex(int index);
  // The name of the shown page; empty when the notebook has none.
  std::string ActivePage() const;

 private:
  friend class NotebookPage;
  std::vector<NotebookPage*> pages_;
  int pageIndex_ = 0;
};

}  // namespace setup::ui
