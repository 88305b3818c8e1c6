// A recipe window holds the file it was opened from or last saved to. Written
// unchanged, it sends that file only while the file still holds what the window
// shows; a file changed since, or one of another kind that the window opened, goes
// out as the window shows it, as an edited window would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/recipe_editor.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"
#include "support/write_questions.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

// The program started with the writer on port 2, in ounces.
struct Program {
  test::Driver drv;
  std::shared_ptr<test::PellicorDevice> device;

  Program() {
    device = drv.attachPellicor(2);
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);
  }

  // The only file of a folder of the program folder.
  fs::path onlyFile(const char* folder) {
    std::vector<fs::path> found;
    const fs::path dir = drv.host().programFolder() / folder;
    if (fs::is_directory(dir))
      for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path());
    EXPECT_EQ(found.size(), 1u) << folder;
    return found.empty() ? fs::path() : found.front();
  }

  // The window's Save, through its file window.
  void save(const test::EditorRoute& e) {
    drv.focus(e.window, "txtName");  // leaving a volume box writes its twin first
    drv.click(e.window, "cmdSave");
    drv.click(e.fileWindow, "cmdSave");
  }

  // Write pressed with the window unchanged: the frame it sent, and the writer's
  // report waited for.
  std::string writeUnchanged(const test::EditorRoute& e) {
    EXPECT_FALSE(drv.changed(e.window)) << e.name;
    const auto before = device->frames.size();
    drv.expectBox(drv.value(e.window, "Check1") ? test::kRecipeLockOn : test::kRecipeLockOff, kTitle,
                  MsgButtons::YesNo, vbYes);
    drv.click(e.window, "cmdWrite");
    drv.advance(1);
    if (device->frames.size() != before + 1) {
      ADD_FAILURE() << e.name << ": no frame";
      return {};
    }
    return device->frames.back();
  }
};

int smallVolume(const std::string& frame) {
  return static_cast<unsigned char>(frame.at(20)) * 256 + static_cast<unsigned char>(frame.at(21));
}

// A line of a saved file changed outside the program.
struct Change {
  const char* what;
  int line;
  int column;  // where the new value starts
  const char* value;
};

// The frame of the window's first Write, unchanged, once it holds its file (by its
// save, or by opening it after the save), the file changed just before; nullptr: as
// saved. (Once a frame is acknowledged, the window writes from its boxes.)
std::string firstWriteOfHeldFile(const test::EditorRoute& e, bool opened, const Change* change) {
  Program p;
  test::openEditor(p.drv, e);
  p.drv.fill(e.window, "txtName", "HELD");
  p.drv.tab();
  p.save(e);
  const fs::path file = p.onlyFile(e.numberedFolder);
  if (opened) {
    p.drv.click(e.window, "cmdRetreive");
    p.drv.dblClickItem(e.fileWindow, "List1", 0);
  }
  if (change) {
    auto lines = test::crLfLines(file);
    std::string& line = lines.at(static_cast<std::size_t>(change->line - 1));
    line = line.substr(0, static_cast<std::size_t>(change->column - 1)) + change->value;
    test::writeCrLfLines(file, lines);
  }
  return p.writeUnchanged(e);
}

// A line of the file the window holds, changed once the window holds it: the
// unchanged Write sends what the window shows, as it would have without the change.
// Among them the number line of -005, which a write from the file refused as
// unreadable, the batch line, which went out in the command of a window that shows
// no batch, and the large grind line.
TEST(HeldFile, AFileChangedSinceTheWindowTookItGoesOutAsTheWindowShows) {
  const Change changes[] = {
      {"number -005", 9, 51, "-005"},
      {"batch 1", 83, 60, "1"},
      {"large grind 5", 60, 60, "5"},
  };
  for (const test::EditorRoute& e : test::kEditorRoutes)
    for (const bool opened : {false, true}) {
      const std::string shown = firstWriteOfHeldFile(e, opened, nullptr);
      for (const Change& c : changes) {
        SCOPED_TRACE(std::string(e.name) + (opened ? ", opened, " : ", saved, ") + c.what);
        EXPECT_EQ(firstWriteOfHeldFile(e, opened, &c), shown);
      }
    }
}

// How an editor's layout changes between a recipe and a dedicated-funnel tag.
struct LayoutRoute {
  const test::EditorRoute* editor;
  // The selector's Dedicated Funnel and New Recipe, which give a fresh window; else
  // the editor's own Dedicated Funnel button, which switches in place.
  bool bySelector;
};

// The case: the recipe 012 HOUSE BLEND saved with 100 oz and the tag of the
// same number and name with 64 oz; the tags listed; the window laid out as a recipe
// again, the list still showing the tags; the tag opened. The window shows 64 oz and
// sends 64 oz, not the recipe's file of the same name.
TEST(HeldFile, ATagOpenedIntoARecipeWindowGoesOutAsTheWindowShows) {
  const LayoutRoute routes[] = {{&test::kCoffeeRoute, true},
                                {&test::kTwoBatchRoute, true},
                                {&test::kIcedTeaRoute, false},
                                {&test::kHotTeaRoute, false},
                                {&test::kIcedCoffeeRoute, false}};
  for (const LayoutRoute& r : routes) {
    const test::EditorRoute& e = *r.editor;
    SCOPED_TRACE(e.name);
    Program p;
    test::Driver& drv = p.drv;
    test::openEditor(drv, e);
    drv.fill(e.window, "txtName", "HOUSE BLEND");
    drv.fill(e.window, "txtSmallVol", "100");
    p.save(e);

    if (r.bySelector) {
      drv.click(e.selector, "cmdDed");
      drv.fill(e.window, "txtName", "HOUSE BLEND");
      drv.fill(e.window, "txtNum", e.number);
    } else {
      drv.fill(e.window, "txtSmallVol", "64");
      drv.focus(e.window, "txtName");
      drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
      drv.click(e.window, "cmdDedicated");
    }
    drv.click(e.window, "optNoBatch");
    drv.click(e.window, "cmdSave");
    drv.click(e.fileWindow, "cmdSave");
    p.onlyFile(e.dedicatedFolder);

    drv.click(e.window, "cmdRetreive");
    ASSERT_TRUE(drv.formVisible(e.fileWindow));
    if (r.bySelector)
      drv.click(e.selector, "cmdNew");
    else
      drv.click(e.window, "cmdDedicated");
    ASSERT_FALSE(drv.visible(e.window, "optNoBatch")) << "a recipe window";
    ASSERT_TRUE(drv.formVisible(e.fileWindow)) << "still listing the tags";
    // The editor's own layout button counts as an edit: asked about before the file opens.
    if (drv.changed(e.window)) drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
    drv.dblClickItem(e.fileWindow, "List1", 0);
    EXPECT_EQ(drv.text(e.window, "txtSmallVol"), "64");

    EXPECT_EQ(smallVolume(p.writeUnchanged(e)), 640);
  }
}

// The file a window holds is let go by whatever gives the window other contents: the
// start-up window's preset pressed again (which keeps the editor and its other
// boxes), and the editor's own Dedicated Funnel button, either way.
TEST(HeldFile, AWindowGivenOtherContentsLetsGoOfItsFile) {
  struct Case {
    const test::EditorRoute* editor;
    const char* what;
    void (*giveOtherContents)(test::Driver&, const test::EditorRoute&);
  };
  const Case cases[] = {
      {&test::kHotTeaRoute, "preset again",
       [](test::Driver& drv, const test::EditorRoute& e) { drv.click("frmSwitchboard", e.startButton); }},
      {&test::kIcedCoffeeRoute, "preset again",
       [](test::Driver& drv, const test::EditorRoute& e) { drv.click("frmSwitchboard", e.startButton); }},
      {&test::kIcedTeaRoute, "dedicated funnel",
       [](test::Driver& drv, const test::EditorRoute& e) { drv.click(e.window, "cmdDedicated"); }},
      {&test::kHotTeaRoute, "dedicated funnel and back",
       [](test::Driver& drv, const test::EditorRoute& e) {
         drv.click(e.window, "cmdDedicated");
         drv.click(e.window, "cmdDedicated");
       }},
  };
  for (const Case& c : cases) {
    const test::EditorRoute& e = *c.editor;
    SCOPED_TRACE(std::string(e.name) + ", " + c.what);
    Program p;
    test::openEditor(p.drv, e);
    p.drv.fill(e.window, "txtName", "HELD");
    p.drv.tab();
    p.save(e);
    const auto& editor = dynamic_cast<const RecipeEditorWindow&>(p.drv.form(e.window));
    ASSERT_EQ(fs::path(editor.heldFile()), p.onlyFile(e.numberedFolder));
    c.giveOtherContents(p.drv, e);
    EXPECT_EQ(editor.heldFile(), "");
  }
}

}  // namespace
}  // namespace qv
