#pragma once
// The entry boxes' rules as data. A rule family is a small object of one kind
// (number, name, volume pair, whole number in a range, tenths in a range, the
// minute and second boxes of a time pair in editors/time_rules.h, and whatever kinds
// later editors bring) that knows what a box of that kind does on getting and
// losing the focus. A row binds one entry box of one editor to a rule, with
// everything that is the box's own: its hint, what its focus selects, its messages
// with their titles, what a refused entry becomes and where the focus goes back to.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/controls.h"
#include "staging/recipe_view.h"

namespace qv {

class RecipeEditorWindow;
class BatchColumn;
struct FieldRuleRow;

// One message box of a check: its text and the title bound to it.
struct FieldMessage {
  std::string_view text;
  std::string_view title;
};

// The messages a row gives its rule; each family says which it shows.
struct FieldMessages {
  FieldMessage notNumber{};
  FieldMessage outOfRange{};
  FieldMessage notWhole{};
  FieldMessage notStep{};
  FieldMessage tooGreat{};    // past a limit with a message of its own
  FieldMessage belowFloor{};  // under a floor that corrects the entry
};

enum class HeaderBox : std::uint8_t { None, Name, Number };

// An entry box of an editor: a header box, or a role in a column (0 small or half,
// 1 medium or full, 2 large).
struct FieldBox {
  HeaderBox header = HeaderBox::None;
  int column = -1;
  BatchRole role = BatchRole::VolumeOunces;
};
constexpr FieldBox headerField(HeaderBox header) { return FieldBox{header, -1, BatchRole::VolumeOunces}; }
constexpr FieldBox columnField(int column, BatchRole role) { return FieldBox{HeaderBox::None, column, role}; }

// What a box does to its own text on getting the focus, before it selects it.
enum class FocusRewrite : std::uint8_t {
  None,
  WholeNumber,  // a number is rewritten as its nearest whole number (half to even)
};

// What a box selects on getting the focus.
enum class FocusSelection : std::uint8_t {
  WholeText,
  FirstCharacter,  // a drip-out minute box: the whole value of a one-digit minute
};

// One rule's event at one box.
struct FieldEvent {
  RecipeEditorWindow& editor;
  TextBox& box;
  BatchColumn* column;  // the box's column; nullptr for a header box
  const FieldRuleRow& row;

  // Shows the message with its title.
  void tell(const FieldMessage& message) const;
  // Tells the message, applies the row's correction and sends the focus back where
  // the row says; a box the user cannot type into keeps no focus, since nothing in
  // it can be corrected.
  void refuse(const FieldMessage& message) const;
};

// The unit of a box of a volume or dilution pair.
enum class VolumeUnit : std::uint8_t { Ounces, Liters };

// Whether the capture can read a box's text, and if not, why.
enum class CaptureCheck : std::uint8_t {
  Readable,
  NotNumber,  // the row's notNumber message (outOfRange where it has none)
  PastRange,  // the row's tooGreat message (outOfRange where it has none)
};

class FieldRule {
 public:
  // After the hint and the row's rewrite, once the row's selection is made.
  virtual void gotFocus(const FieldEvent& event) const;
  virtual void lostFocus(const FieldEvent& event) const = 0;
  // Whether the capture can read the box's text: a number, unless the rule allows a
  // word of its own, no larger than the box takes. A box its check was never run on
  // may hold anything, thousands of pasted digits too.
  virtual CaptureCheck captureCheck(std::string_view text) const;
  // The unit of a box of a volume or dilution pair; none for any other box.
  virtual std::optional<VolumeUnit> pairUnit() const { return std::nullopt; }

 protected:
  constexpr FieldRule() = default;
  constexpr ~FieldRule() = default;
  // The largest number, either side of 0, that the box takes: past it a number is
  // past the box's range, however many digits it has.
  virtual double largest() const = 0;
};

// The number a box holds; nothing when its text is none. One past the double range
// reads as an infinity, past every box's range, so that it gets the box's own
// message rather than an overflow.
std::optional<double> fieldNumber(std::string_view text);
// The volume a volume box's text starts with (0 when none), as a Single whose
// conversion into the other unit (and its count of half ounces) is a Single too;
// nothing for a number too large for that.
std::optional<float> typedVolume(std::string_view text);

struct FieldRuleRow {
  FieldBox box;
  std::string_view hint;  // written into lblPrompt on focus
  const FieldRule* rule;
  FieldMessages messages{};
  FocusRewrite onFocus = FocusRewrite::None;
  // A refused entry: stays as typed (nullopt) or is replaced by this text.
  std::optional<std::string_view> refusedText{};
  // A refused entry: the focus returns to the box itself (nullopt) or to this box
  // of its column.
  std::optional<BatchRole> refocus{};
  FocusSelection selects = FocusSelection::WholeText;
};

// An editor's table from its parts (its header and column rows, each column's time
// rows, ...), so that rows made by a helper per column need not be written out.
template <std::size_t... N>
constexpr std::array<FieldRuleRow, (N + ...)> joinRows(const std::array<FieldRuleRow, N>&... parts) {
  std::array<FieldRuleRow, (N + ...)> rows{};
  auto next = rows.begin();
  ((next = std::copy(parts.begin(), parts.end(), next)), ...);
  return rows;
}

// ---- the rule families of the number, name, volume, bypass, gate and clean-out boxes

// How the number box knows a no-name recipe, which keeps its number 0.
enum class NoNameNumber : std::uint8_t {
  // The editor's own word, or its locked number box reading 0 (after a preset, a
  // load or a save of one).
  EditorHoldsOne,
  // The staged recipe name is one of the two no-name names. For an editor whose
  // number box is always locked, where a locked 0 tells nothing.
  StagedName,
};

// The recipe number: a whole number from `low` to `high`, shown in the editor's
// number format. The range is not asked of a no-name recipe, which keeps its 0.
// Messages: notNumber, outOfRange, notWhole.
class RecipeNumberRule final : public FieldRule {
 public:
  constexpr RecipeNumberRule(double low, double high, NoNameNumber noName = NoNameNumber::EditorHoldsOne)
      : low_(low), high_(high), noName_(noName) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return high_; }
  bool holdsNoName(const FieldEvent& event) const;

  double low_;
  double high_;
  NoNameNumber noName_;
};

// The recipe name: refuses nothing; on focus the LOCK box follows the lock letter,
// on leaving a name enables Save, Write and Print and the text turns upper case.
// An editor with fixed recipes gives their names: on focus the box then locks while
// it reads one of them and unlocks otherwise, and, where `followsNumberLock`, stays
// locked while the number box is.
class RecipeNameRule final : public FieldRule {
 public:
  constexpr RecipeNameRule() = default;
  constexpr RecipeNameRule(std::span<const std::string_view> lockingNames, bool followsNumberLock)
      : lockingNames_(lockingNames), followsNumberLock_(followsNumberLock) {}
  void gotFocus(const FieldEvent& event) const override;
  void lostFocus(const FieldEvent& event) const override;
  CaptureCheck captureCheck(std::string_view) const override { return CaptureCheck::Readable; }

 private:
  double largest() const override { return 0; }
  std::span<const std::string_view> lockingNames_{};
  bool followsNumberLock_ = false;
};

// A number box beside fixed recipes: on focus it locks, with no hint, while it reads
// one of their numbers, and unlocks otherwise. A whole number is rewritten in the
// editor's number format. The range from `low` to `high` is asked only while the
// editor's word is `rangeWord` and the staged name is no no-name name. A refusal
// sends the focus back first and then empties the box, so that leaving it empty
// repeats the message until a number is given.
// Messages: notNumber, outOfRange, notWhole.
class LockingNumberRule final : public FieldRule {
 public:
  constexpr LockingNumberRule(std::span<const std::string_view> lockingNumbers, double low, double high,
                              std::string_view rangeWord)
      : lockingNumbers_(lockingNumbers), low_(low), high_(high), rangeWord_(rangeWord) {}
  void gotFocus(const FieldEvent& event) const override;
  void lostFocus(const FieldEvent& event) const override;

 private:
  // The range is asked only sometimes; a number is held as a 16-bit integer always.
  double largest() const override { return 32767; }
  std::span<const std::string_view> lockingNumbers_;
  double low_;
  double high_;
  std::string_view rangeWord_;
};

// One box of a column's volume pair. Leaving it writes its value, converted in
// single precision, into the partner box; a number below the floor switches the
// column off ("OFF"), and a value typed in place of "OFF" switches it back on.
// Messages: notNumber, outOfRange (above the ceiling), notStep.
class VolumeRule final : public FieldRule {
 public:
  using Unit = VolumeUnit;
  // What leaving the box stages of the column's ounces and liters, so that a file
  // window's Save made before the editor's own capture finds the volumes as last
  // typed. The liters box stages the ounces in one of two ways.
  enum class Staging : std::uint8_t {
    None,
    HalfOunceCount,    // the ounces as a count of half ounces (2 L: 135)
    NearestHalfOunce,  // the ounces to the nearest half ounce (2 L: 67.5)
  };
  constexpr VolumeRule(Unit unit, double floor, double ceiling, bool halfSteps, Staging staging = Staging::None)
      : unit_(unit), floor_(floor), ceiling_(ceiling), halfSteps_(halfSteps), staging_(staging) {}
  void gotFocus(const FieldEvent& event) const override;
  void lostFocus(const FieldEvent& event) const override;
  CaptureCheck captureCheck(std::string_view text) const override;
  std::optional<VolumeUnit> pairUnit() const override { return unit_; }

 private:
  double largest() const override { return ceiling_; }
  Unit unit_;
  double floor_;
  double ceiling_;
  bool halfSteps_;
  Staging staging_;
};

// A whole number from `low` to `high`, rewritten without leading zeros or fraction.
// Messages: notNumber, outOfRange, notWhole.
class WholeNumberRule final : public FieldRule {
 public:
  constexpr WholeNumberRule(double low, double high) : low_(low), high_(high) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return std::max(-low_, high_); }
  double low_;
  double high_;
};

// A number from `low` to `high`, rewritten rounded to tenths in its shortest form;
// a typed value exactly halfway (2.45) goes to the even tenth, as the digits read.
// Messages: notNumber, outOfRange.
class TenthsRule final : public FieldRule {
 public:
  constexpr TenthsRule(double low, double high) : low_(low), high_(high) {}
  void lostFocus(const FieldEvent& event) const override;

 private:
  double largest() const override { return std::max(-low_, high_); }
  double low_;
  double high_;
};

// The conversions of a volume pair, in single precision as the tags were always
// composed: liters shown "#.00", ounces taken to the nearest half ounce "###.0".
float litersFromOunces(float ounces);
float nearestHalfOunce(float liters);
std::string litersTextFromOunces(float ounces);
std::string ouncesTextFromLiters(float liters);

}  // namespace qv
