/*
 * Holds the shared control tree: a control links into its parent's children on construction and
 * unlinks on destruction. Setters store a value and report it through Changed, which reaches the
 * backend only once the form is created. SetBounds, SetAlign and SetVisible trigger Realign, which
 * places docked children, and ScaleBy walks the tree.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/containers.h"
#include "ui/form.h"

namespace setup::ui {

// Multiplies in 64 bits so value*to cannot overflow int, then adds half of `from` (subtracts for
// negatives) before dividing: ScaleMeasure(5, 3, 2) gives (15+1)/2 = 8, and -5 gives (-15-1)/2 =
// -8.
int ScaleMeasure(int value, int to, int from) {
  const long long product = static_cast<long long>(value) * to;
  const long long half = from / 2;
  return static_cast<int>(product >= 0 ? (product + half) / from : (product - half) / from);
}

Control::Control(Control* parent, ControlKind kind, std::string name)
    : parent_(parent), kind_(kind), name_(std::move(name)) {
  if (parent_) parent_->children_.push_back(this);
}

Control::~Control() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // A focused control that goes away must not leave activeControl_ pointing at it.
  Form& owner = form();
  if (owner.activeControl_ == this) owner.activeControl_ = nullptr;
}

Form& Control::form() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  // Of the shown constructors only Form passes a null parent, so the walk ends at the form.
  return static_cast<Form&>(*c);
}

const Form& Control::form() const { return const_cast<Control*>(this)->form(); }

Rect Control::ClientRect() const { return {0, 0, width_, height_}; }

void Control::SetBoundsRaw(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Unchanged bounds return here, so there is no notification and no relayout.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  SetBoundsRaw(left, top, width, height);
  BoundsChanged();
  Changed(Change::kBounds);
  // A docked control that changes its size takes another share of its parent; a container that
  // changes its size gives its docked children other room.
  if (resized && parent_ && align_ != Align::kNone && !parent_->aligning_) parent_->Realign();
  if (resized) Realign();
}

void Control::SetAlign(Align align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->Realign();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(Change::kVisible);
  if (parent_ && align_ != Align::kNone) parent_->Realign();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed(Change::kEnabled);
}

bool Control::Showing() const {
  // The loop stops below the parentless form, so the form's own visibility never counts.
  for (const Control* c = this; c && c->parent_; c = c->parent_) {
    if (!c->visible_) return false;
    if (c->kind_ == ControlKind::kNotebookPage) {
      const auto& book = static_cast<const Notebook&>(*c->parent_);
      const auto& pages = book.Pages();
      const int index = book.PageIndex();
      if (index < 0 || index >= static_cast<int>(pages.size()) || pages[index] != c) return false;
    }
  }
  return true;
}

bool Control::EnabledInTree() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void Control::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed(Change::kText);
}

void Control::SetFont(const Font& font) {
  // While the font is inherited, any font given, even one equal to font_, becomes the control's
  // own.
  if (!parentFont_ && font == font_) return;
  parentFont_ = false;
  font_ = font;
  Changed(Change::kText);
}

void Control::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Changed(Change::kText);
}

void Control::ScaleBy(int to, int from) {
  if (parent_) {
    // A form has no parent and keeps its bounds here; Form::ScaleBy sets its client size instead.
    SetBoundsRaw(ScaleMeasure(left_, to, from), ScaleMeasure(top_, to, from),
                 ScaleMeasure(width_, to, from), ScaleMeasure(height_, to, from));
  }
  // An inherited font follows the parent's, which is scaled where it is owned.
  if (!parentFont_) font_.height = ScaleMeasure(font_.height, to, from);
  for (Control* child : children_) child->ScaleBy(to, from);
}

void Control::Changed(Change change) {
  Form& owner = form();
  // Before FinishCreate sets created_, changes are only stored.
  if (!owner.Created()) return;
  if (this == &owner) {
    owner.app().ui().FormChanged(owner, change);
  } else {
    owner.app().ui().ControlChanged(*this, change);
  }
}

void Control::Realign() {
  Rect room = ClientRect();
  // room shrinks as each docked child takes its strip: in a 400x300 area a 40-high top child gets
  // 0,0,400,40, and a client child then gets 0,40,400,260.
  auto place = [&](Control& c, Align which) {
    switch (which) {
      case Align::kTop:
        c.SetBounds(room.left, room.top, room.Width(), c.height_);
        room.top += c.height_;
        break;
      case Align::kBottom:
        c.SetBounds(room.left, room.bottom - c.height_, room.Width(), c.height_);
        room.bottom -= c.height_;
        break;
      case Align::kLeft:
        c.SetBounds(room.left, room.top, c.width_, room.Height());
        room.left += c.width_;
        break;
      case Align::kRight:
        c.SetBounds(room.right - c.width_, room.top, c.width_, room.Height());
        room.right -= c.width_;
        break;
      case Align::kClient:
        c.SetBounds(room.left, room.top, room.Width(), room.Height());
        break;
      case Align::kNone:
        break;
    }
  };
  // aligning_ tells the children's SetBounds not to call back into this Realign while it places
  // them.
  aligning_ = true;
  for (Align which : {Align::kTop, Align::kBottom, Align::kLeft, Align::kRight, Align::kClient}) {
    for (Control* c : children_) {
      if (c->align_ == which && c->visible_) place(*c, which);
    }
  }
  aligning_ = false;
  for (Control* c : children_) c->Realign();
}

}  // namespace setup::ui
