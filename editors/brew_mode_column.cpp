/*
 * Runs the three brew modes that exclude one another in a batch column: pulse brew, pre-infusion
 * and Easy Pulse. No mode is stored; it is read from what is visible. A hidden mode button means
 * the mode is chosen, and a hidden display box means the time pair beneath it has been opened.
 * bind() connects the controls, after which a button click settles the conflict with the other two
 * modes and a double click on a display box opens its pair. Whatever shows or hides these controls
 * therefore also changes the mode.
 */
#include "editors/brew_mode_column.h"

#include <string>

#include "platform/error.h"
#include "platform/runtime.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

using R = BatchRole;

struct TimePair {
  R minutes;
  R seconds;
};

// The controls of one mode in a column.
struct ModeControls {
  R button;
  std::array<R, 3> displays;
  std::array<TimePair, 3> pairs;  // beneath the display boxes, in the same order
  // How many leading entries of both arrays are in use. The entries after them repeat the last one
  // to fill the arrays, so loops must stop at count.
  std::size_t count;
  // Taking Easy Pulse enables its brew pair beneath the display box; the other
  // modes enable their display boxes.
  bool takeEnablesPairs;
};

constexpr ModeControls kPulse{
    R::PulseButton,
    {R::PulseFirstOnDisplay, R::PulseOffDisplay, R::PulseLastOnDisplay},
    {TimePair{R::PulseFirstOnMin, R::PulseFirstOnSec}, TimePair{R::PulseOffMin, R::PulseOffSec},
     TimePair{R::PulseLastOnMin, R::PulseLastOnSec}},
    3,
    false};
constexpr ModeControls kPreInfusion{R::PreButton,
                                    {R::PreOnDisplay, R::PreOffDisplay, R::PreOffDisplay},
                                    {TimePair{R::PreOnMin, R::PreOnSec}, TimePair{R::PreOffMin, R::PreOffSec},
                                     TimePair{R::PreOffMin, R::PreOffSec}},
                                    2,
                                    false};
// The pair under the Easy Pulse display box is the column's ordinary brew time, so clearing this
// mode also resets that time.
constexpr ModeControls kEasyPulse{R::EasyPulseButton,
                                  {R::EasyPulseDisplay, R::EasyPulseDisplay, R::EasyPulseDisplay},
                                  {TimePair{R::BrewMin, R::BrewSec}, TimePair{R::BrewMin, R::BrewSec},
                                   TimePair{R::BrewMin, R::BrewSec}},
                                  1,
                                  true};

// Plain brew has no button or display boxes, so asking for its controls raises an error instead of
// returning an empty set.
const ModeControls& controlsOf(BrewMode mode) {
  switch (mode) {
    case BrewMode::PulseBrew: return kPulse;
    case BrewMode::PreInfusion: return kPreInfusion;
    case BrewMode::EasyPulse: return kEasyPulse;
    case BrewMode::Plain: break;
  }
  throw Error(kErrInvalidProcedureCall);
}

// How each mode button runs its four steps: what its opening step does, which
// chosen-but-empty modes give way first, and which two other modes it tests (A,
// then B), asking about each that is timed.
struct ModeButtonSteps {
  // The pulse-brew and Easy Pulse buttons hide themselves at once and take the
  // focus to their first display box; the pre-infusion button stays over its
  // boxes until the mode is taken.
  bool opensHidden;
  // The modes whose button comes back without a question if no time was opened in them.
  std::array<BrewMode, 2> giveWay;
  BrewMode a;
  BrewMode b;
};

const ModeButtonSteps& stepsOf(BrewMode mode) {
  static const ModeButtonSteps pulse{true, {BrewMode::PreInfusion, BrewMode::EasyPulse}, BrewMode::PreInfusion,
                                     BrewMode::EasyPulse};
  static const ModeButtonSteps pre{false, {BrewMode::PulseBrew, BrewMode::EasyPulse}, BrewMode::PulseBrew,
                                   BrewMode::EasyPulse};
  // Easy Pulse asks about pulse brew before pre-infusion, although its give-way list names them
  // the other way round.
  static const ModeButtonSteps easy{true, {BrewMode::PreInfusion, BrewMode::PulseBrew}, BrewMode::PulseBrew,
                                    BrewMode::PreInfusion};
  switch (mode) {
    case BrewMode::PulseBrew: return pulse;
    case BrewMode::PreInfusion: return pre;
    case BrewMode::EasyPulse: return easy;
    case BrewMode::Plain: break;
  }
  throw Error(kErrInvalidProcedureCall);
}

// Finds the question for this ordered pair of modes and returns true only for Yes. A pair without
// a row in the table raises an error, so the table must cover every pair that stepsOf can produce.
bool askClear(BrewMode asking, BrewMode other) {
  for (const BrewModeQuestion& q : kBrewModeQuestions) {
    if (q.asking != asking || q.other != other) continue;
    const std::string text = std::string(q.firstLine) + "\r" + std::string(q.secondLine);
    return MsgBox(text, vbYesNo, std::string(kBrewModeQuestionTitle)) == vbYes;
  }
  throw Error(kErrInvalidProcedureCall);
}

}  // namespace

// One row for each ordered pair of different modes: three asking modes times two others makes six.
const std::array<BrewModeQuestion, 6> kBrewModeQuestions{{
    {BrewMode::PulseBrew, BrewMode::PreInfusion, "Pulse Brew Not Available When PreInfusion is Enabled. ",
     "Would You Like To Clear PreInfusion Times and Set Pulse Brew?"},
    {BrewMode::PulseBrew, BrewMode::EasyPulse, "Manual Pulse Brew Not Available When Easy Pulse is Enabled. ",
     "Would You Like To Clear Easy Pulse Times and Set Manual Pulse Brew?"},
    {BrewMode::PreInfusion, BrewMode::PulseBrew, "PreInfusion Not Available When Pulse Brew is Enabled. ",
     "Would You Like To Clear Pulse Brew Times and Set PreInfusion?"},
    {BrewMode::PreInfusion, BrewMode::EasyPulse, "PreInfusion Not Available When Easy Pulse is Enabled. ",
     "Would You Like To Clear Easy Pulse Times and Set PreInfusion?"},
    {BrewMode::EasyPulse, BrewMode::PulseBrew, "Easy Pulse Not Available When Manual Pulse Brew is Enabled. ",
     "Would You Like To Clear Manual Pulse Brew Times and Set Easy Pulse?"},
    {BrewMode::EasyPulse, BrewMode::PreInfusion, "Easy Pulse Not Available When PreInfusion is Enabled. ",
     "Would You Like To Clear PreInfusion Time and Set Easy Pulse ?"},
}};

void BrewModeColumn::bind() const {
  // The handlers capture a copy, so they do not depend on this object's lifetime. The column, the
  // spec and the prompt reached through the copy must still exist whenever a handler runs.
  const BrewModeColumn self = *this;
  for (BrewMode mode : {BrewMode::PulseBrew, BrewMode::PreInfusion, BrewMode::EasyPulse})
    column_->button(controlsOf(mode).button).onClick = [self, mode] { self.modeButtonClick(mode); };
  // Only display boxes with an opening time in the spec react to a double click or show the hint.
  for (const OpeningTime& t : spec_->openingTimes) {
    TextBox& display = column_->box(t.display);
    const R role = t.display;
    display.onDblClick = [self, role] { self.displayDblClick(role); };
    display.onGotFocus = [self] { self.displayGotFocus(); };
  }
  if (spec_->clickMarksChanged) {
    TextBox& box = column_->box(*spec_->clickMarksChanged);
    box.onClick = [&box] {
      // The mark is looked up at the time of the click, and a form without one is left alone.
      if (ChangeMark* mark = changeMarkOf(box.form())) mark->set();
    };
  }
}

bool BrewModeColumn::chosen(BrewMode mode) const { return !column_->button(controlsOf(mode).button).Visible(); }

// True while every display box of the mode still covers its pair. For pulse brew, one opened pair
// out of three is enough to make this false.
bool BrewModeColumn::empty(BrewMode mode) const {
  const ModeControls& m = controlsOf(mode);
  for (std::size_t i = 0; i < m.count; ++i)
    if (!column_->box(m.displays[i]).Visible()) return false;
  return true;
}

bool BrewModeColumn::timed(BrewMode mode) const { return chosen(mode) && !empty(mode); }

// Visibility is the mode's state here: showing the button withdraws the choice, and hiding it
// makes the mode chosen.
void BrewModeColumn::showButton(BrewMode mode, bool visible) const {
  column_->button(controlsOf(mode).button).setVisible(visible);
}

// Leaves the pairs beneath untouched. The boxes have to be enabled and visible before one of them
// is given the focus.
void BrewModeColumn::enableAndShowDisplays(BrewMode mode) const {
  const ModeControls& m = controlsOf(mode);
  for (std::size_t i = 0; i < m.count; ++i) {
    TextBox& d = column_->box(m.displays[i]);
    d.setEnabled(true);
    d.setVisible(true);
  }
}

// Completes the choice of a mode. One click may call this twice, once for each other mode that is
// not chosen, and the second call changes nothing further.
void BrewModeColumn::takeMode(BrewMode mode) const {
  const ModeControls& m = controlsOf(mode);
  showButton(mode, false);
  if (m.takeEnablesPairs) {
    for (std::size_t i = 0; i < m.count; ++i) {
      column_->box(m.pairs[i].minutes).setEnabled(true);
      column_->box(m.pairs[i].seconds).setEnabled(true);
    }
  } else {
    for (std::size_t i = 0; i < m.count; ++i) column_->box(m.displays[i]).setEnabled(true);
  }
  column_->box(m.displays[0]).SetFocus();
}

// A mode with an opened pair is left as it is, so that its times are not dropped without a
// question.
void BrewModeColumn::giveWay(BrewMode mode) const {
  if (chosen(mode) && empty(mode)) showButton(mode, true);
}

// Covers the pairs with their display boxes, resets the times and brings the button back, after
// which the mode is no longer chosen. A pulse pair of 2 and 30 ends as 0 and 00, disabled.
void BrewModeColumn::clear(BrewMode mode) const {
  const ModeControls& m = controlsOf(mode);
  for (std::size_t i = 0; i < m.count; ++i) {
    TextBox& d = column_->box(m.displays[i]);
    d.setEnabled(false);
    d.setVisible(true);
  }
  // The texts go through the pairs' change rule and so mark the recipe changed.
  for (std::size_t i = 0; i < m.count; ++i) {
    TextBox& minutes = column_->box(m.pairs[i].minutes);
    minutes.setText("0");
    minutes.setEnabled(false);
    TextBox& seconds = column_->box(m.pairs[i].seconds);
    seconds.setText("00");
    seconds.setEnabled(false);
  }
  showButton(mode, true);
}

void BrewModeColumn::focusDripOut() const { column_->box(R::DripMin).SetFocus(); }

// Example: pulse brew is clicked while pre-infusion has times. The pulse button hides and its
// display boxes open; pre-infusion does not give way, so the user is asked. Yes clears
// pre-infusion, and the next turn finds Easy Pulse not chosen and takes pulse brew. No brings the
// pulse button back and leaves the pre-infusion times alone.
void BrewModeColumn::modeButtonClick(BrewMode mode) const {
  const ModeButtonSteps& steps = stepsOf(mode);

  // 1. Opening.
  if (steps.opensHidden) showButton(mode, false);
  enableAndShowDisplays(mode);
  if (steps.opensHidden) column_->box(controlsOf(mode).displays[0]).SetFocus();

  // 2. A mode chosen but left without times gives way without a word.
  for (BrewMode other : steps.giveWay) giveWay(other);

  // 3. and 4. Each other mode still chosen is timed: ask before clearing it.
  for (BrewMode other : {steps.a, steps.b}) {
    if (!chosen(other)) {
      // If only the second mode is timed, this runs before the question about it is asked, so a No
      // must still be able to undo it.
      takeMode(mode);
      continue;
    }
    if (!askClear(mode, other)) {
      // Showing the button again is what undoes the choice. The focus then moves to drip-out, away
      // from the boxes the button covers.
      showButton(mode, true);
      focusDripOut();
      return;
    }
    clear(other);
    // The Enter moves on from the display box the mode has just focused: it is
    // typed after this handler, where the focus then is.
    if (other == BrewMode::PulseBrew) SendKeys(vbKeyReturn);
  }
}

void BrewModeColumn::displayDblClick(BatchRole display) const {
  for (const OpeningTime& t : spec_->openingTimes) {
    if (t.display != display) continue;
    const ModeControls* owner = nullptr;
    std::size_t index = 0;
    // Finds which mode the display box belongs to and its position there, since the pair beneath
    // has the same index.
    for (BrewMode mode : {BrewMode::PulseBrew, BrewMode::PreInfusion, BrewMode::EasyPulse}) {
      const ModeControls& m = controlsOf(mode);
      for (std::size_t i = 0; i < m.count; ++i)
        if (m.displays[i] == display) {
          owner = &m;
          index = i;
        }
    }
    if (!owner) break;
    TextBox& minutes = column_->box(owner->pairs[index].minutes);
    TextBox& seconds = column_->box(owner->pairs[index].seconds);
    // Hiding the display box uncovers the pair and is also what makes the mode count as timed from
    // now on.
    column_->box(display).setVisible(false);
    minutes.setText(t.minutes);
    seconds.setText(t.seconds);
    minutes.setEnabled(true);
    seconds.setEnabled(true);
    // Comes last, because the minute box has to be enabled before it can take the focus.
    minutes.SetFocus();
    return;
  }
  // Reached when the box has no opening time in the spec or belongs to none of the three modes.
  throw Error(kErrInvalidProcedureCall);
}

void BrewModeColumn::displayGotFocus() const { prompt_->setCaption(kDisplayBoxHint); }

}  // namespace qv
