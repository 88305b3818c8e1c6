/*
 * Holds the state of a form's controls and reports changes to the runtime. A control enters its
 * form's list when constructed and leaves it when destroyed. Most setters check the value, store
 * it and call changed(), which passes the control to the runtime; program handlers go through
 * fire(). Handlers run last, after the new state is stored and reported, since they may call back
 * into the same control. Font properties that a control leaves unset are looked up in its form.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace qv {

namespace {

// Accepts 24-bit values only. Callers run it before storing, so a rejected colour leaves the old
// one in place.
void requireColour(std::uint32_t rgb) {
  if (rgb > 0xFFFFFF) throw Error(kErrInvalidPropertyValue);
}

// Windows-1252 letters fold too, so "é" and "É" sort alike.
struct CaseFoldLess {
  bool operator()(const std::string& a, const std::string& b) const { return UCase(a) < UCase(b); }
};

}  // namespace

// ---------------------------------------------------------------- Styled

void Styled::setForeColor(std::uint32_t rgb) {
  requireColour(rgb);
  if (fore_ == rgb) return;
  fore_ = rgb;
  styleChanged();
}

void Styled::setBackColor(std::uint32_t rgb) {
  requireColour(rgb);
  if (back_ == rgb) return;
  back_ = rgb;
  styleChanged();
}

// An empty name means "inherit". The reference points into this object or its parent, so it is
// good only until that name is changed.
const std::string& Styled::FontName() const {
  const Styled* parent = fontParent();
  return fontName_.empty() && parent ? parent->FontName() : fontName_;
}

void Styled::setFontName(std::string name) {
  if (fontName_ == name) return;
  fontName_ = std::move(name);
  styleChanged();
}

// Zero marks an unset size, which is why setFontSize() refuses it.
double Styled::FontSize() const {
  const Styled* parent = fontParent();
  return fontSize_ == 0 && parent ? parent->FontSize() : fontSize_;
}

void Styled::setFontSize(double points) {
  // NaN needs the isfinite test, as it would pass a plain comparison with zero.
  if (!std::isfinite(points) || points <= 0) throw Error(kErrInvalidPropertyValue);
  if (fontSize_ == points) return;
  fontSize_ = points;
  styleChanged();
}

bool Styled::FontBold() const {
  if (bold_) return *bold_;
  const Styled* parent = fontParent();
  return parent && parent->FontBold();
}

void Styled::setFontBold(bool v) {
  // An unset value differs from false, so setting false on an inheriting control is stored and
  // then overrides a bold form.
  if (bold_ == v) return;
  bold_ = v;
  styleChanged();
}

bool Styled::FontUnderline() const {
  if (underline_) return *underline_;
  const Styled* parent = fontParent();
  return parent && parent->FontUnderline();
}

void Styled::setFontUnderline(bool v) {
  if (underline_ == v) return;
  underline_ = v;
  styleChanged();
}

// ---------------------------------------------------------------- Control

Control::Control(Form& owner, std::string name, ControlKind kind)
    : form_(&owner), name_(std::move(name)), kind_(kind) {
  // Like the designer, number the tab order by creation until the window says otherwise.
  tabIndex_ = static_cast<int>(owner.controls().size());
  // Comes after the index is taken, so the count leaves this control out and the first one gets 0.
  owner.addControl(this);
}

Control::~Control() {
  Runtime::get().controlGone(*this);
  form_->removeControl(this);
}

void Control::changed() { Runtime::get().notifyControl(*this); }

void Control::Refresh() { Runtime::get().repaintNow(*this); }

const Styled* Control::fontParent() const { return form_; }

bool Control::designing() const { return form_->designing(); }

// Handlers stay silent while the form is being designed, though the property change itself has
// already taken place.
void Control::fire(const std::function<void()>& handler) {
  if (handler && !designing()) handler();
}

void Control::setLeft(int v) {
  rect_.left = v;
  changed();
}
void Control::setTop(int v) {
  rect_.top = v;
  changed();
}
void Control::setWidth(int v) {
  rect_.width = v;
  changed();
}
void Control::setHeight(int v) {
  rect_.height = v;
  changed();
}
void Control::Move(int left, int top, int width, int height) {
  rect_ = {left, top, width, height};
  changed();
}

// Positions are relative to the container, so each enclosing frame's offset is added. A control at
// 10 in a frame at 50, itself in a frame at 100, has an absolute left of 160.
Rect Control::absoluteRect() const {
  Rect r = rect_;
  for (Control* c = container_; c; c = c->container_) {
    r.left += c->rect_.left;
    r.top += c->rect_.top;
  }
  return r;
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
  // A hidden control must not keep the focus; the runtime is told in the same way as when the
  // control is destroyed.
  if (!v && HasFocus()) Runtime::get().controlGone(*this);
}

void Control::setEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  changed();
}

void Control::setTabIndex(int v) {
  tabIndex_ = v;
  changed();
}
void Control::setTabStop(bool v) {
  tabStop_ = v;
  changed();
}
void Control::setToolTipText(std::string v) {
  toolTip_ = std::move(v);
  changed();
}
void Control::setTag(std::string v) { tag_ = std::move(v); }

// Containers must not form a loop: absoluteRect(), shown() and usable() follow the chain until it
// ends in null.
void Control::setContainer(Control* frame) {
  container_ = frame;
  changed();
}

// Position 0 moves the control to the end of the form's list, any other value to its start, and
// the others keep their order. With A, B, C, position 0 on A gives B, C, A. The form is notified
// because the order belongs to it.
void Control::ZOrder(int position) {
  auto& list = form_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (position == 0)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  Runtime::get().notifyForm(*form_);
}

void Control::SetFocus() { Runtime::get().setFocusFromCode(*this); }

bool Control::HasFocus() const { return Runtime::get().focusedControl() == this; }

// Depends on the kind alone; whether the control can be used at the moment is answered by
// usable().
bool Control::focusable() const {
  switch (kind_) {
    case ControlKind::TextBox:
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
      return true;
    default:
      return false;
  }
}

bool Control::windowless() const {
  switch (kind_) {
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Shape:
    case ControlKind::Line:
      return true;
    default:
      return false;
  }
}

// A hidden form or container hides everything inside it without altering the controls' own flags.
bool Control::shown() const {
  if (!form_->Visible()) return false;
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

// Disabling a frame makes its contents unusable in the same way, though their own Enabled still
// reads true.
bool Control::usable() const {
  if (!shown()) return false;
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::TextBox) {}

namespace {

// Without a line break the search gives npos and the whole text stays; "ab\r\ncd" gives "ab". The
// result is a view into the caller's text and must not outlive it.
std::string_view firstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

void TextBox::setText(std::string_view text) {
  text = firstLine(text);
  // An equal text ends here: the caret stays and no Change event fires, which also stops a handler
  // that sets the same text again from recursing.
  if (text_ == text) return;
  text_ = std::string(text);
  // Like the classic text box: the caret goes to the start after a code change.
  selStart_ = 0;
  selLength_ = 0;
  changed();
  fire(onChange);
}

void TextBox::setMaxLength(int v) {
  maxLength_ = v < 0 ? 0 : v;
  changed();
}
void TextBox::setLocked(bool v) {
  locked_ = v;
  changed();
}
void TextBox::setAlignment(Align a) {
  align_ = a;
  changed();
}

// Drops any selection, so code that selects a range has to set the start first and the length
// second. A start equal to the text length puts the caret after the last character.
void TextBox::setSelStart(int v) {
  const int len = static_cast<int>(text_.size());
  selStart_ = std::clamp(v, 0, len);
  selLength_ = 0;
  changed();
}

void TextBox::setSelLength(int v) {
  const int len = static_cast<int>(text_.size());
  // selStart_ never exceeds the text length, so the upper bound is not negative. With 10
  // characters and a start of 7, a length of 5 becomes 3.
  selLength_ = std::clamp(v, 0, len - selStart_);
  changed();
}

std::string TextBox::SelText() const {
  return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

void TextBox::paste(std::string_view text) {
  text = firstLine(text);
  if (maxLength_ > 0) {
    // The selected characters are about to be replaced, so they count as free: limit 10, 8
    // characters with 3 selected, leaves room for 5. A text already over its limit gives 0, and
    // the paste then only removes the selection.
    const int room = std::max(maxLength_ - (static_cast<int>(text_.size()) - selLength_), 0);
    text = text.substr(0, static_cast<std::size_t>(room));
  }
  setSelText(text);
}

void TextBox::setSelText(std::string_view text) {
  text = firstLine(text);
  std::string next = text_;
  // Edits a copy so that the result can be compared with the old text. Replacing the "b" of "abc"
  // with "xy" gives "axyc" and puts the caret at 3; a replacement that changes nothing still moves
  // the caret but fires no Change.
  next.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
  const int caret = selStart_ + static_cast<int>(text.size());
  if (next != text_) {
    text_ = std::move(next);
    selStart_ = caret;
    selLength_ = 0;
    changed();
    fire(onChange);
  } else {
    selStart_ = caret;
    selLength_ = 0;
    changed();
  }
}

// ---------------------------------------------------------------- Label, button, frame, image

Label::Label(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Label) {}
void Label::setCaption(std::string_view v) {
  if (caption_ == v) return;
  caption_ = std::string(v);
  changed();
}
void Label::setAlignment(Align a) {
  align_ = a;
  changed();
}

CommandButton::CommandButton(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::CommandButton) {}
void CommandButton::setCaption(std::string_view v) {
  if (caption_ == v) return;
  caption_ = std::string(v);
  changed();
}
void CommandButton::Click() { fire(onClick); }

Frame::Frame(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Frame) {}
void Frame::setCaption(std::string_view v) {
  caption_ = std::string(v);
  changed();
}

Image::Image(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Image) {}
void Image::setPicture(std::string v) {
  picture_ = std::move(v);
  changed();
}

// ---------------------------------------------------------------- Shape, Line

Shape::Shape(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Shape) {}

void Shape::setType(ShapeType t) {
  type_ = t;
  changed();
}
void Shape::setBorderColor(std::uint32_t rgb) {
  requireColour(rgb);
  borderColor_ = rgb;
  changed();
}
void Shape::setBorderWidth(int v) {
  if (v < 0) throw Error(kErrInvalidPropertyValue);
  borderWidth_ = v;
  changed();
}
void Shape::setFillColor(std::uint32_t rgb) {
  requireColour(rgb);
  fillColor_ = rgb;
  changed();
}
void Shape::setFillStyle(Fill f) {
  fillStyle_ = f;
  changed();
}

Line::Line(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Line) {}

// The rectangle holds no direction, so two flags tell which corner is the first end. A line from
// (30,10) to (10,50) is stored as left 10, top 10, width 20, height 40 with x1Right_ set, and X1
// reads back as 10 + 20.
int Line::X1() const { return x1Right_ ? Left() + Width() : Left(); }
int Line::Y1() const { return y1Below_ ? Top() + Height() : Top(); }
int Line::X2() const { return x1Right_ ? Left() : Left() + Width(); }
int Line::Y2() const { return y1Below_ ? Top() : Top() + Height(); }
// Each of these setters reads the other three coordinates before setEnds() rewrites the flags and
// the rectangle they are computed from.
void Line::setX1(int v) { setEnds(v, Y1(), X2(), Y2()); }
void Line::setY1(int v) { setEnds(X1(), v, X2(), Y2()); }
void Line::setX2(int v) { setEnds(X1(), Y1(), v, Y2()); }
void Line::setY2(int v) { setEnds(X1(), Y1(), X2(), v); }

void Line::setEnds(int x1, int y1, int x2, int y2) {
  // The flags are set before Move(), because Move() notifies and the ends must already read
  // correctly by then.
  x1Right_ = x1 > x2;
  y1Below_ = y1 > y2;
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void Line::setBorderColor(std::uint32_t rgb) {
  requireColour(rgb);
  borderColor_ = rgb;
  changed();
}
void Line::setBorderWidth(int v) {
  if (v < 1) throw Error(kErrInvalidPropertyValue);
  borderWidth_ = v;
  changed();
}

// ---------------------------------------------------------------- OptionButton, CheckBox

OptionButton::OptionButton(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::OptionButton) {}

void OptionButton::setCaption(std::string_view v) {
  caption_ = std::string(v);
  changed();
}

void OptionButton::setGroup(std::string group) { group_ = std::move(group); }

void OptionButton::setValue(bool v) {
  if (value_ == v) return;
  value_ = v;
  changed();
  // Switching a button off neither fires Click nor selects another, so a group may have no button
  // on.
  if (!v) return;
  for (Control* c : form().controls()) {
    if (c == this || c->kind() != ControlKind::OptionButton) continue;
    auto* other = static_cast<OptionButton*>(c);
    // Buttons without a group name belong together when they share a container; named ones match
    // by name across containers. A named and an unnamed button never affect each other.
    const bool sameGroup = group_.empty() ? (other->group_.empty() && other->container() == container())
                                          : other->group_ == group_;
    if (sameGroup && other->value_) {
      // Written directly, so the buttons switched off raise no Click. They are all off before this
      // button's handler runs.
      other->value_ = false;
      other->changed();
    }
  }
  fire(onClick);
}

CheckBox::CheckBox(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::CheckBox) {}

void CheckBox::setCaption(std::string_view v) {
  caption_ = std::string(v);
  changed();
}

void CheckBox::setValue(int v) {
  if (v < 0 || v > 2) throw Error(kErrInvalidPropertyValue);
  if (value_ == v) return;
  value_ = v;
  changed();
  fire(onClick);
}

// ---------------------------------------------------------------- ListBox

// ---------------------------------------------------------------- TypeAhead

int TypeAhead::find(const std::vector<std::string>& entries, int current, char typed, std::int64_t nowUs) {
  // After a pause longer than kPauseUs the typed character starts a new search; until then it
  // extends the old one.
  if (nowUs - lastUs_ > kPauseUs) prefix_.clear();
  lastUs_ = nowUs;
  prefix_ += UCase(std::string(1, typed));
  const int count = static_cast<int>(entries.size());
  if (count == 0) return current;
  // One character, or the same one again and again: step past the selected entry.
  // A longer prefix may still fit the entry its start already found.
  const bool stepping = prefix_.find_first_not_of(prefix_[0]) == std::string::npos;
  // With "Sam", "Sue", "Tom" and Sam selected, typing "s" steps on to Sue. A "u" soon after makes
  // the prefix "SU", which is searched from Sue itself and stays there.
  const std::string_view wanted = stepping ? std::string_view(prefix_).substr(0, 1) : std::string_view(prefix_);
  const int from = stepping ? current + 1 : std::max(current, 0);
  // Blanks in front of an entry show as nothing: the file window's name order puts
  // one before every name, and the user types the name's first letter.
  auto startsWithWanted = [&](std::string_view text) { return UCase(text.substr(0, wanted.size())) == wanted; };
  for (int i = 0; i < count; ++i) {
    // Wraps past the end, so when stepping from a selected entry that entry is tried last. With
    // nothing selected (-1) the search begins at 0.
    const int at = (from + i) % count;
    const std::string_view entry = entries[static_cast<std::size_t>(at)];
    // An entry made only of blanks has no first letter; the min turns npos into the entry's
    // length, where substr would otherwise throw.
    if (startsWithWanted(entry) || startsWithWanted(entry.substr(std::min(entry.find_first_not_of(' '), entry.size()))))
      return at;
  }
  // Without a match the selection stays, but the typed characters remain in the prefix until the
  // pause has passed.
  return current;
}

ListBox::ListBox(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::ListBox) {}

// Existing entries are not rearranged. Sorted additions rely on the list being in order already,
// so switch this on while it is empty.
void ListBox::setSorted(bool v) { sorted_ = v; }

void ListBox::AddItem(std::string_view item) {
  std::string s(item);
  int index = ListCount();
  // The new entry goes after its equals: "APPLE" added to "apple", "Pear" gets index 1.
  if (sorted_) index = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), s, CaseFoldLess{}) - items_.begin());
  items_.insert(items_.begin() + index, std::move(s));
  itemData_.insert(itemData_.begin() + index, 0);
  // Keeps the same entry selected when one is inserted at or before it. An index of -1 is never
  // moved, since insert positions start at 0.
  if (listIndex_ >= index) ++listIndex_;
  newIndex_ = index;
  changed();
}

// The given position wins over sorting, and an index equal to the count appends.
void ListBox::AddItem(std::string_view item, int index) {
  if (index < 0 || index > ListCount()) throw Error(kErrInvalidPropertyValue);
  items_.insert(items_.begin() + index, std::string(item));
  itemData_.insert(itemData_.begin() + index, 0);
  if (listIndex_ >= index) ++listIndex_;
  newIndex_ = index;
  changed();
}

// Merges the sorted new entries with the old list in one pass and notifies once for the whole
// batch. Adding "c", "a" to a sorted "b", "d" gives a, b, c, d: a selected "b" moves from 0 to 1,
// and newIndex_ ends at 2, the last new entry placed.
void ListBox::AddItems(std::vector<Entry> entries) {
  if (entries.empty()) return;
  if (sorted_) {
    // Folded once per entry; equal keys keep their order of adding, and go after
    // the equal entries already listed.
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(UCase(entries[i].text), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> oldItems;
    std::vector<long> oldData;
    oldItems.swap(items_);
    oldData.swap(itemData_);
    const int oldSelected = listIndex_;
    items_.reserve(oldItems.size() + entries.size());
    itemData_.reserve(oldItems.size() + entries.size());
    std::size_t o = 0;
    // The folded key of the next old entry is kept so that it is not computed again for every
    // comparison. The empty string is never compared, as the loop tests o first.
    std::string oldKey = o < oldItems.size() ? UCase(oldItems[o]) : std::string();
    listIndex_ = -1;
    auto takeOld = [&] {
      // Tests the old position before o advances and records where the selected entry lands in the
      // new list.
      if (static_cast<int>(o) == oldSelected) listIndex_ = static_cast<int>(items_.size());
      items_.push_back(std::move(oldItems[o]));
      itemData_.push_back(oldData[o]);
      ++o;
      if (o < oldItems.size()) oldKey = UCase(oldItems[o]);
    };
    for (auto& [key, i] : keys) {
      while (o < oldItems.size() && !(key < oldKey)) takeOld();
      newIndex_ = static_cast<int>(items_.size());
      items_.push_back(std::move(entries[i].text));
      itemData_.push_back(entries[i].data);
    }
    while (o < oldItems.size()) takeOld();
  } else {
    for (Entry& e : entries) {
      newIndex_ = static_cast<int>(items_.size());
      items_.push_back(std::move(e.text));
      itemData_.push_back(e.data);
    }
  }
  changed();
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) throw Error(kErrInvalidPropertyValue);
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  // Removing the selected entry clears the selection without a Click. An entry further down keeps
  // its selection under a lower index: with 3 selected, removing 1 leaves 2.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  changed();
}

void ListBox::Clear() {
  items_.clear();
  itemData_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  changed();
}

const std::string& ListBox::List(int index) const {
  // Returned by reference, so the empty result needs storage that outlives the call.
  static const std::string empty;
  if (index < 0 || index >= ListCount()) return empty;
  return items_[static_cast<size_t>(index)];
}

long ListBox::ItemData(int index) const {
  if (index < 0 || index >= ListCount()) throw Error(kErrInvalidPropertyArrayIndex);
  return itemData_[static_cast<size_t>(index)];
}

void ListBox::setItemData(int index, long data) {
  if (index < 0 || index >= ListCount()) throw Error(kErrInvalidPropertyArrayIndex);
  itemData_[static_cast<size_t>(index)] = data;
}

void ListBox::setListIndex(int index) {
  // -1 is allowed and clears the selection; that too fires Click if an entry was selected.
  if (index < -1 || index >= ListCount()) throw Error(kErrInvalidPropertyValue);
  if (listIndex_ == index) return;
  listIndex_ = index;
  changed();
  fire(onClick);
}

std::string ListBox::Text() const { return listIndex_ < 0 ? std::string() : items_[static_cast<size_t>(listIndex_)]; }

// ---------------------------------------------------------------- FileListBox

FileListBox::FileListBox(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::FileListBox), listing_(std::make_shared<const FolderListing>()) {}

void FileListBox::setPath(const std::string& path) {
  // Raises 76 for a missing folder. Room is made for as many files as listed now.
  FolderListing listing = ListFolderFiles(path, FolderOrder::Folded, listing_->names.size());
  path_ = path;
  take(std::move(listing));
  listIndex_ = -1;
  changed();
}

void FileListBox::Refresh() {
  if (path_.empty()) return;
  take(ListFolderFiles(path_, FolderOrder::Folded, listing_->names.size()));
  // The selected index is kept as long as the new listing still reaches it.
  if (listIndex_ >= ListCount()) listIndex_ = -1;
  changed();
}

// Replaces the listing as a whole instead of editing it, so a holder of the earlier shared pointer
// keeps an unchanged list. The pointer is never null, because the constructor starts with an empty
// listing.
void FileListBox::take(FolderListing&& listing) { listing_ = std::make_shared<const FolderListing>(std::move(listing)); }

std::filesystem::path FileListBox::File(int index) const {
  if (index < 0 || index >= ListCount()) return {};
  // Uses the name on disk, while List() returns the listed name; both go by the same index.
  return std::filesystem::path(path_) / listing_->diskName(static_cast<size_t>(index));
}

const std::string& FileListBox::List(int index) const {
  static const std::string empty;
  if (index < 0 || index >= ListCount()) return empty;
  return listing_->names[static_cast<size_t>(index)];
}

void FileListBox::setListIndex(int index) {
  if (index < -1 || index >= ListCount()) throw Error(kErrInvalidPropertyValue);
  if (listIndex_ == index) return;
  listIndex_ = index;
  changed();
  fire(onClick);
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Timer) {
  Control::setVisible(false);
}

// Runs before the base destructor takes the control off its form.
Timer::~Timer() { Runtime::get().timerGone(*this); }

void Timer::setInterval(int ms) {
  if (ms < 0) throw Error(kErrInvalidPropertyValue);
  interval_ = ms;
  reschedule();
}

void Timer::setEnabled(bool v) {
  // Only a real change reaches the runtime here, whereas setInterval() reschedules even for the
  // same interval.
  if (Control::Enabled() == v) return;
  Control::setEnabled(v);
  reschedule();
}

void Timer::reschedule() { Runtime::get().timerChanged(*this); }

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::ProgressBar) {}

void ProgressBar::setMin(int v) {
  min_ = v;
  // Moving a limit pulls the value along, and widening the range later does not bring the old
  // value back: 50 becomes 40 under a maximum of 40 and stays there.
  value_ = std::max(value_, min_);
  changed();
}
void ProgressBar::setMax(int v) {
  max_ = v;
  value_ = std::min(value_, max_);
  changed();
}
void ProgressBar::setValue(int v) {
  // std::clamp needs a lower bound no greater than the upper one, which may not hold between
  // setMin() and setMax(). With a minimum of 200 and a maximum of 100, any value becomes 200.
  value_ = std::clamp(v, min_, std::max(min_, max_));
  changed();
}

}  // namespace qv
