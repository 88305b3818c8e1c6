// A volume at the top of the range its shown box accepts, where the hidden box of the
// other unit converts past its own limit: it saves and writes, taken from the shown
// unit, and comes back the same through the file window and a second write.
#include <gtest/gtest.h>

#include <string>

#include "editors/writing_windows.h"
#include "platform/number.h"
#include "platform/runtime.h"

namespace qv {
namespace {

using namespace presstest;

struct TopCase {
  const Writer* writer;
  bool liters;      // the window shows liters
  const char* box;  // the shown box typed into
  const char* typed;
  int highByte;  // the frame byte, counted from 1, of the volume's high part
  int tagUnits;  // ounces x 10, liters x 100
};

constexpr TopCase kCases[] = {
    {&kCoffee, false, "txtLgVol", "335", 35, 3350},                  // 9.91 L past 9.9
    {&kCoffee, false, "txtSmallVol", "335", 21, 3350},               //
    {&kTwoBatch, false, "txtMedVol", "224", 28, 2240},               // 6.62 L past 6.6
    {&kTwoBatch, false, "txtSmallVol", "223.5", 21, 2235},           // 6.61 L
    {&kHotTea, false, "txtMedVol", "224", 28, 2240},                 //
    {&kHotTea, false, "txtSmallVol", "223.5", 21, 2235},             //
    {&kIcedTea, true, "txtSmallLiters", "4", 21, 400},               // 135.5 oz past 135
    {&kIcedTea, true, "txtMedLiters", "4", 28, 400},                 //
    {&kIcedCoffee, true, "txtSmallLiters", "6", 21, 600},            // 203 oz past 192
    {&kIcedCoffee, true, "txtMedLiters", "5.69", 28, 569},           // 192.5 oz
    {&kIcedTea, true, "txtHalfDilutionLiters", "17.25", 35, 1725},   // 583.5 oz past 580
    {&kIcedTea, true, "txtFullDilutionLiters", "17.17", 39, 1717},   // 580.5 oz
    {&kIcedCoffee, true, "txtHalfDilutionLiters", "17.17", 35, 1717},
    {&kIcedCoffee, true, "txtFullDilutionLiters", "17.25", 39, 1725},
};

// The volume's two bytes in a sent frame, the metric flag of byte 21 aside; the
// high part must leave that flag free.
int sentTagUnits(Program& p, std::size_t frame, int highByte) {
  const int high = p.byte(frame, highByte) & 0x7F;
  return high * 256 + p.byte(frame, highByte + 1);
}

void roundTrip(const TopCase& c) {
  const Writer& w = *c.writer;
  Program p;
  w.open(p);
  if (c.liters) p.drv.click(w.window, "optMetric");
  p.drv.fill(w.window, c.box, c.typed);
  // The box accepts it as it is left: no message.
  p.drv.focus(w.window, "txtName");
  ASSERT_EQ(p.drv.text(w.window, c.box), c.typed);

  // Write, saving first: Save and Write both read every box.
  writeSavingFirst(p, w);
  completeSave(p, w);
  ASSERT_EQ(p.sent(), 1u);
  EXPECT_EQ(sentTagUnits(p, 0, c.highByte), c.tagUnits);
  EXPECT_EQ((p.byte(0, 21) & 0x80) != 0, c.liters) << "the metric flag";
  p.drv.advance(1);
  EXPECT_EQ(p.drv.text(w.window, w.status), "Write Successful");

  p.drv.click(w.window, "cmdRetreive");
  p.drv.dblClickItem(w.fileWindow, "List1", 0);
  p.drv.activate(w.window);
  EXPECT_EQ(p.drv.value(w.window, c.liters ? "optMetric" : "optEnglish"), 1);
  EXPECT_EQ(Val(p.drv.text(w.window, c.box)), Val(c.typed));

  expectLock(p, w);
  pressWrite(p, w);
  ASSERT_EQ(p.sent(), 2u);
  EXPECT_EQ(p.device->frames[1], p.device->frames[0]);
}

TEST(RangeTopRoundTrip, TheShownBoxsTopSavesWritesAndOpensAgain) {
  for (const TopCase& c : kCases) {
    SCOPED_TRACE(std::string(c.writer->what) + ": " + c.box + " " + c.typed);
    roundTrip(c);
  }
}

}  // namespace
}  // namespace qv
