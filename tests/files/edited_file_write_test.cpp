// Saved recipe files, changed outside the program (by hand, by another tool's line
// ends) or as the program saved them, opened from Existing Recipes and written
// unchanged: what the window shows after the load is what the tag receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "editors/hottea/hot_tea_recipe.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "editors/icedtea/iced_tea_recipe.h"
#include "editors/twobatch/two_batch_recipe.h"
#include "platform/text.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"
#include "support/write_questions.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::kRecipeLockOff;
using test::kRecipeLockOn;

constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

// One editor as the user reaches it, and as the program opens it afresh before a
// selector presets it.
struct Editor : test::EditorRoute {
  void (*openFresh)(test::Driver&);
};

template <class F>
void openFresh(test::Driver& drv) {
  drv.start<F>();
}

const Editor kCoffee{test::kCoffeeRoute, openFresh<FrmNewRecipe>};
const Editor kTwoBatch{test::kTwoBatchRoute, openFresh<FrmTwoBatchRecipe>};
const Editor kIcedTea{test::kIcedTeaRoute, openFresh<FrmTeaRecipe>};
const Editor kHotTea{test::kHotTeaRoute, openFresh<FrmHotTeaRecipe>};
const Editor kIcedCoffee{test::kIcedCoffeeRoute, openFresh<FrmIcedCoffeeRecipe>};

class EditedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(2);
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // port 1 missing, the writer answers on port 2
  }

  // The editor opened, named "edited", numbered, in the units or dedicated-funnel
  // mode the test sets up, then saved through its file window; the saved file.
  fs::path saveNew(const Editor& e, const std::function<void()>& setUp) {
    test::openEditor(drv, e);
    drv.fill(e.window, "txtName", "edited");
    setUp();
    drv.focus(e.window, "txtName");
    drv.click(e.window, "cmdSave");
    drv.click(e.fileWindow, "cmdSave");
    for (const char* folder : {e.numberedFolder, e.dedicatedFolder}) {
      const fs::path dir = drv.host().programFolder() / folder;
      if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir)) return entry.path();
    }
    ADD_FAILURE() << e.name << ": nothing saved";
    return {};
  }

  static void writeLines(const fs::path& file, const std::vector<std::string>& lines, const char* lineEnd) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << lineEnd;
  }
  // A value line's value replaced (from column 60).
  static void setValue(std::vector<std::string>& lines, int n, const std::string& value) {
    std::string& line = lines.at(static_cast<std::size_t>(n - 1));
    line = line.substr(0, 59) + value;
  }

  // The editor closed, opened afresh (its word empty: an unchanged write sends the
  // saved file) and the file picked from Existing Recipes.
  // `refusal`: what the window says when it cannot open the file; "" when it opens.
  void reopen(const Editor& e, const std::string& refusal = "") {
    const std::int16_t command = drv.staging().TagCommand;
    drv.setChanged(e.window, false);  // saved (see writeUnchanged)
    drv.run([&] { drv.form(e.window).Unload(); });
    ASSERT_FALSE(drv.loaded(e.window)) << e.name << ": closing asked a question";
    e.openFresh(drv);
    // The window lists the folder of its own layout.
    if (command == kTagCommandDedicatedFunnel) test::pressDedicatedUnchanged(drv, e.window);
    drv.run([&] { dynamic_cast<CommandButton&>(drv.control(e.window, "cmdRetreive")).setEnabled(true); });
    drv.click(e.window, "cmdRetreive");
    // A box left behind writes its twin, an edit: asked about before the file opens.
    if (drv.changed(e.window)) drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
    if (!refusal.empty()) drv.expectBox(refusal, "ZELK   Quorvane System");
    drv.dblClickItem(e.fileWindow, "List1", 0);
  }

  std::vector<int> writeUnchanged(const Editor& e) {
    // The hot-tea window's dedicated-funnel layout marks a change as it shows; the
    // saved file is what an unchanged window sends.
    drv.setChanged(e.window, false);
    const auto before = device->frames.size();
    drv.expectBox(drv.value(e.window, "Check1") ? kRecipeLockOn : kRecipeLockOff, kTitle, MsgButtons::YesNo, vbYes);
    drv.click(e.window, "cmdWrite");
    std::vector<int> bytes;
    if (device->frames.size() != before + 1) {
      ADD_FAILURE() << e.name << ": no frame";
      return bytes;
    }
    for (char c : device->frames.back()) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
  }

  test::Driver drv;
  std::shared_ptr<test::PellicorDevice> device;
};

// ---- the units

// A metric recipe of 2 L in the Half (small) batch whose file was then changed: it
// opens in the units shown here, and the unchanged write sends the volume in those
// units, flagged metric only when it shows liters.
TEST_F(EditedFile, AFileOpensInTheUnitsItIsWrittenIn) {
  struct Case {
    const char* what;
    const Editor* editor;
    const char* lineEnd;
    const char* units;  // line 88's value
    bool shownMetric;
    const char* shown;       // the shown unit's Half box
    int high, low;           // frame bytes 21 and 22
  };
  const Case cases[] = {
      {"Coffee with LF line ends", &kCoffee, "\n", "Metric", true, "2.00", 0x80, 200},
      {"Coffee with CR line ends", &kCoffee, "\r", "Metric", true, "2.00", 0x80, 200},
      {"Coffee with a blank units line", &kCoffee, "\r\n", "      ", false, "2", 0, 20},
      {"TwoBatch with a blank units line", &kTwoBatch, "\r\n", "      ", false, "2", 0, 20},
      {"Coffee with a damaged units word", &kCoffee, "\r\n", "metric", false, "2", 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Editor& e = *c.editor;
    drv.staging().TagCommand = kTagCommandRecipe;
    drv.staging().Units = kUnitsEnglish;
    const fs::path file = saveNew(e, [&] {
      drv.click(e.window, "optMetric");
      drv.fill(e.window, "txtSmallLiters", "2");
    });
    auto lines = test::crLfLines(file);
    setValue(lines, 88, c.units);
    writeLines(file, lines, c.lineEnd);
    if (std::string(c.lineEnd) != "\r\n") {
      ASSERT_LE(fs::file_size(file), 3530u) << "as short as the older layout";
    }

    reopen(e);
    EXPECT_EQ(drv.value(e.window, "optMetric"), c.shownMetric ? 1 : 0);
    EXPECT_EQ(drv.text(e.window, c.shownMetric ? "txtSmallLiters" : "txtSmallVol"), c.shown);
    const std::vector<int> frame = writeUnchanged(e);
    if (frame.size() == 86) {
      EXPECT_EQ(frame[20], c.high);
      EXPECT_EQ(frame[21], c.low);
    }
    drv.advance(1);
    drv.setChanged(e.window, false);
    drv.run([&] { drv.form(e.window).Unload(); });
    fs::remove(file);
  }
}

// ---- the command and the name

// A dedicated-funnel tag whose file names another command, or holds its name off
// centre, opens in the dedicated layout under the name trimmed: it goes out as 4
// with the Full batch (132) and under that name (its blanks are the file's where
// the file goes out, see the name's own test below).
TEST_F(EditedFile, ADedicatedFunnelTagGoesOutUnderTheCommandBatchAndNameTheWindowShows) {
  for (const Editor* e : {&kIcedTea, &kHotTea, &kIcedCoffee}) {
    // The command line edited, or the batch line holding more than the one digit
    // that the window reads from it.
    for (const auto& [command, batch] : {std::pair{"1", "2"}, {"0", "2"}, {"4", "21"}}) {
      SCOPED_TRACE(std::string(e->name) + " command " + command + " batch " + batch);
      drv.run([&] {
        if (drv.loaded(e->window)) drv.form(e->window).Unload();
      });
      drv.staging().TagCommand = kTagCommandRecipe;
      const fs::path file = saveNew(*e, [&] {
        // An edit (the name, where the preset does not lock it) is asked about first;
        // No lets the mark go, the name stays on screen.
        if (drv.changed(e->window)) drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
        drv.click(e->window, "cmdDedicated");
        drv.click(e->window, "optMedium");
      });
      auto lines = test::crLfLines(file);
      lines.at(5) = lines.at(5).substr(0, 50) + "EDITED          |";
      setValue(lines, 72, command);
      setValue(lines, 83, batch);
      writeLines(file, lines, "\r\n");

      reopen(*e);
      EXPECT_EQ(drv.text(e->window, "txtName"), "EDITED");
      EXPECT_EQ(drv.value(e->window, "optMedium"), 1);
      const std::vector<int> frame = writeUnchanged(*e);
      if (frame.size() != 86) continue;
      EXPECT_EQ(frame[1], 132);
      EXPECT_EQ(Trim(std::string(frame.begin() + 4, frame.begin() + 20)), "EDITED");
      drv.advance(1);
      fs::remove(file);
    }
  }
}

// A name typed with blanks at its ends is saved centred as typed and reopens
// trimmed: the unchanged write sends the name bytes of the file, as the write right
// after the save did. A file whose name was changed after it was opened goes out
// under the name the window shows, centred.
TEST_F(EditedFile, ANameTypedWithBlanksAtItsEndsGoesOutAsTypedAfterItIsReopened) {
  struct Case {
    const Editor* editor;
    const char* typed;
    const char* fileName;  // line 6's name field edited to this once the file is open; nullptr: as saved
    const char* sent;      // frame bytes 5 to 20
  };
  const Case cases[] = {
      {&kCoffee, "  CAFE", nullptr, "       CAFE     "},
      {&kCoffee, "ABCDEFGHIJKLMN  ", nullptr, "ABCDEFGHIJKLMN  "},
      {&kCoffee, "CAFE", "  TEA           ", "      CAFE      "},
      {&kTwoBatch, "  CAFE", nullptr, "       CAFE     "},
      {&kTwoBatch, "ABCDEFGHIJKLMN  ", nullptr, "ABCDEFGHIJKLMN  "},
      {&kTwoBatch, "TEA", "   CAFE         ", "      TEA       "},
      {&kIcedTea, " LEMON", nullptr, "      LEMON     "},
  };
  for (const Case& c : cases) {
    const Editor& e = *c.editor;
    SCOPED_TRACE(std::string(e.name) + " \"" + c.typed + "\"");
    drv.staging().TagCommand = kTagCommandRecipe;
    const fs::path file = saveNew(e, [&] {
      drv.fill(e.window, "txtName", c.typed);
      drv.tab();
    });
    const std::vector<int> first = writeUnchanged(e);
    if (first.size() == 86) {
      EXPECT_EQ(std::string(first.begin() + 4, first.begin() + 20), c.sent) << "first write";
    }
    drv.advance(1);

    reopen(e);
    if (c.fileName) {
      auto lines = test::crLfLines(file);
      lines.at(5) = lines.at(5).substr(0, 50) + c.fileName + "|";
      writeLines(file, lines, "\r\n");
    }
    const std::vector<int> frame = writeUnchanged(e);
    if (frame.size() == 86) {
      EXPECT_EQ(std::string(frame.begin() + 4, frame.begin() + 20), c.sent);
    }
    drv.advance(1);
    drv.setChanged(e.window, false);
    drv.run([&] { drv.form(e.window).Unload(); });
    fs::remove(file);
  }
}

// ---- lines the window cannot show

// A recipe (not a dedicated-funnel tag) whose batch line names a batch, and a
// grinder recipe whose large grind line names no button but holds a time: the
// window shows neither, so the unchanged write would send the file's batch in its
// command byte (65 for batch 1) or its grind time in byte 49, and a write after an
// edit would not. Such a file is refused; one whose line the window does show goes
// out as shown.
TEST_F(EditedFile, ALineTheWindowCannotShowIsRefusedOnOpening) {
  struct Case {
    const Editor* editor;
    int line;
    const char* value;
    bool refused;
    int byte;  // 1-based frame byte checked when the file opens
    int sent;
  };
  const Case cases[] = {
      {&kCoffee, 83, "1", true, 0, 0},     {&kCoffee, 83, "3", true, 0, 0},  {&kHotTea, 83, "2", true, 0, 0},
      {&kTwoBatch, 60, "5", true, 0, 0},   {&kIcedCoffee, 60, "5", true, 0, 0},
      {&kCoffee, 83, "0", false, 2, 1},    {&kTwoBatch, 83, "-1", false, 2, 1},
  };
  for (const Case& c : cases) {
    const Editor& e = *c.editor;
    SCOPED_TRACE(std::string(e.name) + " line " + std::to_string(c.line) + " = " + c.value);
    drv.staging().TagCommand = kTagCommandRecipe;
    const fs::path file = saveNew(e, [&] { drv.tab(); });
    auto lines = test::crLfLines(file);
    setValue(lines, c.line, c.value);
    writeLines(file, lines, "\r\n");

    reopen(e, c.refused ? "This File Cannot Be Opened As A Recipe\r" + file.filename().string() : "");
    if (c.refused) {
      EXPECT_TRUE(drv.formVisible(e.fileWindow)) << "nothing opened";
      EXPECT_NE(drv.text(e.window, "txtName"), "EDITED");
      drv.run([&] { drv.form(e.fileWindow).Hide(); });
    } else {
      EXPECT_EQ(drv.text(e.window, "txtName"), "EDITED");
      const std::vector<int> frame = writeUnchanged(e);
      if (frame.size() == 86) {
        EXPECT_EQ(frame[static_cast<std::size_t>(c.byte - 1)], c.sent);
      }
      drv.advance(1);
    }
    drv.setChanged(e.window, false);
    drv.run([&] { drv.form(e.window).Unload(); });
    fs::remove(file);
  }
}

// A number line below 0 (-005): the program never saves such a file and no tag can
// carry the number. Opened, it left the iced-coffee window, whose preset number box
// is locked and goes unchecked, with a Write that refused the file just opened as
// unreadable (the other editors' Writes asked for a number). Every editor refuses
// it on opening instead, as hot tea already did.
TEST_F(EditedFile, ANumberBelowZeroIsRefusedOnOpening) {
  for (const Editor* e : {&kCoffee, &kTwoBatch, &kIcedTea, &kHotTea, &kIcedCoffee}) {
    SCOPED_TRACE(e->name);
    drv.staging().TagCommand = kTagCommandRecipe;
    const fs::path file = saveNew(*e, [&] { drv.tab(); });
    auto lines = test::crLfLines(file);
    lines.at(8) = lines.at(8).substr(0, 50) + "-005";
    writeLines(file, lines, "\r\n");

    reopen(*e, "This File Cannot Be Opened As A Recipe\r" + file.filename().string());
    EXPECT_TRUE(drv.formVisible(e->fileWindow)) << "nothing opened";
    drv.run([&] { drv.form(e->fileWindow).Hide(); });
    drv.setChanged(e->window, false);
    drv.run([&] { drv.form(e->window).Unload(); });
    fs::remove(file);
  }
}

// ---- the brew button

// A recipe on brew button B whose file was changed in its grinder lines: the window
// shows button B, and the write sends the brew-button markers with B (frame bytes
// 42 to 50), not the file's numbers.
TEST_F(EditedFile, ABrewButtonRecipeGoesOutWithTheMarkersOfTheButtonItShows) {
  struct Case {
    const Editor* editor;
    int line;  // the grinder line edited
    const char* value;
  };
  const Case cases[] = {
      {&kTwoBatch, 57, "0"},  {&kTwoBatch, 54, "7"},  {&kTwoBatch, 58, "10"}, {&kIcedCoffee, 57, "0"},
      {&kIcedCoffee, 55, "5"}, {&kIcedTea, 57, "0"},  {&kIcedTea, 61, "3"},   {&kHotTea, 57, "0"},
  };
  const std::vector<int> buttonB = {0, 12, 0, 0, 34, 0, 0, 11, 0};
  for (const Case& c : cases) {
    const Editor& e = *c.editor;
    SCOPED_TRACE(std::string(e.name) + " line " + std::to_string(c.line) + " = " + c.value);
    drv.staging().TagCommand = kTagCommandRecipe;
    const fs::path file = saveNew(e, [&] {
      drv.click(e.window, "cmdAssignBrewButton");
      drv.click(e.window, "chkBrewB");
    });
    auto lines = test::crLfLines(file);
    setValue(lines, c.line, c.value);
    writeLines(file, lines, "\r\n");

    reopen(e);
    EXPECT_EQ(drv.value(e.window, "chkBrewB"), 1);
    const std::vector<int> frame = writeUnchanged(e);
    if (frame.size() == 86) {
      EXPECT_EQ(std::vector<int>(frame.begin() + 41, frame.begin() + 50), buttonB);
    }
    drv.advance(1);
    drv.setChanged(e.window, false);
    drv.run([&] { drv.form(e.window).Unload(); });
    fs::remove(file);
  }
}

}  // namespace
}  // namespace qv
