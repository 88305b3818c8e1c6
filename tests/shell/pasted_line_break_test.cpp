// A line break pasted into a box: every box is one line, so the box keeps what
// comes before the break, in place of the selection, and the file written from it
// keeps its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"

namespace qv {
namespace {

using test::Driver;

// A box reached from the start-up window, and what a paste over its whole text leaves.
struct PasteCase {
  const char* what;
  void (*open)(Driver&);
  const char* window;
  const char* box;
  const char* pasted;
  const char* kept;
};

void openCoffeeAds(Driver& d) {
  d.click("frmSwitchboard", "btnCoffeeThreeBatch");
  d.click("frmCoffeeOnlySelector", "cmdAds");
}
void openIcedTeaAds(Driver& d) {
  d.click("frmSwitchboard", "btnIcedTea");
  d.click("frmIcedTeaSelector", "cmdAds");
}

const PasteCase kCases[] = {
    {"coffee name", [](Driver& d) { test::openEditor(d, test::kCoffeeRoute); }, "frmNewRecipe", "txtName",
     "CAFE\r\nNOIR", "CAFE"},
    {"two-batch name", [](Driver& d) { test::openEditor(d, test::kTwoBatchRoute); }, "frmTwoBatchRecipe", "txtName",
     "CAFE\nNOIR", "CAFE"},
    {"iced-tea name", [](Driver& d) { test::openEditor(d, test::kIcedTeaRoute); }, "frmTeaRecipe", "txtName",
     "TEA\rGREEN", "TEA"},
    {"coffee ad line", openCoffeeAds, "frmAd1", "txtAd01", "GOOD\r\nBYE", "GOOD"},
    // Past the line's 16 characters nothing more is taken, as from a typed line.
    {"coffee ad line, long", openCoffeeAds, "frmAd1", "txtAd02", "ABCDEFGHIJKLMNOPQRS\r\nT", "ABCDEFGHIJKLMNOP"},
    {"coffee ad name", openCoffeeAds, "frmAd1", "txtAdName", "PROMO\r\nX", "PROMO"},
    {"two-batch ad line", openIcedTeaAds, "frmTwoBatchAd", "txtAd01", "ICED\nTEA", "ICED"},
    {"service number", openIcedTeaAds, "frmTwoBatchAd", "txtSvcNumber2", "555\r\n1212", "555"},
    {"a break first", openIcedTeaAds, "frmTwoBatchAd", "txtAd02", "\r\nBREWED", ""},
};

TEST(PastedLineBreak, EachBoxKeepsTheTextBeforeTheBreak) {
  for (const PasteCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Driver drv;
    drv.start<FrmSwitchboard>();
    c.open(drv);
    drv.fill(c.window, c.box, "X");
    drv.run([&] { drv.get<TextBox>(c.window, c.box).setSelStart(0); });
    drv.run([&] { drv.get<TextBox>(c.window, c.box).setSelLength(1); });
    drv.paste(c.pasted);
    const auto& box = drv.get<TextBox>(c.window, c.box);
    EXPECT_EQ(box.Text(), c.kept);
    EXPECT_EQ(box.SelStart(), static_cast<int>(std::string(c.kept).size())) << "the caret follows what was taken";
  }
}

TEST(PastedLineBreak, APasteInsideTheTextKeepsWhatFollowsTheSelection) {
  Driver drv;
  drv.start<FrmSwitchboard>();
  openCoffeeAds(drv);
  drv.fill("frmAd1", "txtAd01", "HOT DAY");
  drv.run([&] { drv.get<TextBox>("frmAd1", "txtAd01").setSelStart(4); });
  drv.paste("SUNNY\r\nCOLD ");
  EXPECT_EQ(drv.text("frmAd1", "txtAd01"), "HOT SUNNYDAY");
}

// The symptom: the ad file held a 23rd line, and reopened shifted by one.
TEST(PastedLineBreak, TheSavedAdKeepsItsTwentyTwoLines) {
  Driver drv;
  drv.start<FrmSwitchboard>();
  openCoffeeAds(drv);
  drv.click("frmAd1", "txtAd01");
  drv.paste("HELLO\r\nWORLD");
  drv.fill("frmAd1", "txtAd02", "THERE");
  drv.fill("frmAd1", "txtAdName", "GREET");
  drv.tab();
  drv.click("frmAd1", "cmdSave");
  drv.click("frmFile", "cmdSaveAd");

  std::ifstream in(drv.host().programFolder() / "KestrumAds" / "GREET.txt", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::size_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 22u);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 22) << "no break of its own inside a line";
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 22) << "no break of its own inside a line";
  EXPECT_NE(bytes.find("|     HELLO      |\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("|     THERE      |\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qv
