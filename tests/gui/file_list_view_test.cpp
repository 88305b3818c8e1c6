// The file window's list as the user sees it: the rows on screen are the
// window's entries in number and in name order, a click picks the row under the
// pointer, and a folder of thousands of recipes is shown without measuring the
// text of every row (that made opening and sorting a long folder slow).
#include <QAbstractItemView>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_window.h"
#include "gui_fixture.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"

using namespace qv;

namespace {

// Counts the rows the view measures.
class MeasuringDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  mutable int measured = 0;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++measured;
    return QStyledItemDelegate::sizeHint(option, index);
  }
};

class FileListView : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    resetPellicorModule();
  }
  void TearDown() override {
    GuiTest::TearDown();
    resetPellicorModule();
  }

  // Opens the coffee file window over `count` recipes, the names running against the numbers.
  void openOver(int count) {
    const std::filesystem::path folder = folder_.path / "Kestrum";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i)
      std::ofstream(folder / (Format(i + 1, "000") + " BLEND " + Format(count - i, "0000") + ".txt"));
    run([&] {
      modPellicor().TagCommand = kTagCommandRecipe;
      frmFile().File1.setPath(folder.string());
    });
    list = qobject_cast<QAbstractItemView*>(widget(frmFile().List1));
    ASSERT_NE(list, nullptr);
    list->setItemDelegate(&measuring);
    run([] { frmFile().Show(); });
    guitest::spin(50);
  }

  // Row `row` as drawn, and the window's own entry there.
  QString shown(int row) { return list->model()->index(row, 0).data().toString(); }
  QString entry(int row) { return QString::fromStdString(frmFile().List1.List(row)); }

  void expectRowsAreEntries() {
    ASSERT_EQ(list->model()->rowCount(), frmFile().List1.ListCount());
    const int count = frmFile().List1.ListCount();
    for (int row : {0, 1, count / 2, count - 1}) EXPECT_EQ(shown(row), entry(row)) << "row " << row;
    EXPECT_EQ(list->currentIndex().row(), frmFile().List1.ListIndex());
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
  }

  QAbstractItemView* list = nullptr;
  MeasuringDelegate measuring;
};

TEST_F(FileListView, RowsFollowTheEntriesThroughBothOrdersAndAClickPicksTheRowUnderIt) {
  openOver(40);
  expectRowsAreEntries();
  EXPECT_EQ(shown(0), "001 BLEND 0040");
  auto* sort = qobject_cast<QPushButton*>(widget(frmFile().cmdSort));

  click(sort);
  expectRowsAreEntries();
  EXPECT_EQ(shown(0), " BLEND 0001/ Coffee Number 040");
  EXPECT_EQ(sort->text(), "Sort Recipes By Number");

  // The third row on screen is the third entry, and the file behind it is picked.
  const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
  mouse(list->viewport(), QEvent::MouseButtonPress, third);
  mouse(list->viewport(), QEvent::MouseButtonRelease, third);
  EXPECT_EQ(frmFile().List1.ListIndex(), 2);
  EXPECT_EQ(frmFile().File1.List(frmFile().File1.ListIndex()), "038 BLEND 0003.txt");
  expectRowsAreEntries();

  // The last row, scrolled to by the keyboard, is shown selected.
  for (int i = 0; i < 40; ++i) pressKey(keyTarget(frmFile()), Qt::Key_Down);
  EXPECT_EQ(frmFile().List1.ListIndex(), 39);
  expectRowsAreEntries();
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex()).center()));

  click(sort);
  expectRowsAreEntries();
  EXPECT_EQ(shown(39), "040 BLEND 0001");
  EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(FileListView, ALongFolderIsShownWithoutMeasuringEveryRow) {
  constexpr int kRecipes = 3000;
  openOver(kRecipes);
  ASSERT_EQ(list->model()->rowCount(), kRecipes);
  click(widget(frmFile().cmdSort));
  click(widget(frmFile().cmdSort));
  guitest::spin(50);
  expectRowsAreEntries();
  // A handful for the rows in sight; not one per row.
  EXPECT_LT(measuring.measured, 100);
}

// Whether row `row` is wholly in sight.
bool inSight(QAbstractItemView* list, int row) {
  return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
}

// A focused list moves its selection by the keys every desktop list answers, each
// move the click on the entry that an Up or a Down is, with the row brought into
// sight; no key opens or deletes an entry.
TEST_F(FileListView, TheKeysOfADesktopListMoveTheSelectionAsAClickWould) {
  constexpr int kRecipes = 300;
  openOver(kRecipes);
  FileWindow& window = frmFile();
  int clicks = 0, opened = 0, deleted = 0;
  run([&] {
    window.List1.onClick = [&, click = window.List1.onClick] {
      ++clicks;
      click();
    };
    window.List1.onDblClick = [&] { ++opened; };
    window.cmdDelete.onClick = [&] { ++deleted; };
  });
  // Tab goes round the window's stops to the list.
  for (int i = 0; i < 12 && Runtime::get().focusedControl() != &window.List1; ++i)
    pressKey(keyTarget(window), Qt::Key_Tab);
  ASSERT_EQ(Runtime::get().focusedControl(), &window.List1);
  ASSERT_EQ(window.List1.ListIndex(), 0);

  // The page: from the top row, Page Down lands on the last row wholly in sight.
  int page = 0;
  while (inSight(list, page + 1)) ++page;
  ASSERT_GT(page, 2);
  ASSERT_LT(page, 40);

  struct Step {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    int lands;
  };
  const Step steps[] = {
      {"Down", Qt::Key_Down, Qt::NoModifier, 1},
      {"Up", Qt::Key_Up, Qt::NoModifier, 0},
      {"Up at the top", Qt::Key_Up, Qt::NoModifier, 0},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, page},
      {"Page Down again", Qt::Key_PageDown, Qt::NoModifier, 2 * page},
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, page},
      {"End", Qt::Key_End, Qt::NoModifier, kRecipes - 1},
      {"Page Down at the end", Qt::Key_PageDown, Qt::NoModifier, kRecipes - 1},
      {"Page Up from the end", Qt::Key_PageUp, Qt::NoModifier, kRecipes - 1 - page},
      {"Home", Qt::Key_Home, Qt::NoModifier, 0},
      {"Page Up at the top", Qt::Key_PageUp, Qt::NoModifier, 0},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, kRecipes - 1},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
      {"Enter", Qt::Key_Return, Qt::NoModifier, 0},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int before = window.List1.ListIndex();
    const int clicksBefore = clicks;
    pressKey(keyTarget(window), step.key, step.key == Qt::Key_Return ? "\r" : "", step.mods);
    EXPECT_EQ(window.List1.ListIndex(), step.lands);
    EXPECT_EQ(clicks - clicksBefore, step.lands != before ? 1 : 0) << "clicks the window heard";
    // The window's own answer to the click: the file behind the entry is picked.
    EXPECT_EQ(window.File1.List(window.File1.ListIndex()), Format(step.lands + 1, "000") + " BLEND " +
                                                              Format(kRecipes - step.lands, "0000") + ".txt");
    expectRowsAreEntries();
    EXPECT_TRUE(inSight(list, step.lands)) << "the selected row is out of sight";
  }

  // Letters and digits typed one after another find the entry they start.
  struct Typed {
    const char* text;
    int lands;
  };
  const Typed typed[] = {{"25", 249}, {"0", 249}, {"7", 249}};  // "2507" starts none: it stays
  for (const Typed& t : typed) {
    SCOPED_TRACE(std::string("typed ") + t.text);
    for (const char ch : std::string_view(t.text)) pressKey(keyTarget(window), Qt::Key_0 + (ch - '0'), QString(ch));
    EXPECT_EQ(window.List1.ListIndex(), t.lands);
    expectRowsAreEntries();
    EXPECT_TRUE(inSight(list, t.lands));
  }
  EXPECT_EQ(shown(249), "250 BLEND 0051");

  EXPECT_EQ(opened, 0) << "a key opened an entry";
  EXPECT_EQ(deleted, 0) << "a key deleted an entry";
  EXPECT_EQ(window.List1.ListCount(), kRecipes);
  EXPECT_TRUE(window.Visible());
}

// The pixels of a widget's outer ring, `width` deep.
std::vector<QRgb> ring(const QImage& image, int width) {
  std::vector<QRgb> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (x < width || y < width || x >= image.width() - width || y >= image.height() - width)
        pixels.push_back(image.pixel(x, y));
  return pixels;
}

// A focused list is framed as a focused box is, also when its selected row is
// scrolled out of sight.
TEST_F(FileListView, AFocusedListIsFramed) {
  openOver(300);
  FileWindow& window = frmFile();
  run([&] { window.cmdSort.SetFocus(); });
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  ASSERT_FALSE(inSight(list, window.List1.ListIndex()));
  QCoreApplication::processEvents();
  const QImage unfocused = list->grab().toImage();
  run([&] { window.List1.SetFocus(); });
  ASSERT_TRUE(list->hasFocus());
  QCoreApplication::processEvents();
  const QImage focused = list->grab().toImage();

  const std::vector<QRgb> before = ring(unfocused, 1);
  const std::vector<QRgb> after = ring(focused, 1);
  ASSERT_EQ(before.size(), after.size());
  int differing = 0;
  for (std::size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_GT(differing * 2, static_cast<int>(before.size())) << "no focus frame round the list";

  // It goes with the focus.
  run([&] { window.cmdSort.SetFocus(); });
  QCoreApplication::processEvents();
  EXPECT_EQ(ring(list->grab().toImage(), 1), before);
}

}  // namespace
