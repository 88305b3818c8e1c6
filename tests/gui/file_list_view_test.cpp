// The file window's list as the user sees it: the rows on screen are the
// window's entries in number and in name order, a click picks the row under the
// pointer, and a folder of thousands of recipes is shown without measuring the
// text of every row (that made opening and sorting a long folder slow).
#include <QAbstractItemView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_window.h"
#include "gui_fixture.h"
#include "platform/number.h"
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

}  // namespace
