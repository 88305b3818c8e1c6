// A file opened and saved again unchanged comes back byte for byte, through each
// recipe editor and the settings window: a recipe (and the settings card) carries
// no batch, and its batch line ends with the label, as a batch never chosen prints.
// An unchanged write between the opening and the save reads the file back, and the
// frame it sends carries no batch either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editors/writing_windows.h"
#include "support/editor_routes.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace presstest;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Line n of a file, counted from 1, without its line break.
std::string lineOf(const std::string& bytes, int n) {
  std::size_t from = 0;
  for (int i = 1; i < n; ++i) from = bytes.find("\r\n", from) + 2;
  return bytes.substr(from, bytes.find("\r\n", from) - from);
}

bool endsInEquals(const std::string& line) { return line.size() >= 3 && line.substr(line.size() - 3) == " = "; }

// The one file in a folder of the program.
fs::path onlyFileIn(Program& p, const char* folder) {
  std::vector<fs::path> found;
  const fs::path dir = p.drv.host().programFolder() / folder;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path());
  return found.size() == 1 ? found[0] : fs::path();
}

const char* numberedFolderOf(const Writer& w) {
  for (const test::EditorRoute& e : test::kEditorRoutes)
    if (std::string_view(e.window) == w.window) return e.numberedFolder;
  return "AdditionalSettings";
}

struct Row {
  const Writer* writer;
  // What the user did before: the settings card is saved after a recipe, whose
  // window staged the record last.
  const Writer* savedBefore = nullptr;
};

TEST(SavedAgain, AnUnchangedFileComesBackByteForByte) {
  const Row rows[] = {{&kCoffee}, {&kTwoBatch}, {&kHotTea}, {&kIcedTea}, {&kIcedCoffee}, {&kSettings, &kTwoBatch}};
  for (const Row& r : rows) {
    const Writer& w = *r.writer;
    SCOPED_TRACE(w.what);
    Program p;
    if (r.savedBefore) {
      r.savedBefore->open(p);
      ordinarySave(p, *r.savedBefore);
    }
    w.open(p);
    ordinarySave(p, w);
    const fs::path file = onlyFileIn(p, numberedFolderOf(w));
    ASSERT_FALSE(file.empty());
    const std::string saved = readBytes(file);
    EXPECT_TRUE(endsInEquals(lineOf(saved, 83))) << "[" << lineOf(saved, 83) << "]";

    if (w.fileWindow) {
      p.drv.click(w.window, "cmdRetreive");
      p.drv.dblClickItem(w.fileWindow, "List1", 0);
    } else {
      p.drv.click(w.window, "cmdRetreive");
    }
    p.drv.activate(w.window);
    EXPECT_FALSE(p.drv.changed(w.window));
    expectLock(p, w);
    pressWrite(p, w);
    ASSERT_EQ(p.sent(), 1u);
    EXPECT_EQ(p.command(0), kTagCommandRecipe);
    p.drv.advance(1);

    p.drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbYes);
    ordinarySave(p, w);
    EXPECT_EQ(readBytes(file), saved);
  }
}

}  // namespace
}  // namespace qv
