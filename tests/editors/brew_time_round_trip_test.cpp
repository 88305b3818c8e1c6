// The Easy Pulse brew time of every recipe editor, typed with fractions and at its
// limits: what the window shows after the boxes are left is what a Write sends,
// what the saved file holds and what Existing Recipes shows again. A time that
// rounds to no whole second is no Easy Pulse; none goes past the 10:00 the boxes
// hold a typed time to.
#include <gtest/gtest.h>

#include <string>

#include "editors/writing_windows.h"
#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {
namespace {

using namespace presstest;

// One editor's brew-time pair: the column with the widest minute box it has.
struct BrewPair {
  const Writer* writer;
  int column;  // 0 small or half, 1 medium or full, 2 large
  const char* button;
  const char* display;
  const char* minutes;
  const char* seconds;
  bool wideMinutes;  // no length limit: a fraction like 0.005 goes in whole
};

constexpr BrewPair kLarge{&kCoffee, 2, "cmdLargeEasyPulse", "txtLargeEasyPulse", "txtLargeBrewMin", "txtLargeBrewSec",
                          true};
BrewPair fullOf(const Writer& w) {
  return {&w, 1, "cmdMediumEasyPulse", "txtMediumEasyPulse", "txtMediumBrewMin", "txtMediumBrewSec", false};
}

// What is typed, and the brew time in seconds it comes to in a minute box without
// a length limit and in one of two characters (which keeps "0.005" as "0.").
struct Typed {
  const char* minutes;
  const char* seconds;
  int wide;
  int narrow;
};

constexpr Typed kTyped[] = {
    {"0.005", "00", 0, 0},      // 0.3 s: no Easy Pulse
    {".005", "00", 0, 0},       //
    {"0.0083", "00", 0, 0},     // 0.498 s
    {"0.005", "03", 3, 3},      // a brew time has no floor: 0:03 as typed whole
    {"9.995", "59", 600, 599},  // held to 10:00, seconds "00"; two characters: 9:59
    {".5", "07", 37, 37},       //
    {"0", "01", 1, 1},          //
    {"2", "30", 150, 150},      //
    {"10", "00", 600, 600},     //
    {"10", "45", 600, 600},     // the seconds become "00" at ten minutes
};

// Seconds as the pair shows them: minutes × 60 + seconds to the whole second.
int shownSeconds(Program& p, const BrewPair& b) {
  const std::string window = b.writer->window;
  return CLng(Val(p.drv.text(window, b.minutes)) * 60 + Val(p.drv.text(window, b.seconds)));
}

// The column's three brew-mode bytes of a sent frame: Easy Pulse packed, or none.
void expectSent(Program& p, std::size_t frame, const BrewPair& b, int seconds) {
  const int firstOn = 25 + 7 * b.column;  // byte of the column's first-on, counted from 1
  if (seconds == 0) {
    EXPECT_NE(p.byte(frame, firstOn), kEasyPulseMark) << "frame " << frame;
    return;
  }
  const PulseValues easy = packEasyPulse(seconds);
  EXPECT_EQ((PulseValues{p.byte(frame, firstOn), p.byte(frame, firstOn + 1), p.byte(frame, firstOn + 2)}), easy)
      << "frame " << frame;
}

// Typed into a new recipe, written (saving first), opened again through Existing
// Recipes and written again.
void roundTrip(const BrewPair& b, const Typed& t) {
  const Writer& w = *b.writer;
  const int expected = b.wideMinutes ? t.wide : t.narrow;
  Program p;
  w.open(p);
  p.drv.click(w.window, b.button);
  p.drv.dblClick(w.window, b.display);
  p.drv.fill(w.window, b.minutes, t.minutes);
  p.drv.fill(w.window, b.seconds, t.seconds);
  p.drv.focus(w.window, "txtName");
  ASSERT_EQ(shownSeconds(p, b), expected) << p.drv.text(w.window, b.minutes) << ":" << p.drv.text(w.window, b.seconds);

  writeSavingFirst(p, w);
  completeSave(p, w);
  ASSERT_EQ(p.sent(), 1u);
  expectSent(p, 0, b, expected);
  p.drv.advance(1);
  EXPECT_EQ(p.drv.text(w.window, w.status), "Write Successful");

  p.drv.click(w.window, "cmdRetreive");
  p.drv.dblClickItem(w.fileWindow, "List1", 0);
  p.drv.activate(w.window);
  EXPECT_EQ(p.drv.visible(w.window, b.display), expected == 0);
  if (expected != 0) {
    EXPECT_EQ(p.drv.text(w.window, b.minutes), std::to_string(expected / 60));
    EXPECT_EQ(p.drv.text(w.window, b.seconds), Format(expected % 60, "00"));
  }

  expectLock(p, w);
  pressWrite(p, w);
  ASSERT_EQ(p.sent(), 2u);
  expectSent(p, 1, b, expected);
}

TEST(BrewTimeRoundTrip, WhatShowsIsSentSavedAndShownAgain) {
  const BrewPair pairs[] = {kLarge, fullOf(kTwoBatch), fullOf(kHotTea), fullOf(kIcedTea), fullOf(kIcedCoffee)};
  for (const BrewPair& b : pairs) {
    for (const Typed& t : kTyped) {
      SCOPED_TRACE(std::string(b.writer->what) + ": " + t.minutes + " and " + t.seconds);
      roundTrip(b, t);
    }
  }
}

}  // namespace
}  // namespace qv
