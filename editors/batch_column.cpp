/*
 * Turns an editor's table of control specs into one column of boxes, labels and buttons, and later
 * shows, hides, resets and numbers them by role. infoOf fixes the shape and rows of a role, and
 * the constructor uses it to place and stack the controls. The constructor also records the table
 * order in order_, which the later loops follow. OFF in a volume box is the state that decides
 * whether the rest of the column belongs on screen, and switchColumnUnits carries it from one
 * unit's box to the other's.
 */
#include "editors/batch_column.h"

#include "platform/error.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

// How a role is drawn within its column.
enum class Piece : std::uint8_t { Whole, Minute, Colon, Second, Display, Button };

// The geometry and starting state of a role, the same for every editor; only the names, texts and
// limits come from the editor's table.
struct RoleInfo {
  Piece piece;
  BatchRow first;
  BatchRow last;  // a mode button spans the rows of its mode
  bool modeTime;  // a brew-mode time box: disabled until its mode is set
};

// Maps a role to its shape and rows. The switch has no default label, so a compiler can warn when
// a new role lacks a case.
constexpr RoleInfo infoOf(BatchRole role) {
  using R = BatchRole;
  using W = BatchRow;
  switch (role) {
    case R::VolumeOunces:
    case R::VolumeLiters: return {Piece::Whole, W::Volume, W::Volume, false};
    case R::DilutionOunces:
    case R::DilutionLiters: return {Piece::Whole, W::DilutionVolume, W::DilutionVolume, false};
    case R::DilutionDelayMin: return {Piece::Minute, W::DilutionDelay, W::DilutionDelay, false};
    case R::DilutionDelayColon: return {Piece::Colon, W::DilutionDelay, W::DilutionDelay, false};
    case R::DilutionDelaySec: return {Piece::Second, W::DilutionDelay, W::DilutionDelay, false};
    case R::Bypass: return {Piece::Whole, W::Bypass, W::Bypass, false};
    case R::PulseButton: return {Piece::Button, W::PulseFirstOn, W::PulseLastOn, false};
    case R::PulseFirstOnDisplay: return {Piece::Display, W::PulseFirstOn, W::PulseFirstOn, false};
    case R::PulseFirstOnMin: return {Piece::Minute, W::PulseFirstOn, W::PulseFirstOn, true};
    case R::PulseFirstOnColon: return {Piece::Colon, W::PulseFirstOn, W::PulseFirstOn, false};
    case R::PulseFirstOnSec: return {Piece::Second, W::PulseFirstOn, W::PulseFirstOn, true};
    case R::PulseOffDisplay: return {Piece::Display, W::PulseOff, W::PulseOff, false};
    case R::PulseOffMin: return {Piece::Minute, W::PulseOff, W::PulseOff, true};
    case R::PulseOffColon: return {Piece::Colon, W::PulseOff, W::PulseOff, false};
    case R::PulseOffSec: return {Piece::Second, W::PulseOff, W::PulseOff, true};
    case R::PulseLastOnDisplay: return {Piece::Display, W::PulseLastOn, W::PulseLastOn, false};
    case R::PulseLastOnMin: return {Piece::Minute, W::PulseLastOn, W::PulseLastOn, true};
    case R::PulseLastOnColon: return {Piece::Colon, W::PulseLastOn, W::PulseLastOn, false};
    case R::PulseLastOnSec: return {Piece::Second, W::PulseLastOn, W::PulseLastOn, true};
    // Easy Pulse shares the Brew row with the plain brew time: its button and display box lie over
    // the BrewMin and BrewSec pair.
    case R::EasyPulseButton: return {Piece::Button, W::Brew, W::Brew, false};
    case R::EasyPulseDisplay: return {Piece::Display, W::Brew, W::Brew, false};
    case R::BrewMin: return {Piece::Minute, W::Brew, W::Brew, true};
    case R::BrewColon: return {Piece::Colon, W::Brew, W::Brew, false};
    case R::BrewSec: return {Piece::Second, W::Brew, W::Brew, true};
    case R::PreButton: return {Piece::Button, W::PreOn, W::PreOff, false};
    case R::PreOnDisplay: return {Piece::Display, W::PreOn, W::PreOn, false};
    case R::PreOnMin: return {Piece::Minute, W::PreOn, W::PreOn, true};
    case R::PreOnColon: return {Piece::Colon, W::PreOn, W::PreOn, false};
    case R::PreOnSec: return {Piece::Second, W::PreOn, W::PreOn, true};
    case R::PreOffDisplay: return {Piece::Display, W::PreOff, W::PreOff, false};
    case R::PreOffMin: return {Piece::Minute, W::PreOff, W::PreOff, true};
    case R::PreOffColon: return {Piece::Colon, W::PreOff, W::PreOff, false};
    case R::PreOffSec: return {Piece::Second, W::PreOff, W::PreOff, true};
    case R::DripMin: return {Piece::Minute, W::Drip, W::Drip, false};
    case R::DripColon: return {Piece::Colon, W::Drip, W::Drip, false};
    case R::DripSec: return {Piece::Second, W::Drip, W::Drip, false};
    case R::Gate: return {Piece::Whole, W::Gate, W::Gate, false};
    case R::CleanOut: return {Piece::Whole, W::CleanOut, W::CleanOut, false};
  }
  // Reached only by a role without a case above, which is then laid out as a full-width box in the
  // volume row.
  return {Piece::Whole, W::Volume, W::Volume, false};
}

constexpr const char* kDisplayToolTip = "Double Click To Set Time";

// Stacking: the later layer lies above (boxes, then display boxes, then mode buttons).
int layerOf(Piece piece) {
  switch (piece) {
    case Piece::Display: return 1;
    case Piece::Button: return 2;
    default: return 0;
  }
}

// The volume boxes hold the OFF text that hides the rest of a column, so the column set leaves
// them out and hide() keeps them on screen.
bool isVolume(BatchRole role) { return role == BatchRole::VolumeOunces || role == BatchRole::VolumeLiters; }

// False for every role that belongs to no unit, so a false result does not mean the role belongs
// to the other unit.
bool ofUnit(BatchRole role, bool english) {
  return english ? (role == BatchRole::VolumeOunces || role == BatchRole::DilutionOunces)
                 : (role == BatchRole::VolumeLiters || role == BatchRole::DilutionLiters);
}

}  // namespace

BatchColumn::BatchColumn(Form& window, const BatchGridLayout& grid, const BatchColumnSpec& spec) {
  const int w = grid.columnWidth;
  const int h = grid.boxHeight;
  // A time pair: minutes on the left, ":" between, seconds from a little past the middle.
  const int minuteWidth = w * 45 / 100;
  // Integer division rounds down: at the default width of 170 the minutes get 76 pixels, the
  // seconds start at 93 and take 77, and the colon fills the 17 between, so the three parts add up
  // to 170.
  const int secondLeft = w * 55 / 100;
  const int buttonMargin = 2;

  // One pass for each layer, because a control made later lies above the earlier ones. The limit
  // must stay one more than the highest value layerOf returns, or the controls of the top layer
  // would never be made.
  for (int layer = 0; layer < 3; ++layer) {
    for (const BatchControlSpec& c : spec.controls) {
      const RoleInfo info = infoOf(c.role);
      if (layerOf(info.piece) != layer) continue;
      const int top = grid.top(info.first);
      const std::string name(c.name);
      Control* made = nullptr;
      switch (info.piece) {
        case Piece::Button: {
          auto& b = window.make<CommandButton>(name);
          b.setCaption(c.text);
          // The button overlaps its rows by the margin on both sides. With row tops 100, 126 and
          // 152 and a box height of 22, the bottom is 176, the top 98 and the height 78.
          const int bottom = grid.top(info.last) + h + buttonMargin;
          b.Move(spec.left, top - buttonMargin, w, bottom - (top - buttonMargin));
          made = &b;
          break;
        }
        case Piece::Colon: {
          auto& l = window.make<Label>(name);
          l.setCaption(c.text.empty() ? std::string_view(":") : c.text);
          l.setAlignment(Align::Center);
          l.Move(spec.left + minuteWidth, top + 2, secondLeft - minuteWidth, h - 4);
          made = &l;
          break;
        }
        default: {
          auto& t = window.make<TextBox>(name);
          t.setMaxLength(c.maxLength);
          if (info.piece == Piece::Display) {
            t.setText(c.text.empty() ? kOffText : c.text);
            // Locked keeps typing out even after a brew mode enables the box; the time is entered
            // in the pair beneath, which a double click uncovers.
            t.setLocked(true);
            t.setEnabled(false);
            t.setAlignment(Align::Center);
            t.setToolTipText(kDisplayToolTip);
            t.Move(spec.left, top, w, h);
          } else {
            t.setText(c.text);
            if (info.piece == Piece::Minute) {
              t.setAlignment(Align::Right);
              t.Move(spec.left, top, minuteWidth, h);
            } else if (info.piece == Piece::Second) {
              t.setAlignment(Align::Left);
              t.Move(spec.left + secondLeft, top, w - secondLeft, h);
            } else {
              t.setAlignment(Align::Center);
              t.Move(spec.left, top, w, h);
            }
            if (info.modeTime) t.setEnabled(false);
          }
          made = &t;
          break;
        }
      }
      // Comes after the switch so that a tool tip from the table replaces the standard one of a
      // display box.
      if (!c.toolTip.empty()) made->setToolTipText(std::string(c.toolTip));
      place(c.role, *made);
    }
  }
  // A separate loop, since the passes above run by layer: order_ must keep the table order for the
  // tab stops.
  for (const BatchControlSpec& c : spec.controls) order_.push_back(c.role);
}

// Returns pointers to controls made on the window; the vector does not own them.
std::vector<Control*> BatchColumn::columnSet() const {
  std::vector<Control*> set;
  for (BatchRole role : order_)
    if (!isVolume(role)) set.push_back(at(role));
  return set;
}

// Changes visibility only, so texts and enabled states are still there when the column is shown
// again.
void BatchColumn::hide() const {
  for (Control* c : columnSet()) c->setVisible(false);
}

bool BatchColumn::show() const {
  if (volumeOff()) return false;
  // Any unit setting other than metric counts as English.
  const bool english = modPellicor().Units != kUnitsMetric;
  for (BatchRole role : order_) {
    if (isVolume(role)) continue;
    // Only one dilution box belongs on screen: the one of the current units.
    if ((role == BatchRole::DilutionOunces || role == BatchRole::DilutionLiters) && !ofUnit(role, english)) continue;
    // This includes the mode buttons and display boxes, which cover the time pairs again; the
    // texts in the pairs are not reset here.
    at(role)->setVisible(true);
  }
  return true;
}

void BatchColumn::hideAll() const {
  for (BatchRole role : order_) at(role)->setVisible(false);
}

// Tests both units in turn instead of using a plain else, so that controls belonging to neither
// unit keep their visibility.
void BatchColumn::showUnitBoxes(bool english) {
  for (BatchRole role : order_) {
    if (ofUnit(role, english))
      at(role)->setVisible(true);
    else if (ofUnit(role, !english))
      at(role)->setVisible(false);
  }
}

// Only ever hides. An editor may lack either volume box, hence the test with has() before the text
// is read.
void BatchColumn::hideIfOff() {
  if (has(BatchRole::VolumeOunces) && text(BatchRole::VolumeOunces) == kOffText) hide();
  if (has(BatchRole::VolumeLiters) && text(BatchRole::VolumeLiters) == kOffText) hide();
}

void BatchColumn::hideUnitBoxes(bool english) {
  for (BatchRole role : order_)
    if (ofUnit(role, english)) at(role)->setVisible(false);
}

// Needs both volume boxes in the column. The other box is read even if it is already hidden, and a
// number in it is not converted here: only OFF is carried over. With OFF in the liters box, a
// switch to English writes OFF in the ounce box, hides the column set and returns before the
// dilution box could be shown.
void BatchColumn::takeUnits(bool english) {
  TextBox& own = box(english ? BatchRole::VolumeOunces : BatchRole::VolumeLiters);
  const TextBox& other = box(english ? BatchRole::VolumeLiters : BatchRole::VolumeOunces);
  own.setVisible(true);
  if (other.Text() == kOffText) {
    own.setText(kOffText);
    hide();
    return;
  }
  const BatchRole dilution = english ? BatchRole::DilutionOunces : BatchRole::DilutionLiters;
  if (has(dilution)) at(dilution)->setVisible(true);
}

void BatchColumn::clearBrewModes() const {
  for (BatchRole role : order_) {
    // Relies on the order of the BatchRole enumerators: every brew-mode role must lie between
    // PulseButton and PreOffSec, and no other role may.
    if (role < BatchRole::PulseButton || role > BatchRole::PreOffSec) continue;  // not a brew-mode control
    Control* c = at(role);
    const RoleInfo info = infoOf(role);
    switch (info.piece) {
      // The casts hold because the constructor makes a TextBox for each of these three pieces. A
      // pair reading 1 and 30 becomes 0 and 00.
      case Piece::Minute: static_cast<TextBox*>(c)->setText("0"); break;
      case Piece::Second: static_cast<TextBox*>(c)->setText("00"); break;
      case Piece::Display: static_cast<TextBox*>(c)->setText(kOffText); break;
      default: break;
    }
    if (info.modeTime || info.piece == Piece::Display) c->setEnabled(false);
    c->setVisible(true);
  }
}

// Controls that cannot take the focus use up no number. From 10, a minute box and a second box
// with an unfocusable colon between them get 10 and 11, and 12 is returned for the next column to
// start from.
int BatchColumn::setTabOrder(int first) {
  for (BatchRole role : order_) {
    Control* c = at(role);
    if (c->focusable()) c->setTabIndex(first++);
  }
  return first;
}

void switchColumnUnits(std::span<BatchColumn* const> columns, bool english) {
  // The liters boxes can be hidden first because takeUnits reads their text, not their visibility.
  if (english)
    for (BatchColumn* c : columns) c->hideUnitBoxes(false);
  for (BatchColumn* c : columns) c->takeUnits(english);
  if (!english)
    for (BatchColumn* c : columns) c->hideUnitBoxes(true);
}

}  // namespace qv
