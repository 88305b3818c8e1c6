#pragma once
// Windows and the standard controls, with the event rules the windows rely on:
// setting a value from code runs its Change or Click handler at once, nested,
// and only when the value really changes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace qv {

class Form;
class Runtime;

enum class ControlKind {
  TextBox,
  Label,
  CommandButton,
  OptionButton,
  CheckBox,
  Frame,
  Image,
  ListBox,
  FileListBox,
  Timer,
  ProgressBar,
  Comm,
  Shape,
  Line,
};

enum class Align { Left, Right, Center };

// Key codes as the windows see them in KeyPress.
enum KeyCode : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyEscape = 27,
  vbKeySpace = 32,
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

// A colour as 0xRRGGBB (note: not the classic 0xBBGGRR of RGB()).
constexpr std::uint32_t RGB(int red, int green, int blue) {
  return (static_cast<std::uint32_t>(red & 0xFF) << 16) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
         static_cast<std::uint32_t>(blue & 0xFF);
}

// Colours and font of a window or a control. Everything starts unset: an unset
// colour is the system's colour for that kind of control (ForeColor and
// BackColor read std::nullopt), and an unset font part is the window's; a
// window's own unset parts are the front end's standard font, which FontName
// reads as "" and FontSize as 0. Setting a value notifies the front end.
class Styled {
 public:
  virtual ~Styled() = default;

  // 0xRRGGBB; more than 0xFFFFFF raises error 380.
  std::optional<std::uint32_t> ForeColor() const { return fore_; }
  void setForeColor(std::uint32_t rgb);
  std::optional<std::uint32_t> BackColor() const { return back_; }
  void setBackColor(std::uint32_t rgb);

  const std::string& FontName() const;
  void setFontName(std::string name);
  // Points (8.25, 11.25, ...); zero, negative or not finite raises error 380.
  double FontSize() const;
  void setFontSize(double points);
  bool FontBold() const;
  void setFontBold(bool v);
  bool FontUnderline() const;
  void setFontUnderline(bool v);

 protected:
  Styled() = default;
  // Where the unset font parts come from.
  virtual const Styled* fontParent() const { return nullptr; }
  virtual void styleChanged() = 0;

 private:
  std::optional<std::uint32_t> fore_;
  std::optional<std::uint32_t> back_;
  std::string fontName_;
  double fontSize_ = 0;
  std::optional<bool> bold_;
  std::optional<bool> underline_;
};

class Control : public Styled {
 public:
  Control(Form& owner, std::string name, ControlKind kind);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Form& form() const { return *form_; }

  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Width() const { return rect_.width; }
  int Height() const { return rect_.height; }
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  void Move(int left, int top, int width, int height);
  Rect rect() const { return rect_; }
  // Position on the window, following the containers.
  Rect absoluteRect() const;

  bool Visible() const { return visible_; }
  void setVisible(bool v);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v);
  int TabIndex() const { return tabIndex_; }
  void setTabIndex(int v);
  bool TabStop() const { return tabStop_; }
  void setTabStop(bool v);
  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(std::string v);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string v);

  // A frame that holds this control (its position is then relative to the frame).
  Control* container() const { return container_; }
  void setContainer(Control* frame);

  // Moves the control to the top (0) or bottom (1) of the stacking order.
  void ZOrder(int position = 0);

  void SetFocus();
  bool HasFocus() const;
  // Paints the control as it stands now, even inside a loop that lets no event run.
  void Refresh();

  // Whether the kind can hold the focus at all.
  bool focusable() const;
  // Labels, images, shapes and lines are painted beneath the windowed controls of
  // their container, whatever their order.
  bool windowless() const;
  // Visible and enabled all the way up, window included.
  bool shown() const;
  bool usable() const;

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  std::function<void(int&)> onKeyPress;

  // Lets queued events find out that their control is gone.
  std::weak_ptr<int> lifeToken() const { return life_; }

 protected:
  void changed();
  const Styled* fontParent() const override;
  void styleChanged() override { changed(); }
  // Runs a handler unless the window is still being built in its design state.
  void fire(const std::function<void()>& handler);
  bool designing() const;

 private:
  friend class Form;
  friend class Runtime;
  Form* form_;
  std::string name_;
  ControlKind kind_;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  std::string toolTip_;
  std::string tag_;
  Control* container_ = nullptr;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A one-line box (the program has no other kind): its text never holds a line
// break. A text given with one keeps what comes before the first CR or LF, as a
// desktop line edit keeps of a paste, so no line of a file written from a box can
// split in two.
class TextBox : public Control {
 public:
  TextBox(Form& owner, std::string name);
  const std::string& Text() const { return text_; }
  void setText(std::string_view text);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int v);
  bool Locked() const { return locked_; }
  void setLocked(bool v);
  Align Alignment() const { return align_; }
  void setAlignment(Align a);
  int SelStart() const { return selStart_; }
  void setSelStart(int v);
  int SelLength() const { return selLength_; }
  void setSelLength(int v);
  std::string SelText() const;
  // Replaces the selection, as typing does.
  void setSelText(std::string_view text);
  // Replaces the selection with what the box takes of a pasted text: up to its first
  // line break and, with a MaxLength, no more than fits.
  void paste(std::string_view text);

  std::function<void()> onChange;

 private:
  std::string text_;
  int maxLength_ = 0;
  bool locked_ = false;
  Align align_ = Align::Left;
  int selStart_ = 0;
  int selLength_ = 0;
};

class Label : public Control {
 public:
  Label(Form& owner, std::string name);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view v);
  Align Alignment() const { return align_; }
  void setAlignment(Align a);

 private:
  std::string caption_;
  Align align_ = Align::Left;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& owner, std::string name);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view v);
  // Clicks the button from code (the classic Value = True).
  void Click();

 private:
  std::string caption_;
};

class OptionButton : public Control {
 public:
  OptionButton(Form& owner, std::string name);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view v);
  bool Value() const { return value_; }
  // Turning an option on runs its Click and turns the others of its group off
  // without theirs; setting an option that is already on runs nothing.
  void setValue(bool v);
  // Options group by container unless the window puts them in a named group.
  void setGroup(std::string group);
  const std::string& group() const { return group_; }

 private:
  std::string caption_;
  bool value_ = false;
  std::string group_;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& owner, std::string name);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view v);
  int Value() const { return value_; }  // 0 unchecked, 1 checked, 2 grayed
  void setValue(int v);

 private:
  std::string caption_;
  int value_ = 0;
};

class Frame : public Control {
 public:
  Frame(Form& owner, std::string name);
  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view v);

 private:
  std::string caption_;
};

class Image : public Control {
 public:
  Image(Form& owner, std::string name);
  // Name of the artwork shown: the front end has a drawing for each name.
  const std::string& Picture() const { return picture_; }
  void setPicture(std::string v);

 private:
  std::string picture_;
};

enum class ShapeType { Rectangle, RoundedRectangle };
enum class Fill { Solid, Transparent };

// A drawn rectangle for decoration: windowless, so it lies beneath the boxes and
// buttons of its container and never takes the focus or a click from them.
class Shape : public Control {
 public:
  Shape(Form& owner, std::string name);
  ShapeType Type() const { return type_; }
  void setType(ShapeType t);
  std::uint32_t BorderColor() const { return borderColor_; }  // black until set
  void setBorderColor(std::uint32_t rgb);
  // Pixels; 0 draws no border.
  int BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int v);
  // The inside is painted only when FillStyle is Solid (the start) and a FillColor is set.
  std::optional<std::uint32_t> FillColor() const { return fillColor_; }
  void setFillColor(std::uint32_t rgb);
  Fill FillStyle() const { return fillStyle_; }
  void setFillStyle(Fill f);

 private:
  ShapeType type_ = ShapeType::Rectangle;
  std::uint32_t borderColor_ = 0;
  int borderWidth_ = 1;
  std::optional<std::uint32_t> fillColor_;
  Fill fillStyle_ = Fill::Solid;
};

// A drawn line for decoration, windowless like Shape. Its Left/Top/Width/Height
// are the bounding box of its ends, and moving or resizing the box carries the
// ends along.
class Line : public Control {
 public:
  Line(Form& owner, std::string name);
  int X1() const;
  int Y1() const;
  int X2() const;
  int Y2() const;
  void setX1(int v);
  void setY1(int v);
  void setX2(int v);
  void setY2(int v);
  void setEnds(int x1, int y1, int x2, int y2);
  std::uint32_t BorderColor() const { return borderColor_; }  // black until set
  void setBorderColor(std::uint32_t rgb);
  int BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int v);  // pixels, at least 1

 private:
  // Which corners of the box the ends sit at.
  bool x1Right_ = false;
  bool y1Below_ = false;
  std::uint32_t borderColor_ = 0;
  int borderWidth_ = 1;
};

// What typing into a focused list selects, as every desktop list does: the next
// entry (wrapping) whose text starts with what was typed, capital and small letters
// alike, blanks in front of it passed over. Characters typed in quick succession extend the prefix; after a pause it
// starts afresh. The same character typed again steps on to the next entry with it.
class TypeAhead {
 public:
  static constexpr std::int64_t kPauseUs = 1'000'000;
  // The entry the typed character selects, or `current` when none fits.
  int find(const std::vector<std::string>& entries, int current, char typed, std::int64_t nowUs);

 private:
  std::string prefix_;  // upper case
  std::int64_t lastUs_ = 0;
};

class ListBox : public Control {
 public:
  ListBox(Form& owner, std::string name);
  bool Sorted() const { return sorted_; }
  // A design-time property: set it before adding items. Sorted lists order by
  // UCase (accented letters too); entries equal that way keep the order of adding.
  void setSorted(bool v);
  void AddItem(std::string_view item);
  void AddItem(std::string_view item, int index);
  // Many entries at once, each with its ItemData, with one repaint: a sorted list
  // orders them as one AddItem after another would.
  struct Entry {
    std::string text;
    long data = 0;
  };
  void AddItems(std::vector<Entry> entries);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int index) const;
  // A number kept behind each entry (0 when added without one); another index
  // raises error 381.
  long ItemData(int index) const;
  void setItemData(int index, long data);
  // Where the last AddItem put its entry, or -1.
  int NewIndex() const { return newIndex_; }
  int ListIndex() const { return listIndex_; }
  // Selecting an entry runs Click when the selection changes.
  void setListIndex(int index);
  // The selected entry's text, or "" when nothing is selected.
  std::string Text() const;
  const std::vector<std::string>& items() const { return items_; }
  TypeAhead& typeAhead() { return typeAhead_; }

 private:
  bool sorted_ = false;
  TypeAhead typeAhead_;
  std::vector<std::string> items_;
  std::vector<long> itemData_;
  int listIndex_ = -1;
  int newIndex_ = -1;
};

class FileListBox : public Control {
 public:
  FileListBox(Form& owner, std::string name);
  // A native folder path; a missing folder raises error 76. The files are listed
  // in UCase order (accented letters too), byte order between names that differ only in case.
  const std::string& Path() const { return path_; }
  void setPath(const std::string& path);
  void Refresh();
  int ListCount() const { return static_cast<int>(listing_->names.size()); }
  const std::string& List(int index) const;
  // The file an entry stands for, by its name on disk: the entry's text may not
  // name it (a letter the code page lacks lists as "?"). Empty for another index.
  std::filesystem::path File(int index) const;
  // The listing the entries show, shared as it stands: a window that builds on it
  // keeps it, whatever later refreshes bring, without a copy of every name.
  const std::shared_ptr<const FolderListing>& listing() const { return listing_; }
  int ListIndex() const { return listIndex_; }
  void setListIndex(int index);
  const std::vector<std::string>& items() const { return listing_->names; }
  TypeAhead& typeAhead() { return typeAhead_; }

 private:
  TypeAhead typeAhead_;
  std::string path_;
  std::shared_ptr<const FolderListing> listing_;  // never null
  int listIndex_ = -1;

  void take(FolderListing&& listing);
};

class Timer : public Control {
 public:
  Timer(Form& owner, std::string name);
  ~Timer() override;
  int Interval() const { return interval_; }
  void setInterval(int ms);
  bool Enabled() const { return Control::Enabled(); }
  void setEnabled(bool v);

  std::function<void()> onTimer;

 private:
  friend class Runtime;
  void reschedule();
  int interval_ = 0;
  std::int64_t dueUs_ = -1;  // -1: not scheduled
  bool running_ = false;
  bool held_ = false;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Form& owner, std::string name);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  void setMin(int v);
  void setMax(int v);
  void setValue(int v);  // clamped to Min..Max

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};

}  // namespace qv
