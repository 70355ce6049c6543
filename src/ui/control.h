// The base of every control and of the form itself: a named node in the form's tree with its
// bounds, visibility, enabled state, caption and look. Setters tell the backend what changed,
// once the form has been introduced to it; before that (while a form is being built) they only
// store.
#pragma once

#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/look.h"
#include "ui/renderer.h"

namespace setup::ui {

class Form;

enum class ControlKind {
  kForm,
  kButton,
  kBitmapButton,
  kCheckBox,
  kLabel,
  kEdit,
  kMemo,
  kPanel,
  kGroupBox,
  kNotebook,
  kNotebookPage,
  kListBox,
  kComboBox,
  kTreeView,
  kGauge,
  kImage,
  kBevel,
};

// Docking at an edge of the parent's client area. The layout places docked controls in the
// order top, bottom, left, right, each group in child order, each taking its strip from what is
// left; client-aligned controls all fill what is left at the end. Hidden controls take no space.
enum class Align { kNone, kTop, kBottom, kLeft, kRight, kClient };

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // The control this one lies on; null for a form.
  Control* parent() const { return parent_; }
  // The controls lying on this one, from the bottom of the z-order to the top.
  const std::vector<Control*>& children() const { return children_; }
  // The form this control belongs to (a form is its own).
  Form& form();
  const Form& form() const;

  // Position in the parent's client area (of a form: on the screen) and outer size, in pixels.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  // The area children are placed in, in this control's own coordinates.
  virtual Rect ClientRect() const;

  Align align() const { return align_; }
  void SetAlign(Align align);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True when this control and everything it lies on are visible and every notebook page on the
  // way is its notebook's active page. The form's own visibility is not part of it.
  bool Showing() const;
  // True when this control and everything it lies on, the form included, are enabled.
  bool EnabledInTree() const;

  // The text of the control: a caption, or the content of an edit field.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // The font: the parent's until the control is given one of its own.
  const Font& font() const { return parentFont_ && parent_ ? parent_->font() : font_; }
  void SetFont(const Font& font);
  Colour colour() const { return colour_; }
  void SetColour(Colour colour);

  // Scales position, size and font from `from` to `to` pixels per inch (a form: its client
  // size), and does the same for every child.
  virtual void ScaleBy(int to, int from);

 protected:
  Control(Control* parent, ControlKind kind, std::string name);

  // Tells the backend about a change, once the form has been introduced to it.
  void Changed(Change change);
  // Places the docked children in the client area, then lets each of them do the same.
  void Realign();
  // Called when a bound changed, before the backend hears of it.
  virtual void BoundsChanged() {}

 private:
  void SetBoundsRaw(int left, int top, int width, int height);

  Control* parent_;
  ControlKind kind_;
  std::string name_;
  std::vector<Control*> children_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  Align align_ = Align::kNone;
  bool visible_ = true;
  bool enabled_ = true;
  bool aligning_ = false;  // Realign is placing the children
  std::string caption_;
  bool parentFont_ = true;
  Font font_;
  Colour colour_ = kDefaultColour;
};

// Scales a design measure as Windows' MulDiv does, rounding halves away from zero.
int ScaleMeasure(int value, int to, int from);

}  // namespace setup::ui
