// End() from deep inside a window event leaves the process at once, with the
// program's files written.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "gui/guard.h"
#include "gui/qt_host.h"
#include "gui_fixture.h"
#include "platform/files.h"
#include "platform/runtime.h"

using namespace qv;

namespace {

class FrmLast : public Form {
 public:
  static constexpr const char* kName = "frmLast";
  std::string path;
  FrmLast() : Form(kName) { Move(10, 10, 200, 120); }
  void Form_Unload(int&) override {
    files().open(1, path, OpenMode::Output);
    files().printLine(1, "bye");
    End();
  }
};

TEST(EndProgram, ClosingTheWindowThatEndsLeavesTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death test runs in a fresh copy of this program: it finds the parent's folder by name.
  std::unique_ptr<guitest::TempFolder> own;
  std::filesystem::path dir = qEnvironmentVariable("QV_END_TEST_DIR").toStdString();
  if (dir.empty()) {
    own = std::make_unique<guitest::TempFolder>();
    dir = own->path;
    qputenv("QV_END_TEST_DIR", dir.string().c_str());
  }
  const std::string path = (dir / "last.txt").string();
  EXPECT_EXIT(
      {
        guitest::app();
        gui::QtHost host;
        host.setProgramFolder(dir);
        Runtime::get().start(host);
        FrmLast* f = nullptr;
        gui::runGuarded([&] {
          Runtime::get().dispatch([&] {
            f = &form<FrmLast>();
            f->path = path;
            f->Show();
          });
        });
        host.binder().widget(*f)->close();
        std::exit(3);  // End() did not leave
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "bye\r\n");
  qunsetenv("QV_END_TEST_DIR");
}

}  // namespace
