// The two texts the file windows make: a list entry (and the way back to its file
// name) and the ad file.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "files/ad_file.h"
#include "files/file_list_item.h"

namespace qv {
namespace {

struct EntryCase {
  const char* file;
  int width;
  ListOrder order;
  const char* entry;
  const char* backTo;  // nullptr: the entry does not name a file
};

class ListEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ListEntry, IsMadeFromTheFileNameAndLeadsBackToIt) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(fileListItem(c.file, c.order, c.width), c.entry);
  const auto back = fileNameOfListItem(c.entry, c.order, c.width);
  if (c.backTo) {
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.backTo);
  } else {
    EXPECT_FALSE(back.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListEntry,
    ::testing::Values(
        EntryCase{"012 HOUSE BLEND.txt", 3, ListOrder::Number, "012 HOUSE BLEND", "012 HOUSE BLEND.txt"},
        EntryCase{"012 HOUSE BLEND.txt", 3, ListOrder::Name, " HOUSE BLEND/ Coffee Number 012", "012 HOUSE BLEND.txt"},
        EntryCase{"1001 LEMON.txt", 4, ListOrder::Number, "1001 LEMON", "1001 LEMON.txt"},
        EntryCase{"1001 LEMON.txt", 4, ListOrder::Name, " LEMON/ Coffee Number 1001", "1001 LEMON.txt"},
        EntryCase{"2004 HOT TEA.txt", 4, ListOrder::Name, " HOT TEA/ Coffee Number 2004", "2004 HOT TEA.txt"},
        EntryCase{"012 MY RECIPE.txt", 3, ListOrder::Name, " MY RECIPE/ Coffee Number 012", "012 MY RECIPE.txt"},
        EntryCase{"HAPPY HOUR.txt", 3, ListOrder::Ad, "HAPPY HOUR", "HAPPY HOUR.txt"},
        // A blank-only ad name is the file ".txt": an empty entry.
        EntryCase{".txt", 3, ListOrder::Ad, "", ".txt"},
        // Any four last characters go, ".txt" or not.
        EntryCase{"007 OLD.bak", 3, ListOrder::Number, "007 OLD", "007 OLD.txt"},
        // Too short for the name-order cut: listed whole, not a name-order entry.
        EntryCase{"12.txt", 3, ListOrder::Name, "12.txt", nullptr},
        EntryCase{"ab", 3, ListOrder::Number, "ab", "ab.txt"}));

TEST(ListEntry, TheSortCaptionNamesTheOtherOrder) {
  EXPECT_EQ(recipeOrderOfSortCaption("Sort Recipes By Name"), ListOrder::Number);
  EXPECT_EQ(recipeOrderOfSortCaption("Sort Recipes By Number"), ListOrder::Name);
}

TEST(AdFile, CentresEachSlotAgainBetweenTheBars) {
  EXPECT_EQ(centredAdText("HELLO"), "     HELLO      ");  // 5 before, 6 after: starts in column 47
  EXPECT_EQ(centredAdText(""), std::string(16, ' '));
  EXPECT_EQ(centredAdText("SIXTEEN CHARS 16"), "SIXTEEN CHARS 16");
  EXPECT_EQ(centredAdText("  A B     "), "      A B       ");
  // Only blanks are trimmed: 160 and NUL are text.
  EXPECT_EQ(centredAdText(std::string("\xA0") + "X"), std::string(7, ' ') + "\xA0X" + std::string(7, ' '));
  EXPECT_EQ(centredAdText(std::string(16, '\0')), std::string(16, '\0'));
}

TEST(AdFile, Holds22LinesOf909BytesWithTheScreensInColumns42To57) {
  AdLineArray lines;
  for (int k = 1; k <= 10; ++k) lines(k) = "";
  lines(1) = "HELLO";
  lines(10) = "SIXTEEN CHARS 16";
  const auto file = adFileLines(lines, "L");
  ASSERT_EQ(file.size(), 22u);
  const std::size_t bytes =
      std::accumulate(file.begin(), file.end(), std::size_t{0}, [](std::size_t n, const std::string& l) {
        return n + l.size() + 2;
      });
  EXPECT_EQ(bytes, 909u);
  EXPECT_EQ(file[0], std::string(29, ' ') + "Ads");
  EXPECT_EQ(file[1], std::string(67, '-'));
  EXPECT_EQ(file[3], std::string(32, ' ') + "Ads Must Be Between These Two Bars");
  EXPECT_EQ(file[4], std::string(40, ' ') + "|" + std::string(16, ' ') + "|");
  EXPECT_EQ(file[6], "Advertisement # 1      Top Line ........|     HELLO      |");
  EXPECT_EQ(file[7], "Advertisement # 1      Bottom Line .....|" + std::string(16, ' ') + "|");
  EXPECT_EQ(file[19], "Advertisement # 5      Bottom Line .....|SIXTEEN CHARS 16|");
  for (int empty : {3, 6, 9, 12, 15, 18, 21}) EXPECT_EQ(file[static_cast<std::size_t>(empty - 1)], "") << empty;
  EXPECT_EQ(file[21], "Lock the Tag Command.................................... = \"L\"");
  EXPECT_EQ(adFileLines(lines, " ")[21].substr(59), "\" \"");
}

}  // namespace
}  // namespace qv
