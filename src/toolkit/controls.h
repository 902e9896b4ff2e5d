// Components and controls of the window: names, owner and creation order,
// positions, visibility, fonts, colours and the events the game handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "toolkit/graphics.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

enum TShiftBits : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16 };
using TShiftState = std::uint8_t;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A component owns the components created with it as owner, in creation
// order, and frees them with itself. The language switch walks them in that
// order and tests each one's exact class (typeid).
class TComponent : public TObject {
 public:
  TComponent(TComponent* owner, std::string name);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_[std::size_t(i)]; }

 protected:
  // Frees the owned components, newest first. A derived class whose parts
  // the components use calls it from its own destructor.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

class TWinControl;
class TForm;

// A visible control. Positions are relative to its parent. Any change of a
// property that shows asks the form for a repaint.
class TControl : public TComponent {
 public:
  TControl(TComponent* owner, std::string name, TWinControl* parent);
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& f);
  void SetFontStyle(TFontStyles s);

  TWinControl* Parent() const { return parent_; }
  TForm* Form() const;
  // The control's rectangle in window (client) coordinates.
  TRect WindowRect() const;
  // Shown on screen: it and all its parents are visible.
  bool Showing() const;
  virtual bool IsWindowed() const { return false; }

  void Invalidate();
  // The topmost visible, enabled control at a point of the window (x, y in
  // window coordinates), this one if no child is there; nullptr when the
  // point is outside or this control is hidden or disabled.
  virtual TControl* ControlAt(int x, int y);
  // Paints the control; origin is its top-left in the canvas's coordinates.
  virtual void Paint(TCanvas& canvas, int x, int y);

  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseUp;

 private:
  TWinControl* parent_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWhite;
  TFont font_;
  friend class TWinControl;
};

// A control that holds others (their parent) and can take the focus.
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;
  bool IsWindowed() const override { return true; }
  // Children in creation order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  void AddControl(TControl* c) { controls_.push_back(c); }
  void RemoveControl(TControl* c);
  TControl* ControlAt(int x, int y) override;
  void SetFocus();
  bool Focused() const;
  int TabOrder = 0;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  // Keys that reach the control itself (after the form's key preview).
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyPress(char& key);

 private:
  std::vector<TControl*> controls_;
};

class TLabel : public TControl {
 public:
  TLabel(TComponent* owner, std::string name, TWinControl* parent);
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& text);  // Windows-1251
  TAlignment Alignment = taLeftJustify;
  bool AutoSize = true;  // sized to its text when the caption changes
  bool Transparent = false;
  bool WordWrap = false;
  bool ShowAccelChar = true;  // '&' marks an accelerator and is not drawn
  void Paint(TCanvas& canvas, int x, int y) override;
  // With AutoSize, fits the bounds to the text (a right-aligned label keeps
  // its right edge; a word-wrapped one its width).
  void AdjustBounds();

 private:
  std::string caption_;
};

class TImage : public TControl {
 public:
  using TControl::TControl;
  TBitmap Picture;
  bool Stretch = false;
  void Paint(TCanvas& canvas, int x, int y) override;
};

// Painted only by its owner: drawing on its Canvas goes straight to the
// window's surface and is presented as soon as the draw call returns.
class TPaintBox : public TControl {
 public:
  using TControl::TControl;
  TCanvas& Canvas();
  void Paint(TCanvas& canvas, int x, int y) override;  // OnPaint
  TNotifyEvent OnPaint;

 private:
  TCanvas canvas_;
};

class TGroupBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::string Caption;
  bool Ctl3D = true;
  void Paint(TCanvas& canvas, int x, int y) override;
};

// An edit box: one line of Windows-1251 text with a caret and a selection.
class TEdit : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::string Text() const { return text_; }
  void SetText(const std::string& t);  // fires OnChange when it differs
  void SelectAll();
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void KeyDown(std::uint16_t& key, TShiftState shift) override;  // caret keys, Delete
  void KeyPress(char& key) override;  // OnKeyPress, then typing and Backspace
  TNotifyEvent OnChange;
  void Paint(TCanvas& canvas, int x, int y) override;

 private:
  // Puts s in place of the selection, leaves the caret after it.
  void ReplaceSelection(const std::string& s);
  void Changed();
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
};

struct TListColumn {
  std::string Caption;
  int Width = 50;
  TAlignment Alignment = taLeftJustify;
};

struct TListItem {
  std::string Caption;
  std::vector<std::string> SubItems;
  std::vector<int> SubItemImages;  // one per sub-item, -1 = none
  int ImageIndex = 0;
  int StateIndex = -1;
  int OverlayIndex = -1;
  std::int32_t Data = 0;
};

// A list view in report view. Rows are plain data; the selected row is shown
// as a highlighted whole row, also while the control is disabled.
class TListView : public TWinControl {
 public:
  using TWinControl::TWinControl;
  std::vector<TListColumn> Columns;
  std::vector<TListItem> Items;
  int Selected = -1;  // 0-based row, -1 none
  // Stored properties the results file carries.
  std::string BiDiMode = "bdLeftToRight";
  bool ColumnClick = false;
  bool Ctl3D = false;
  bool HideSelection = false;
  bool IconOptionsWrapText = false;
  bool RowSelect = true;
  bool ParentBiDiMode = false;
  bool ParentFont = false;
  bool ParentShowHint = false;
  bool ShowColumnHeaders = false;
  bool ShowHint = false;
  std::string ViewStyle = "vsReport";
  // Call after changing Columns, Items or Selected directly.
  void Changed() { Invalidate(); }
  void Paint(TCanvas& canvas, int x, int y) override;
};

class TTimer : public TComponent {
 public:
  TTimer(TComponent* owner, std::string name);
  ~TTimer() override;
  UINT Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  // A change to a new value restarts the countdown.
  void SetInterval(UINT ms);
  void SetEnabled(bool on);
  TNotifyEvent OnTimer;
  UINT Id() const { return id_; }

 private:
  void Update();
  UINT interval_ = 1000;
  bool enabled_ = true;
  UINT id_;
};

class TMenuItem : public TComponent {
 public:
  using TComponent::TComponent;
  std::string Caption;
  TNotifyEvent OnClick;
};

// A pop-up menu, shown over the window at a screen point until an item is
// clicked or it is dismissed (a click elsewhere or Esc).
class TMenuOverlay;
class TPopupMenu : public TComponent {
 public:
  TPopupMenu(TComponent* owner, std::string name);
  ~TPopupMenu() override;
  std::vector<TMenuItem*> Items;
  void Popup(int screenX, int screenY);
  bool IsOpen() const;
  void CloseMenu();
  // The items' area in window coordinates while open.
  TRect MenuRect() const;

 private:
  std::unique_ptr<TMenuOverlay> overlay_;
};

// Sees every message the loop takes before it is dispatched.
class TApplicationEvents : public TComponent {
 public:
  TApplicationEvents(TComponent* owner, std::string name);
  ~TApplicationEvents() override;
  std::function<void(TMsg& Msg, bool& Handled)> OnMessage;
};

// The form: the window's client area, 800 x 600 here, with no border.
class TForm : public TWinControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;
  HWND Handle() const { return handle_; }
  // The form's position is the window's position on the screen.
  void SetBounds(int left, int top, int width, int height) override;
  std::string Caption;
  bool KeyPreview = false;
  TNotifyEvent OnPaint;
  // Window messages not handled by the toolkit itself (WM_ACTIVATE and so on).
  virtual void WndProc(TMsg& msg);
  void Close();  // ends the message loop after the current handler
  TWinControl* ActiveControl() const { return active_; }
  void SetActiveControl(TWinControl* c);
  // Repaints at once whatever is pending.
  void Update();
  void Paint(TCanvas& canvas, int x, int y) override;
  bool IsClosed() const { return closed_; }

  // A part of the window to be painted again.
  void InvalidateArea(const TRect& r);
  // For the toolkit's loop.
  // Composes and presents what has changed: the parts invalidated, or the
  // whole window when the window asked for all.
  void PaintWindow();
  // What the repaint under way composes (the whole window at other times):
  // drawing outside it is wasted.
  TRect ComposeArea() const;
  // Shows a part of the window's picture drawn outside a repaint.
  void PresentDrawn(const TRect& r);
  // The window's picture, to draw on outside a repaint.
  TBitmap& Surface();
  void KeyDownMessage(std::uint16_t key, TShiftState shift);
  void CharMessage(char ch);
  void MouseMessage(UINT message, int x, int y);
  // The control forgets what pointed at it.
  void Forget(TControl* c);

 private:
  TWinControl* active_ = nullptr;
  HWND handle_;
  // Points surface_ at the memory the window's picture is composed in.
  void PrepareSurface();

  TBitmap surface_;
  bool surfaceFresh_ = true;  // nothing composed in surface_'s memory yet
  TRect invalid_;             // what the next repaint presents: all the parts invalidated
  bool composing_ = false;
  TRect composeArea_;
  bool closed_ = false;
  TControl* hover_ = nullptr;    // under the pointer
  TControl* pressed_ = nullptr;  // where the left button went down
};
