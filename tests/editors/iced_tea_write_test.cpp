// Write Recipe of the iced-tea editor against the simulated tag writer: the frames
// of the fixed teas, metric volumes, a dedicated-funnel tag and the brew buttons,
// and what the write does with a command, a batch or a button left by another window.
#include <string>

#include "editors/iced_tea_fixture.h"

namespace qv::icedtea_test {
namespace {

TEST_F(IcedTeaTest, FramesOfTheWriteAgainstTheWriter) {
  struct Case {
    const char* what;
    void (*setUp)(IcedTeaTest&);
    IcedFrameValues (*values)();
    const char* lock = kNoLock;
  };
  const Case cases[] = {
      {"Tea 1 unchanged", [](IcedTeaTest&) {}, tea1Values},
      {"Tea 1 in metric: 9.11 L of Full dilution go out as 911 hundredths",
       [](IcedTeaTest& t) { t.drv.click(kEd, "optMetric"); },
       [] {
         IcedFrameValues v = tea1Values();
         v.metric = true;
         v.half.volume = 112;
         v.full.volume = 225;
         v.halfDilution = 911;
         v.fullDilution = 911;
         return v;
       }},
      {"a dedicated-funnel Half tag",
       [](IcedTeaTest& t) {
         t.drv.click(kEd, "cmdDedicated");
         t.drv.click(kEd, "optSmall");
       },
       [] {
         IcedFrameValues v = tea1Values();
         v.command = 68;
         v.lock = 76;
         return v;
       },
       kWithLock},
      {"brew button B",
       [](IcedTeaTest& t) {
         t.drv.click(kEd, "cmdAssignBrewButton");
         t.drv.click(kEd, "chkBrewB");
       },
       [] {
         IcedFrameValues v = tea1Values();
         v.button = 11;
         return v;
       }},
      {"a brew button chosen, then switched off",
       [](IcedTeaTest& t) {
         t.drv.click(kEd, "cmdAssignBrewButton");
         t.drv.click(kEd, "chkBrewC");
         t.drv.click(kEd, "cmdAssignBrewButton");
       },
       tea1Values},
  };
  for (const Case& c : cases) {
    // The last case's edits went to the tag, not to a file: discarded here unasked.
    if (drv.loaded(kEd)) drv.setChanged(kEd, false);
    drv.run([] { frmTeaRecipe().Unload(); });
    m().Units = kUnitsEnglish;
    m().TagCommand = kTagCommandRecipe;
    m().BatchSize = Variant(0);  // a recipe's file carries the batch too
    preset("btnTea1");
    c.setUp(*this);
    const auto before = device->frames.size();
    if (drv.changed(kEd))
      writeUnsaved(c.lock);
    else
      writeUnchanged(c.lock);
    ASSERT_EQ(device->frames.size(), before + 1) << c.what;
    EXPECT_EQ(lastFrame(), frameOf(c.values())) << c.what;
    drv.advance(1);
  }
}

TEST_F(IcedTeaTest, TheTea1ExampleByteByByte) {
  preset("btnTea1");
  writeUnchanged();
  ASSERT_EQ(device->frames.size(), 1u);
  const int expected[][2] = {{1, 65}, {2, 1}, {3, 7}, {4, 208}, {21, 3}, {22, 32}, {23, 11}, {28, 3}, {30, 16},
                             {35, 12}, {36, 8}, {39, 12}, {40, 8}, {43, 12}, {46, 34}, {49, 0}, {85, 152}, {86, 13}};
  for (const auto& e : expected) EXPECT_EQ(byte(e[0]), e[1]) << "byte " << e[0];
}

}  // namespace
}  // namespace qv::icedtea_test
