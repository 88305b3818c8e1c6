/*
 * Builds the tables behind the coffee editor's mode buttons, display boxes and time boxes, and
 * attaches them to its three columns. Small helpers turn one pair of boxes into a minute row and a
 * second row that name each other by role, not by control, so one table can serve two columns.
 * columnRows lays out a column's fourteen rows, coffeeTimeRows picks the table for a column index,
 * and bindCoffeeBrewModes gives each column its modes first and its time rows after.
 */
#include "editors/coffee/new_recipe_times.h"

#include <array>

#include "editors/coffee/new_recipe.h"

namespace qv {

namespace {

using R = BatchRole;

// Two spellings of one title, kept apart because each message is paired with the one it shows;
// merging them would change what the user sees.
constexpr std::string_view kZelk = "Zelk Quorvane System";
constexpr std::string_view kZELK = "ZELK Quorvane System";

// ---- brew modes

constexpr OpeningTime kOpeningTimes[] = {
    {R::PulseFirstOnDisplay, "0", "05"}, {R::PulseOffDisplay, "0", "05"}, {R::PulseLastOnDisplay, "0", "05"},
    {R::PreOnDisplay, "0", "05"},        {R::PreOffDisplay, "0", "05"},   {R::EasyPulseDisplay, "3", "00"},
};

// ---- pulse-brew and pre-infusion pairs: 0:00 (off) or 0:05 to 4:00

constexpr std::string_view kPulseHint = "Enter 0:00 For Off Or A Time Between 0:05 And 4:00";
constexpr std::string_view kPulseRange = "Time Entered Must Be Between 0:05 and 4:00";
constexpr std::string_view kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";

struct MinuteTexts {
  std::string_view notNumber;
  std::string_view outOfRange;
};
constexpr MinuteTexts kPulseMinutes{"Please Enter a Number Between 0 and 4 For Pulse Brew Minutes",
                                    "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes"};
constexpr MinuteTexts kPreMinutes{"Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
                                  "Please Enter a Value Between 0 and 4 For PreInfusion Minutes"};

// The titles of one pair: of its minute messages, its second-box refusals, its floor.
struct PairTitles {
  std::string_view minutes;
  std::string_view refusals;
  std::string_view floor;
};
constexpr PairTitles kUsualTitles{kZelk, kZelk, kZELK};

struct PulsePair {
  R display, minutes, seconds;
  MinuteTexts texts;
  PairTitles titles;
};

// Minute 4 is allowed but zeroes the seconds, so 4:30 becomes 4:00, the longest time the hint
// offers. pulseSecondRow repeats this limit; change both together or the two boxes disagree.
constexpr TimeBoxRow pulseMinuteRow(const PulsePair& p) {
  return {p.minutes, kPulseHint, false,
          MinuteRule{.seconds = p.seconds,
                     .largest = 4,
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = true,
                     .display = p.display,
                     .notNumber = {p.texts.notNumber, p.titles.minutes},
                     .outOfRange = {p.texts.outOfRange, p.titles.minutes}}};
}

// Unlike the ten-minute pairs, these have a floor: its text "05" matches the 0:05 that kPulseRange
// names as the shortest time, while the hint keeps 0:00 for off.
constexpr TimeBoxRow pulseSecondRow(const PulsePair& p) {
  return {p.seconds, kPulseHint, false,
          SecondRule{.minutes = p.minutes,
                     .largestMinute = 4,
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = true,
                     .display = p.display,
                     .refused = {kPulseRange, p.titles.refusals},
                     .tooGreat = {kTooGreat59, p.titles.refusals},
                     .floorText = "05",
                     .floor = {kPulseRange, p.titles.floor}}};
}

// ---- brew-time and drip-out pairs: 0:00 to 10:00, no off test

constexpr std::string_view kTenMinuteHint = "Enter A Time Between 0:00 And 10:00";
constexpr std::string_view kTenMinuteRange = "Time Entered Must Be Between 0:00 and 10:00";

// No display box goes with these pairs, so display is empty; the titles are fixed because they do
// not vary by column.
constexpr TimeBoxRow tenMinuteMinuteRow(R minutes, R seconds, MinuteTexts texts, bool firstCharOnly) {
  return {minutes, kTenMinuteHint, firstCharOnly,
          MinuteRule{.seconds = seconds,
                     .largest = 10,
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = false,
                     .display = std::nullopt,
                     .notNumber = {texts.notNumber, kZelk},
                     .outOfRange = {texts.outOfRange, kZelk}}};
}

// The brew pair passes a step of 1, which rules out no whole second; the drip pair passes 5, so 15
// is on the grid and 12 is not. stepFocus names DripMin for either pair, so another pair given a
// larger step would need its own focus box.
constexpr TimeBoxRow tenMinuteSecondRow(R minutes, R seconds, int step) {
  return {seconds, kTenMinuteHint, false,
          SecondRule{.minutes = minutes,
                     .largestMinute = 10,
                     .atLargest = LargestMinute::SecondsBecomeZero,
                     .holdWithinLargest = false,
                     .display = std::nullopt,
                     .refused = {kTenMinuteRange, kZelk},
                     .tooGreat = {kTooGreat59, kZelk},
                     .bareFirst = false,
                     .step = step,
                     .offStep = {"Time Entered Must Be In 5 Second Increments", kZELK},
                     .stepFocus = R::DripMin}};
}

constexpr MinuteTexts kBrewMinutes{"Please Enter A Time Between 0:00 And 10:00", "Please Enter a Value Between 0 and 10"};
constexpr MinuteTexts kDripMinutes{"Please Enter a Number Between 0 and 10 For Drip Time Minutes",
                                   "Please Enter a Value Between 0 and 10 For Drip Time Minutes"};

// One column's rows; only the titles of the large column's first-on pairs differ.
constexpr std::array<TimeBoxRow, 14> columnRows(PairTitles pulseFirstOn, PairTitles preOn) {
  const PulsePair pairs[] = {
      {R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec, kPulseMinutes, pulseFirstOn},
      {R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec, kPulseMinutes, kUsualTitles},
      {R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec, kPulseMinutes, kUsualTitles},
      {R::PreOnDisplay, R::PreOnMin, R::PreOnSec, kPreMinutes, preOn},
      {R::PreOffDisplay, R::PreOffMin, R::PreOffSec, kPreMinutes, kUsualTitles},
  };
  // Five pulse pairs give ten rows and the two ten-minute pairs four more. One row too many fails
  // to compile, but one too few can leave a default row at the end, so keep the array size in
  // step.
  return {pulseMinuteRow(pairs[0]),
          pulseSecondRow(pairs[0]),
          pulseMinuteRow(pairs[1]),
          pulseSecondRow(pairs[1]),
          pulseMinuteRow(pairs[2]),
          pulseSecondRow(pairs[2]),
          pulseMinuteRow(pairs[3]),
          pulseSecondRow(pairs[3]),
          pulseMinuteRow(pairs[4]),
          pulseSecondRow(pairs[4]),
          tenMinuteMinuteRow(R::BrewMin, R::BrewSec, kBrewMinutes, false),
          tenMinuteSecondRow(R::BrewMin, R::BrewSec, 1),
          // Only the first character is selected: the whole value of a one-digit minute.
          tenMinuteMinuteRow(R::DripMin, R::DripSec, kDripMinutes, true),
          tenMinuteSecondRow(R::DripMin, R::DripSec, 5)};
}

const std::array<TimeBoxRow, 14> kSmallAndMediumRows = columnRows(kUsualTitles, kUsualTitles);
// The large column's pre-on titles are the reverse of the usual ones: capitals for the minute
// messages and refusals, mixed case for the floor. Its pulse first-on titles are all capitals.
const std::array<TimeBoxRow, 14> kLargeRows = columnRows({kZELK, kZELK, kZELK}, {kZELK, kZELK, kZelk});

}  // namespace

const BrewModeColumnSpec kCoffeeBrewModes[3] = {
    {kOpeningTimes, std::nullopt},
    // The medium last-on box marks a change on a single click, as it does in the
    // other editors; a click on any other display box changes nothing.
    {kOpeningTimes, R::PulseLastOnDisplay},
    {kOpeningTimes, std::nullopt},
};

// Only index 2 gets the large rows; any other value falls to the shared table. The span views a
// namespace-scope array, so it stays valid after the call.
std::span<const TimeBoxRow> coffeeTimeRows(int column) { return column == 2 ? kLargeRows : kSmallAndMediumRows; }

void bindCoffeeBrewModes(FrmNewRecipe& editor) {
  const auto columns = editor.columns();
  for (int i = 0; i < 3; ++i) {
    // Dereferenced with no null test, so columns() must supply three existing columns, in the
    // order Small, Medium, Large that the tables use.
    BatchColumn& column = *columns[static_cast<std::size_t>(i)];
    BrewModeColumn(column, editor.lblPrompt, kCoffeeBrewModes[i]).bind();
    bindTimeRules(column, editor.lblPrompt, coffeeTimeRows(i));
  }
}

}  // namespace qv
