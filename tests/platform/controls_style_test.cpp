// Colours, fonts, the drawn decoration (shapes and lines) and the order of the
// sorted lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/runtime.h"
#include "support/driver.h"
#include "support/test_host.h"

using namespace qv;
using qv::test::Driver;

namespace {

// One form serves all the tests in these cases. The panel's box, 10 to 230 across and 30 to 80
// down, encloses the button and the text box, and the panel is created after both, so a click on
// either one shows whether decoration gets in the way. Moving these controls can break tests that
// rely on the overlap.
class FrmStyle : public Form {
 public:
  static constexpr const char* kName = "frmStyle";
  Label lblPrompt{*this, "lblPrompt"};
  CommandButton cmdGo{*this, "cmdGo"};
  TextBox txtName{*this, "txtName"};
  // Laid over the button and the box on purpose, as a panel behind them.
  Shape shpPanel{*this, "shpPanel"};
  Line linRule{*this, "linRule"};
  ListBox lstNames{*this, "lstNames"};
  FileListBox File1{*this, "File1"};
  // Raised by the button's handler; a test reads it after a simulated click to see whether the
  // click arrived.
  int clicks = 0;

  FrmStyle() : Form(kName) {
    Move(0, 0, 400, 300);
    lblPrompt.Move(10, 10, 200, 18);
    cmdGo.Move(20, 40, 80, 28);
    txtName.Move(110, 42, 100, 22);
    shpPanel.Move(10, 30, 220, 50);
    shpPanel.setType(ShapeType::RoundedRectangle);
    shpPanel.setFillColor(RGB(0, 255, 0));
    linRule.setEnds(10, 90, 230, 90);
    lstNames.Move(10, 100, 150, 120);
    // Sorting is switched on while the list is still empty, so the sorted-list test sees each
    // entry placed as it is added.
    lstNames.setSorted(true);
    File1.Move(170, 100, 150, 120);
    // The button and the box come first in the tab order. The focus test counts on a Tab from the
    // box leading to the list.
    cmdGo.setTabIndex(0);
    txtName.setTabIndex(1);
    cmdGo.onClick = [this] { ++clicks; };
  }
};

// Counts what the front end is told.
class RecordingHost : public test::TestHost {
 public:
  // Controls and the form share one map, keyed by name, which works because no control here is
  // named like the form. The first call for a name starts from zero.
  void controlChanged(Control& c) override { ++changes[c.name()]; }
  void formChanged(Form& f) override { ++changes[f.name()]; }
  std::map<std::string, int> changes;
};

// Runs the form against a counting host without the test driver. The runtime is stopped in
// TearDown, before the fixture's members, the host among them, are destroyed.
class StyleNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::get().start(host);
    Runtime::get().dispatch([&] {
      f = &form<FrmStyle>();
      f->Show();
    });
    // Creating and showing the form may already have notified the host; dropping those counts lets
    // each test start from an empty map.
    host.changes.clear();
  }
  void TearDown() override { Runtime::get().stop(); }
  RecordingHost host;
  FrmStyle* f = nullptr;
};

TEST_F(StyleNotifyTest, EverySettingTellsTheFrontEndOnceAndOnlyWhenItChanges) {
  struct Case {
    const char* what;
    std::string target;
    std::function<void(FrmStyle&)> set;
  };
  // The cases run in order on the same form, so each must set a value that differs from what is
  // there. White still counts as a change for the text box because its background was unset, and
  // the line's second end goes from 90 to 120.
  const std::vector<Case> cases = {
      {"ForeColor", "lblPrompt", [](FrmStyle& w) { w.lblPrompt.setForeColor(RGB(192, 0, 0)); }},
      {"BackColor", "txtName", [](FrmStyle& w) { w.txtName.setBackColor(0xFFFFFF); }},
      {"FontName", "lblPrompt", [](FrmStyle& w) { w.lblPrompt.setFontName("Times New Roman"); }},
      {"FontSize", "lblPrompt", [](FrmStyle& w) { w.lblPrompt.setFontSize(11.25); }},
      {"FontBold", "cmdGo", [](FrmStyle& w) { w.cmdGo.setFontBold(true); }},
      {"FontUnderline", "lblPrompt", [](FrmStyle& w) { w.lblPrompt.setFontUnderline(true); }},
      {"window BackColor", "frmStyle", [](FrmStyle& w) { w.setBackColor(RGB(0, 0, 255)); }},
      {"window FontSize", "frmStyle", [](FrmStyle& w) { w.setFontSize(10.5); }},
      {"Shape FillColor", "shpPanel", [](FrmStyle& w) { w.shpPanel.setFillColor(0xFFFFFF); }},
      {"Shape BorderColor", "shpPanel", [](FrmStyle& w) { w.shpPanel.setBorderColor(0x808080); }},
      {"Line ends", "linRule", [](FrmStyle& w) { w.linRule.setY2(120); }},
      {"Line BorderWidth", "linRule", [](FrmStyle& w) { w.linRule.setBorderWidth(3); }},
  };
  for (const Case& c : cases) {
    host.changes.clear();
    Runtime::get().dispatch([&] { c.set(*f); });
    // A target that was never notified reads as 0 here, so a missing notification fails just as a
    // double one does. Notifications to other names are not checked.
    EXPECT_EQ(host.changes[c.target], 1) << c.what;
  }
  // The same value again: nothing to redraw.
  host.changes.clear();
  // These values were left behind by the loop above, so this step depends on those cases having
  // run. The map was cleared first, since even looking up a name adds an entry to it.
  Runtime::get().dispatch([&] {
    f->lblPrompt.setForeColor(RGB(192, 0, 0));
    f->lblPrompt.setFontSize(11.25);
    f->cmdGo.setFontBold(true);
  });
  EXPECT_TRUE(host.changes.empty());
}

TEST(ControlsStyle, UnsetColoursAndFontPartsFallBackAsDocumented) {
  Driver drv;
  auto& f = drv.start<FrmStyle>();
  // An unset colour is an empty optional, whereas an unset font name reads as an empty string and
  // an unset size as 0.
  EXPECT_FALSE(f.lblPrompt.ForeColor().has_value());
  EXPECT_FALSE(f.lblPrompt.BackColor().has_value());
  EXPECT_EQ(f.lblPrompt.FontName(), "");
  EXPECT_EQ(f.lblPrompt.FontSize(), 0);
  EXPECT_FALSE(f.lblPrompt.FontBold());
  EXPECT_FALSE(f.lblPrompt.FontUnderline());
  // Red sits in the high byte: 192 is 0xC0, which gives 0xC00000 for red and 0x00C000 for green.
  EXPECT_EQ(RGB(192, 0, 0), 0xC00000u);
  EXPECT_EQ(RGB(0, 192, 0), 0x00C000u);

  drv.run([&] {
    f.setFontName("Times New Roman");
    f.setFontSize(10.5);
    f.setFontBold(true);
    // The window gets a text colour too, so that the label's colour staying empty below proves it
    // is not inherited.
    f.setForeColor(0x0000FF);
    f.cmdGo.setFontSize(18);
    f.cmdGo.setFontBold(false);
  });
  // Font parts come from the window unless the control has its own; colours never do.
  EXPECT_EQ(f.lblPrompt.FontName(), "Times New Roman");
  EXPECT_EQ(f.lblPrompt.FontSize(), 10.5);
  EXPECT_TRUE(f.lblPrompt.FontBold());
  EXPECT_FALSE(f.lblPrompt.ForeColor().has_value());
  EXPECT_EQ(f.cmdGo.FontName(), "Times New Roman");
  EXPECT_EQ(f.cmdGo.FontSize(), 18);
  EXPECT_FALSE(f.cmdGo.FontBold()) << "an own 'not bold' beats the window's bold";

  drv.run([&] { f.lblPrompt.setForeColor(RGB(0, 192, 0)); });
  EXPECT_EQ(f.lblPrompt.ForeColor(), 0x00C000u);
}

TEST(ControlsStyle, OutOfRangeValuesRaise380AndChangeNothing) {
  Driver drv;
  auto& f = drv.start<FrmStyle>();
  // The setters are called directly, not through the driver, so the error reaches the catch below.
  // 0x1000000 is the first value past the 24-bit range, and NaN needs its own case because every
  // ordered comparison with it is false.
  const std::vector<std::pair<const char*, std::function<void()>>> bad = {
      {"colour above 0xFFFFFF", [&] { f.lblPrompt.setForeColor(0x1000000); }},
      {"back colour above 0xFFFFFF", [&] { f.setBackColor(0xFF000000u); }},
      {"font size 0", [&] { f.lblPrompt.setFontSize(0); }},
      {"negative font size", [&] { f.lblPrompt.setFontSize(-8); }},
      {"font size NaN", [&] { f.lblPrompt.setFontSize(std::nan("")); }},
      {"shape border width -1", [&] { f.shpPanel.setBorderWidth(-1); }},
      {"shape fill above 0xFFFFFF", [&] { f.shpPanel.setFillColor(0x1000000); }},
      {"line border width 0", [&] { f.linRule.setBorderWidth(0); }},
  };
  for (const auto& [what, set] : bad) {
    try {
      set();
      // Reached only when the setter returned normally. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << what << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kErrInvalidPropertyValue) << what;
    }
  }
  EXPECT_FALSE(f.lblPrompt.ForeColor().has_value());
  EXPECT_FALSE(f.BackColor().has_value());
  EXPECT_EQ(f.lblPrompt.FontSize(), 0);
  // Both widths still have their starting value of 1, so neither -1 nor 0 was stored before the
  // error was raised.
  EXPECT_EQ(f.shpPanel.BorderWidth(), 1);
  EXPECT_EQ(f.linRule.BorderWidth(), 1);
}

TEST(ControlsStyle, ShapeStartsAsDocumented) {
  Driver drv;
  Form& w = drv.start<FrmStyle>();
  // A shape made at run time shows the bare defaults; the form's own panel already had its type
  // and fill set in the constructor.
  Shape& s = w.make<Shape>("shpPlain");
  EXPECT_EQ(s.Type(), ShapeType::Rectangle);
  EXPECT_EQ(s.BorderColor(), 0u);
  EXPECT_EQ(s.BorderWidth(), 1);
  EXPECT_FALSE(s.FillColor().has_value());
  EXPECT_EQ(s.FillStyle(), Fill::Solid);
}

TEST(ControlsStyle, LineEndsAndItsBoxFollowEachOther) {
  Driver drv;
  auto& f = drv.start<FrmStyle>();
  Line& l = f.linRule;
  // The box is the smallest one around both ends: left is min(100, 20) = 20, top is min(50, 80) =
  // 50, width 80 and height 30. The first end therefore sits at the top right corner.
  drv.run([&] { l.setEnds(100, 50, 20, 80); });
  EXPECT_EQ(l.rect().left, 20);
  EXPECT_EQ(l.rect().top, 50);
  EXPECT_EQ(l.Width(), 80);
  EXPECT_EQ(l.Height(), 30);
  EXPECT_EQ(std::vector<int>({l.X1(), l.Y1(), l.X2(), l.Y2()}), (std::vector<int>{100, 50, 20, 80}));

  // Moving or resizing the box carries both ends, each keeping its corner.
  drv.run([&] { l.Move(0, 0, 40, 60); });
  // The first end stays at the top right, now (40, 0), and the second at the bottom left, (0, 60).
  EXPECT_EQ(std::vector<int>({l.X1(), l.Y1(), l.X2(), l.Y2()}), (std::vector<int>{40, 0, 0, 60}));

  // One end moved past the other: the box turns round with it.
  drv.run([&] { l.setX2(70); });
  // The first end stays at 40 while the second jumps from 0 to 70, so the left edge becomes 40 and
  // the width 30.
  EXPECT_EQ(std::vector<int>({l.X1(), l.Y1(), l.X2(), l.Y2()}), (std::vector<int>{40, 0, 70, 60}));
  EXPECT_EQ(l.Left(), 40);
  EXPECT_EQ(l.Width(), 30);

  // A flat line has no height.
  drv.run([&] { l.setEnds(5, 9, 25, 9); });
  EXPECT_EQ(l.Height(), 0);
  EXPECT_EQ(l.Y1(), 9);
  EXPECT_EQ(l.Y2(), 9);
}

TEST(ControlsStyle, ShapesAndLinesLieBeneathAndTakeNoFocus) {
  Driver drv;
  auto& f = drv.start<FrmStyle>();
  // The panel was created after the button and moved to the top: the button still gets the click.
  drv.run([&] {
    // Even an explicit move to the front must not lift decoration above the other controls.
    f.shpPanel.ZOrder(0);
    f.linRule.ZOrder(0);
    f.linRule.setEnds(20, 54, 220, 54);  // right across the button and the box
  });
  drv.click("frmStyle", "cmdGo");
  EXPECT_EQ(f.clicks, 1);
  drv.click("frmStyle", "txtName");
  EXPECT_EQ(drv.focused(), "frmStyle.txtName");
  EXPECT_FALSE(f.shpPanel.focusable());
  EXPECT_FALSE(f.linRule.focusable());
  // Tab skips the shape and the line, although both were created between the text box and the
  // list.
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmStyle.lstNames");

  // Nor does decoration laid over a label take the label's click.
  int labelClicks = 0;
  drv.run([&] {
    f.lblPrompt.onClick = [&] { ++labelClicks; };
    // The panel used to start at row 30, below the label; now it covers the label's whole box.
    f.shpPanel.Move(0, 0, 300, 90);
  });
  drv.click("frmStyle", "lblPrompt");
  EXPECT_EQ(labelClicks, 1);
}

TEST(ControlsStyle, SortedListFoldsCaseOfAccentedLettersAndKeepsTheOrderOfEquals) {
  Driver drv;
  auto& f = drv.start<FrmStyle>();
  // Entries are compared by their upper-case form, so "a" and "A" tie and stay in the order they
  // were added, as do the two accented words.
  drv.run([&] {
    for (const char* item : {"\xE9t\xE9", "B", "\xC9T\xC9", "a", "A", "b", "f", "Zoe"}) f.lstNames.AddItem(item);
  });
  // UCase is byte-ordered: "ÉTÉ" (0xC9) comes after every ASCII letter.
  EXPECT_EQ(f.lstNames.items(),
            (std::vector<std::string>{"a", "A", "B", "b", "f", "Zoe", "\xE9t\xE9", "\xC9T\xC9"}));

  // The selection follows its entry when one is added before it.
  drv.run([&] {
    // Index 2 is "B". The new "ab" folds to "AB", which goes after both forms of "a" and before
    // "B", so the selected entry moves to index 3.
    f.lstNames.setListIndex(2);
    f.lstNames.AddItem("ab");
  });
  EXPECT_EQ(f.lstNames.Text(), "B");
  EXPECT_EQ(f.lstNames.ListIndex(), 3);
}

TEST(ControlsStyle, FileListIsInCaseFoldedOrderWithBytesBreakingTies) {
  Driver drv;
  auto& f = drv.start<FrmStyle>();
  const std::filesystem::path dir = drv.host().programFolder() / "Listed";
  std::filesystem::create_directories(dir);
  auto touch = [&](const std::string& name) { std::ofstream(dir / name) << "x"; };
  for (const char* name : {"b.txt", "\xE9.txt", "C.txt", "a.txt", "B.txt", "\xC9.txt", "Ab.txt"}) touch(name);

  drv.run([&] { f.File1.setPath(dir.string()); });
  std::vector<std::string> listed;
  for (int i = 0; i < f.File1.ListCount(); ++i) listed.push_back(f.File1.List(i));
  // Names equal after folding are ordered by their raw bytes, so "B.txt" (0x42) precedes "b.txt"
  // (0x62) and 0xC9 precedes 0xE9, whatever order the files were created in.
  EXPECT_EQ(listed, (std::vector<std::string>{"a.txt", "Ab.txt", "B.txt", "b.txt", "C.txt", "\xC9.txt", "\xE9.txt"}));

  // A refresh keeps the same order with the new file in its place.
  touch("aa.txt");
  drv.run([&] { f.File1.Refresh(); });
  ASSERT_EQ(f.File1.ListCount(), 8);
  // "aa.txt" folds to "AA.TXT", which falls between "A.TXT" and "AB.TXT".
  EXPECT_EQ(f.File1.List(1), "aa.txt");
  EXPECT_EQ(f.File1.List(2), "Ab.txt");
}

}  // namespace
