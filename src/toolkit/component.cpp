/*
 * Keeps two separate links between components: an owner deletes what it owns, while a parent only
 * gives its controls their place. Setters skip unchanged values, store new ones and call
 * Invalidate, which climbs the parents to the form and hands it the control's window rectangle.
 * ControlAt goes the other way, from a parent down to the control under a point. Destructors undo
 * both links, so no list keeps a pointer to a freed control.
 */
#include <algorithm>

#include "platform/messages.h"
#include "toolkit/controls.h"

// --- TComponent ---

TComponent::TComponent(TComponent* owner, std::string name) : Name(std::move(name)), owner_(owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  // A component freed on its own leaves its owner's list, or the owner would delete it a second
  // time.
  if (owner_ != nullptr) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // With the owner cleared, the destructor does not search the list being emptied. The loop
    // re-reads that list each time, as a destructor may free other components in it.
    last->owner_ = nullptr;
    delete last;
  }
}

// --- TControl ---

TControl::TControl(TComponent* owner, std::string name, TWinControl* parent)
    : TComponent(owner, std::move(name)), parent_(parent) {
  if (parent_ != nullptr) {
    parent_->AddControl(this);
    // A copy made at creation: a later font change of the parent does not reach the control.
    font_ = parent_->Font();
  }
}

TControl::~TControl() {
  if (TForm* form = Form(); form != nullptr && form != this) {
    // The form may hold this control as its focus or pointer target, and must drop it before the
    // memory goes.
    form->Forget(this);
    Invalidate();
  }
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

TForm* TControl::Form() const {
  const TControl* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  // Gives nullptr when the topmost parent is no form, and also once the form's own destructor has
  // finished, so children freed later make no calls to it.
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();  // what it leaves is shown again
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
}

void TControl::SetLeft(int v) { SetBounds(v, top_, width_, height_); }
void TControl::SetTop(int v) { SetBounds(left_, v, width_, height_); }
void TControl::SetWidth(int v) { SetBounds(left_, top_, v, height_); }
void TControl::SetHeight(int v) { SetBounds(left_, top_, width_, v); }

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (TForm* form = Form(); form != nullptr && !v) form->Forget(this);
  Invalidate();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (TForm* form = Form(); form != nullptr && !v) form->Forget(this);
  Invalidate();
}

void TControl::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Invalidate();
}

void TControl::SetFont(const TFont& f) {
  if (f == font_) return;
  font_ = f;
  // A new font can change the size of an auto-sized label; the Invalidate below covers the case
  // where its bounds stay the same.
  if (auto* label = dynamic_cast<TLabel*>(this)) label->AdjustBounds();
  Invalidate();
}

void TControl::SetFontStyle(TFontStyles s) {
  TFont f = font_;
  f.Style = s;
  SetFont(f);
}

TRect TControl::WindowRect() const {
  // A label at (10, 5) sized 40 x 20, in a group box at (100, 50), gives 110, 55, 150, 75; the
  // form's own position is not added.
  TRect r{left_, top_, left_ + width_, top_ + height_};
  // The form is the window itself: its own position is on the screen.
  for (const TControl* p = parent_; p != nullptr && p->parent_ != nullptr; p = p->parent_) {
    r.Left += p->left_;
    r.Right += p->left_;
    r.Top += p->top_;
    r.Bottom += p->top_;
  }
  if (parent_ == nullptr) r = TRect{0, 0, width_, height_};
  return r;
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::Invalidate() {
  TForm* form = Form();
  if (form != nullptr) form->InvalidateArea(WindowRect());
}

void TControl::Paint(TCanvas& /*canvas*/, int /*x*/, int /*y*/) {}

TControl* TControl::ControlAt(int x, int y) {
  if (!visible_ || !enabled_) return nullptr;
  const TRect r = WindowRect();
  // The right and bottom edges are outside: with Left 110 and width 40, x hits from 110 to 149.
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom ? this : nullptr;
}

// --- TWinControl ---

TWinControl::~TWinControl() {
  // Children owned by this control go before its child list does.
  DestroyComponents();
  // What is left here has another owner and outlives this parent; without this its destructor
  // would call RemoveControl on a freed object.
  for (TControl* c : controls_) c->parent_ = nullptr;
}

void TWinControl::RemoveControl(TControl* c) { std::erase(controls_, c); }

TControl* TWinControl::ControlAt(int x, int y) {
  // A hidden or disabled parent hides its children from the search too, as does a point outside
  // it.
  if (TControl::ControlAt(x, y) == nullptr) return nullptr;
  // Windowed children lie above the others; later ones above earlier ones.
  for (bool windowed : {true, false}) {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      if ((*it)->IsWindowed() != windowed) continue;
      if (TControl* hit = (*it)->ControlAt(x, y)) return hit;
    }
  }
  return this;
}

void TWinControl::SetFocus() {
  if (TForm* form = Form(); form != nullptr && Showing() && Enabled()) form->SetActiveControl(this);
}

bool TWinControl::Focused() const {
  const TForm* form = Form();
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  // The key goes by reference: a handler can change it or set it to 0, and a derived class that
  // calls this first acts on the result.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
