// A list's entries added many at once with a number behind each, and a numbered
// output file closed without being saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/form.h"
#include "support/driver.h"

namespace qv {
namespace {

class FrmLists : public Form {
 public:
  static constexpr const char* kName = "frmLists";
  ListBox List1{*this, "List1"};
  FrmLists() : Form(kName) { List1.setSorted(true); }
};

TEST(ListEntries, ManyAtOnceSortLikeOneByOneAndKeepTheirDataAndTheSelection) {
  test::Driver drv;
  FrmLists& f = drv.start<FrmLists>();
  ListBox& one = f.List1;
  drv.run([&] {
    one.AddItem("beta");
    one.setItemData(one.NewIndex(), 100);
    one.AddItem("Delta");
    one.setListIndex(1);  // "Delta"
    one.AddItems({{"alpha", 1}, {"BETA", 2}, {"charlie", 3}, {"beta", 4}, {"echo", 5}});
  });
  EXPECT_EQ(one.items(), (std::vector<std::string>{"alpha", "beta", "BETA", "beta", "charlie", "Delta", "echo"}));
  std::vector<long> data;
  for (int i = 0; i < one.ListCount(); ++i) data.push_back(one.ItemData(i));
  EXPECT_EQ(data, (std::vector<long>{1, 100, 2, 4, 3, 0, 5}));
  EXPECT_EQ(one.Text(), "Delta");
  EXPECT_THROW(one.ItemData(7), Error);
  drv.run([&] { one.RemoveItem(0); });
  EXPECT_EQ(one.ItemData(0), 100);
}

// Typing into a focused list selects as a desktop list does; each selection is a
// Click, as a click on the entry would be.
TEST(ListEntries, TypingSelectsTheNextEntryThatStartsWithWhatWasTyped) {
  test::Driver drv;
  FrmLists& f = drv.start<FrmLists>();
  ListBox& list = f.List1;
  int clicks = 0;
  drv.run([&] {
    list.AddItems({{"apple"}, {"Banana"}, {"blueberry"}, {"Blackcurrant"}, {"cherry"}, {"12 Figs"}, {"  Damson"}});
    list.onClick = [&] { ++clicks; };
  });
  // "  Damson", 12 Figs, apple, Banana, Blackcurrant, blueberry, cherry
  drv.selectItem(FrmLists::kName, "List1", 1);
  clicks = 0;
  struct Step {
    const char* typed;
    double pauseBefore;  // seconds
    const char* selected;
  };
  const Step steps[] = {
      {"b", 0, "Banana"},          // the next one with the letter, capital or small
      {"l", 0, "Blackcurrant"},    // "BL" extends the prefix
      {"u", 0.5, "blueberry"},     // "BLU": still quick enough
      {"x", 0.5, "blueberry"},     // "BLUX" fits nothing: the selection stays
      {"c", 1.2, "cherry"},        // after a pause, "C" starts afresh
      {"a", 1.2, "apple"},
      {"1", 1.2, "12 Figs"},       // a digit, past the end and round
      {"b", 1.2, "Banana"},
      {"b", 0.2, "Blackcurrant"},  // the same letter again steps on
      {"b", 0.2, "blueberry"},
      {"b", 0.2, "Banana"},        // and round
      {"d", 1.2, "  Damson"},      // the blanks in front show as nothing
      {" ", 1.2, "  Damson"},      // and a typed blank fits them as they are
  };
  int moves = 0;
  std::string before = list.Text();
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("typed ") + s.typed);
    drv.advance(s.pauseBefore);
    drv.typeKeys(s.typed);
    EXPECT_EQ(list.Text(), s.selected);
    if (list.Text() != before) ++moves;
    before = list.Text();
  }
  EXPECT_EQ(clicks, moves);
}

TEST(NumberedFiles, DiscardLeavesTheFileAsItWas) {
  const auto dir = std::filesystem::temp_directory_path() / ("qv_discard_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto target = dir / "recipe.txt";
  std::ofstream(target) << "old";
  {
    FileTable t;
    t.open(1, target.string(), OpenMode::Output);
    t.printLine(1, "half a recipe");
    t.discard(1);
    EXPECT_FALSE(t.isOpen(1));
    t.discard(1);  // not open: harmless
  }
  std::ostringstream bytes;
  bytes << std::ifstream(target).rdbuf();
  EXPECT_EQ(bytes.str(), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv
