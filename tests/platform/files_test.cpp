/*
 * Exercises a table of numbered open files together with the helpers that make, delete, list and
 * name files. Most tests work in a temporary folder of their own, drive the table or a helper, and
 * then compare the raw bytes and folder entries left on disk. Failures are checked by error number
 * through errorOf, where 0 means that nothing was raised. A recurring rule is that a file opened
 * for Output is written to a hidden temporary and takes its real name only at a committing close,
 * while Append writes to the file itself. Tables of cases feed the parameterised tests.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/error_of.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::errorOf;

// Gives each test a fresh folder. The write and read helpers go around the table under test and
// use binary mode, so line ends and zero bytes are seen exactly as they are on disk.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates tests within one process even when the clock has not advanced; the
    // clock stamp makes a clash with another process unlikely.
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() /
           ("qv-files-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have taken away write permission on the folder, and its entries could not be
    // removed without it. The error code overloads keep a failed clean-up from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }

  void write(const std::string& name, const std::string& bytes) const {
    // The stream is closed when the function returns, so the bytes are in the file before the test
    // opens it.
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
  }

  // A missing file also reads as an empty string, so a test that expects empty content needs a
  // separate check that the file exists.
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every entry of the folder, hidden ones included: a leftover temporary shows here.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes the result comparable. A leading dot
    // (0x2E) sorts before digits and letters, which puts a hidden temporary first beside such
    // names.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// ---- open ----

struct OpenErrorCase {
  const char* what;
  int number;
  const char* path;  // relative to the test folder; "" stays empty
  OpenMode mode;
  // The error number that open must raise.
  int error;
};

// The parameter interface is added to the existing fixture, because TestWithParam would bring in a
// second Test base.
class OpenErrors : public FilesTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OpenErrors, RaiseTheClassicNumberAndLeaveTheNumberFree) {
  const OpenErrorCase& c = GetParam();
  // The table's paths refer to this folder and this file, so both must exist before the open.
  fs::create_directory(dir_ / "folder");
  write("file.txt", "x\r\n");
  FileTable files;
  files.setCurrentDirectory(dir_);
  EXPECT_EQ(errorOf([&] { files.open(c.number, c.path, c.mode); }), c.error) << c.what;
  EXPECT_FALSE(files.isOpen(c.number));
  // A failed open must not use up its number: 1 is still the lowest one free, even in the cases
  // that tried to open 1.
  EXPECT_EQ(files.freeFile(), 1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"file.txt", "folder"})) << "nothing created";
}

// The numbers 0 and 512 lie just outside the accepted range. A missing file in an existing folder
// is told apart from a missing folder, and a folder given as the file is an access error, not a
// missing one.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenErrors,
    ::testing::Values(
        OpenErrorCase{"number 0", 0, "file.txt", OpenMode::Input, kErrBadFileNameOrNumber},
        OpenErrorCase{"number 512", 512, "file.txt", OpenMode::Input, kErrBadFileNameOrNumber},
        OpenErrorCase{"negative number", -1, "new.txt", OpenMode::Output, kErrBadFileNameOrNumber},
        OpenErrorCase{"empty name", 1, "", OpenMode::Input, kErrBadFileNameOrNumber},
        OpenErrorCase{"input of a missing file", 1, "none.txt", OpenMode::Input, kErrFileNotFound},
        OpenErrorCase{"input, missing folder", 1, "nodir/a.txt", OpenMode::Input, kErrPathNotFound},
        OpenErrorCase{"output, missing folder", 1, "nodir/a.txt", OpenMode::Output, kErrPathNotFound},
        OpenErrorCase{"append, missing folder", 1, "nodir/a.txt", OpenMode::Append, kErrPathNotFound},
        OpenErrorCase{"binary, missing folder", 2, "nodir/1", OpenMode::Binary, kErrPathNotFound},
        OpenErrorCase{"random, missing folder", 2, "nodir/1", OpenMode::Random, kErrPathNotFound},
        OpenErrorCase{"a file used as folder", 1, "file.txt/a.txt", OpenMode::Output, kErrPathNotFound},
        OpenErrorCase{"input of a folder", 1, "folder", OpenMode::Input, kErrPathFileAccess},
        OpenErrorCase{"output over a folder", 1, "folder", OpenMode::Output, kErrPathFileAccess},
        OpenErrorCase{"binary on a folder", 2, "folder", OpenMode::Binary, kErrPathFileAccess}));

struct SharingCase {
  OpenMode first;
  OpenMode second;
  // Whether the second open succeeds while the first is still open.
  bool allowed;
};

class Sharing : public FilesTest, public ::testing::WithParamInterface<SharingCase> {};

TEST_P(Sharing, SequentialWritersOwnTheirFile) {
  write("r.txt", "a\r\n");
  FileTable files;
  files.setCurrentDirectory(dir_);
  files.open(1, "r.txt", GetParam().first);
  // The same file under a second spelling is still the same file.
  int error = errorOf([&] { files.open(2, at("./r.txt"), GetParam().second); });
  EXPECT_EQ(error, GetParam().allowed ? 0 : kErrFileAlreadyOpen);
  EXPECT_EQ(files.isOpen(2), GetParam().allowed);
  EXPECT_TRUE(files.isOpen(1));
  // Nothing may be committed here: an Output file closed normally without a line printed would
  // replace the old content with an empty file, and the check below would fail.
  files.closeAll(false);
  EXPECT_EQ(read("r.txt"), "a\r\n");
}

// Input, Binary and Random may share a file. As soon as either side is Output or Append the second
// open is refused, whichever of the two came first.
INSTANTIATE_TEST_SUITE_P(Table, Sharing,
                         ::testing::Values(SharingCase{OpenMode::Input, OpenMode::Input, true},
                                           SharingCase{OpenMode::Binary, OpenMode::Random, true},
                                           SharingCase{OpenMode::Input, OpenMode::Binary, true},
                                           SharingCase{OpenMode::Output, OpenMode::Input, false},
                                           SharingCase{OpenMode::Append, OpenMode::Binary, false},
                                           SharingCase{OpenMode::Input, OpenMode::Output, false},
                                           SharingCase{OpenMode::Binary, OpenMode::Append, false},
                                           SharingCase{OpenMode::Output, OpenMode::Output, false}));

TEST_F(FilesTest, ANumberAlreadyOpenIsRefusedAndKeepsItsFile) {
  write("a.txt", "first\r\n");
  write("b.txt", "second\r\n");
  FileTable files;
  files.open(1, at("a.txt"), OpenMode::Input);
  // The number is taken, so the open fails although b.txt itself is free. Number 1 must still read
  // from a.txt, at its first line.
  EXPECT_EQ(errorOf([&] { files.open(1, at("b.txt"), OpenMode::Input); }), kErrFileAlreadyOpen);
  EXPECT_EQ(files.lineInput(1), "first");
}

struct ModeCase {
  OpenMode mode;
  const char* printed;   // written by printLine, nullptr for none
  const char* afterNew;  // the file after open + close when it did not exist
  const char* afterOld;  // the file after open + close over "old\r\n"
};

class Modes : public FilesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, CreateTruncateOrKeep) {
  const ModeCase& c = GetParam();
  write("old.txt", "old\r\n");
  FileTable files;
  files.setCurrentDirectory(dir_);
  // Number 1 is used for both files, so the close in the first round must really free it for the
  // second.
  for (const char* name : {"new.txt", "old.txt"}) {
    files.open(1, name, c.mode);
    if (c.printed) files.printLine(1, c.printed);
    files.close(1);
    EXPECT_FALSE(files.isOpen(1));
  }
  EXPECT_EQ(read("new.txt"), c.afterNew);
  EXPECT_EQ(read("old.txt"), c.afterOld);
  // Proves that new.txt was created, which the content check alone cannot do when the expected
  // text is empty, and that no temporary is left over.
  EXPECT_EQ(entries(), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// Output empties an old file even when nothing is printed, and Append adds after the old bytes.
// Binary and Random create a missing file but leave existing bytes alone.
INSTANTIATE_TEST_SUITE_P(Table, Modes,
                         ::testing::Values(ModeCase{OpenMode::Output, "x", "x\r\n", "x\r\n"},
                                           ModeCase{OpenMode::Output, nullptr, "", ""},
                                           ModeCase{OpenMode::Append, "x", "x\r\n", "old\r\nx\r\n"},
                                           ModeCase{OpenMode::Binary, nullptr, "", "old\r\n"},
                                           ModeCase{OpenMode::Random, nullptr, "", "old\r\n"}));

// ---- lines and bytes ----

TEST_F(FilesTest, PrintLineKeepsEveryByteAndEndsWithCrLf) {
  // The s suffix keeps the bytes after the embedded zero; an ordinary C string would end there.
  const std::string odd = "a\0b\x99\xFF\xE9 z"s;
  FileTable files;
  files.open(1, at("bytes.txt"), OpenMode::Output);
  files.printLine(1, odd);
  files.printLine(1, "");
  files.printLine(1, "last");
  files.close(1);
  EXPECT_EQ(read("bytes.txt"), odd + "\r\n\r\nlast\r\n");

  files.open(1, at("bytes.txt"), OpenMode::Input);
  EXPECT_EQ(files.lineInput(1), odd);
  EXPECT_EQ(files.lineInput(1), "");
  // An empty line is not the end of the file: "last" is still to come. The end is reported once
  // that line has been read, and only a further read raises the error.
  EXPECT_FALSE(files.eof(1));
  EXPECT_EQ(files.lineInput(1), "last");
  EXPECT_TRUE(files.eof(1));
  EXPECT_EQ(errorOf([&] { files.lineInput(1); }), kErrInputPastEnd);
}

// Raw file content and the lines it must be split into.
struct LineCase {
  std::string raw;
  std::vector<std::string> lines;
};

class Lines : public FilesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, EndAtCrLfOrALoneCrOrLf) {
  write("in.txt", GetParam().raw);
  FileTable files;
  files.open(1, at("in.txt"), OpenMode::Input);
  std::vector<std::string> got;
  while (!files.eof(1)) got.push_back(files.lineInput(1));
  EXPECT_EQ(got, GetParam().lines);
  // After the loop a further read must raise an error, not return an empty line; this holds for
  // the empty file too.
  EXPECT_EQ(errorOf([&] { files.lineInput(1); }), kErrInputPastEnd);
}

// CR followed by LF is one line end, but LF followed by CR LF is two, hence the empty line in the
// middle. A final line without an end still counts, and an end at the very end of the file opens
// no extra line. Zero bytes are ordinary content.
INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    ::testing::Values(LineCase{"", {}}, LineCase{"\r\n", {""}}, LineCase{"a\r\nb\r\n", {"a", "b"}},
                      LineCase{"a\r\nb", {"a", "b"}}, LineCase{"a\nb\n", {"a", "b"}},
                      LineCase{"a\rb\r", {"a", "b"}}, LineCase{"a\r\n\r\nb", {"a", "", "b"}},
                      LineCase{"a\n\r\nb", {"a", "", "b"}}, LineCase{"a\r\rb", {"a", "", "b"}},
                      LineCase{"\0\r\n\0"s, {"\0"s, "\0"s}}));

// ---- modes and numbers ----

TEST_F(FilesTest, OperationsInTheWrongModeOrOnAClosedNumber) {
  // One file is opened in each mode, so that every operation below can be tried against a mode
  // that does not support it.
  write("in.txt", "line\r\n");
  FileTable files;
  files.open(1, at("in.txt"), OpenMode::Input);
  files.open(2, at("out.txt"), OpenMode::Output);
  files.open(3, at("app.txt"), OpenMode::Append);
  files.open(4, at("4"), OpenMode::Binary);
  files.open(5, at("5"), OpenMode::Random);

  EXPECT_EQ(errorOf([&] { files.printLine(1, "x"); }), kErrBadFileMode);
  EXPECT_EQ(errorOf([&] { files.lineInput(2); }), kErrBadFileMode);
  EXPECT_EQ(errorOf([&] { files.lineInput(3); }), kErrBadFileMode);
  // Binary and Random files are not line files.
  EXPECT_EQ(errorOf([&] { files.printLine(4, "x"); }), kErrBadFileMode);
  EXPECT_EQ(errorOf([&] { files.lineInput(5); }), kErrBadFileMode);

  // Number 9 was never opened. Reading, printing and asking for the end or the size all raise the
  // bad number error.
  EXPECT_EQ(errorOf([&] { files.lineInput(9); }), kErrBadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { files.printLine(9, "x"); }), kErrBadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { files.eof(9); }), kErrBadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { files.lof(9); }), kErrBadFileNameOrNumber);
  // Closing is more lenient than the other calls: a number that is not open is ignored, even 0,
  // which open itself refuses.
  EXPECT_EQ(errorOf([&] { files.close(9); }), 0);
  EXPECT_EQ(errorOf([&] { files.close(0); }), 0);

  // The two files open for writing report their end at once, and so does the Binary file, which
  // was just created and is empty.
  EXPECT_TRUE(files.eof(2));
  EXPECT_TRUE(files.eof(3));
  EXPECT_TRUE(files.eof(4));
  EXPECT_EQ(files.lineInput(1), "line");  // the failed calls moved nothing
  files.closeAll(true);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(files.isOpen(n));
}

TEST_F(FilesTest, LofCountsBytesInEveryMode) {
  write("in.txt", "12345");
  write("app.txt", "xy");
  // The suffix matters here as well: without it the string would be empty and the file would have
  // no bytes instead of three.
  write("bin", "\0\0\0"s);
  FileTable files;
  files.open(1, at("in.txt"), OpenMode::Input);
  files.open(2, at("out.txt"), OpenMode::Output);
  files.open(3, at("app.txt"), OpenMode::Append);
  files.open(4, at("bin"), OpenMode::Binary);
  files.open(5, at("rnd"), OpenMode::Random);
  files.printLine(2, "abc");
  files.printLine(3, "abc");
  // Sizes are taken while the files are open, so printed lines count before any close. "abc" plus
  // CR LF is 5 bytes; added to the 2 bytes already in app.txt that makes 7.
  EXPECT_EQ(files.lof(1), 5);
  EXPECT_EQ(files.lof(2), 5);
  EXPECT_EQ(files.lof(3), 7);
  EXPECT_EQ(files.lof(4), 3);
  EXPECT_EQ(files.lof(5), 0);
  // Asking the size does not move the reading position.
  EXPECT_EQ(files.lineInput(1), "12345");
}

TEST_F(FilesTest, FreeFileIsTheLowestNumberNotOpen) {
  FileTable files;
  EXPECT_EQ(files.freeFile(), 1);
  files.open(1, at("a"), OpenMode::Binary);
  files.open(2, at("b"), OpenMode::Binary);
  files.open(3, at("c"), OpenMode::Binary);
  // With 1 to 3 open the next free number is 4; once 2 is closed, the gap is offered before 4.
  EXPECT_EQ(files.freeFile(), 4);
  files.close(2);
  EXPECT_EQ(files.freeFile(), 2);
  // The highest number is itself usable; the limit is inclusive.
  files.open(FileTable::kHighestNumber, at("d"), OpenMode::Binary);
  EXPECT_TRUE(files.isOpen(FileTable::kHighestNumber));
}

TEST_F(FilesTest, RelativePathsResolveAgainstTheTablesFolder) {
  fs::create_directory(dir_ / "cwd");
  // Notes whether the process's own folder already holds a file of this name, so that the check
  // below tests only for a change and a file lying there cannot fail the test.
  const bool inProcessFolder = fs::exists(fs::current_path() / "2");
  FileTable files;
  files.setCurrentDirectory(dir_ / "cwd");
  EXPECT_EQ(files.currentDirectory(), dir_ / "cwd");
  // A Binary open creates the missing file, so the place where it appears shows which folder the
  // name was resolved against.
  files.open(2, "2", OpenMode::Binary);
  files.close(2);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "cwd" / "2"));
  EXPECT_EQ(fs::exists(fs::current_path() / "2"), inProcessFolder);

  // The folder can be changed between opens; the next relative name starts from the new one. The
  // file found there is empty, so it is at its end straight away.
  files.setCurrentDirectory(dir_);
  files.open(1, "cwd/2", OpenMode::Input);
  EXPECT_TRUE(files.eof(1));
  // An absolute path ignores the folder.
  files.open(3, at("abs.txt"), OpenMode::Output);
  files.closeAll(true);
  EXPECT_TRUE(fs::exists(dir_ / "abs.txt"));
}

// ---- atomic save ----

TEST_F(FilesTest, OutputReplacesTheFileOnlyAtClose) {
  write("r.txt", "old\r\n");
  FileTable files;
  files.open(1, at("r.txt"), OpenMode::Output);
  files.printLine(1, "new");
  EXPECT_EQ(read("r.txt"), "old\r\n");
  // The folder holds the old file and the temporary. This must be an assertion that stops the
  // test, since the next line reads the first entry.
  ASSERT_EQ(entries().size(), 2u);
  EXPECT_EQ(entries()[0].front(), '.') << "the save in progress is hidden";
  // The listing leaves out the save in progress, although it lies in the same folder.
  EXPECT_EQ(ListFiles(dir_), (std::vector<std::string>{"r.txt"}));
  files.close(1);
  EXPECT_EQ(read("r.txt"), "new\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"r.txt"}));
}

TEST_F(FilesTest, CloseAllWithoutCommitKeepsTheOldFiles) {
  write("r.txt", "old\r\n");
  write("log.txt", "a\r\n");
  FileTable files;
  files.open(1, at("r.txt"), OpenMode::Output);
  files.open(2, at("fresh.txt"), OpenMode::Output);
  files.open(3, at("log.txt"), OpenMode::Append);
  files.printLine(1, "half");
  files.printLine(2, "half");
  files.printLine(3, "b");
  // Closing without commit drops both Output files: r.txt keeps its old content and fresh.txt
  // never appears under its name.
  files.closeAll(false);
  EXPECT_EQ(read("r.txt"), "old\r\n");
  EXPECT_EQ(read("log.txt"), "a\r\nb\r\n") << "appended lines are already in the file";
  EXPECT_EQ(entries(), (std::vector<std::string>{"log.txt", "r.txt"}));
  EXPECT_EQ(files.freeFile(), 1);
}

TEST_F(FilesTest, CloseAllWithCommitSavesEveryFile) {
  write("r.txt", "old\r\n");
  FileTable files;
  files.open(1, at("r.txt"), OpenMode::Output);
  files.open(2, at("fresh.txt"), OpenMode::Output);
  files.printLine(1, "one");
  files.printLine(2, "two");
  // The counterpart of the test above: with commit, an existing file is replaced and a new one
  // created, and neither temporary remains.
  files.closeAll(true);
  EXPECT_EQ(read("r.txt"), "one\r\n");
  EXPECT_EQ(read("fresh.txt"), "two\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"fresh.txt", "r.txt"}));
}

TEST_F(FilesTest, TheDestructorDiscardsAnUnfinishedSave) {
  write("r.txt", "old\r\n");
  {
    // The table goes out of scope with the file still open, and this must act like a close without
    // commit.
    FileTable files;
    files.open(1, at("r.txt"), OpenMode::Output);
    files.printLine(1, "half");
  }
  EXPECT_EQ(read("r.txt"), "old\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"r.txt"}));
}

TEST_F(FilesTest, AFailedSaveRaises75AndLeavesTheOldFile) {
  write("r.txt", "old\r\n");
  FileTable files;
  files.open(1, at("r.txt"), OpenMode::Output);
  files.printLine(1, "new");
  // Pull the temporary away so that the final rename fails.
  for (const std::string& name : entries()) {
    // Only the temporary starts with a dot; r.txt must stay, because its old content is checked
    // below.
    if (name.front() == '.') fs::remove(dir_ / name);
  }
  EXPECT_EQ(errorOf([&] { files.close(1); }), kErrPathFileAccess);
  // The close raised an error but still released the number, so a caller need not close it again.
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_EQ(read("r.txt"), "old\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"r.txt"}));
  // The number is usable again.
  files.open(1, at("r.txt"), OpenMode::Input);
  EXPECT_EQ(files.lineInput(1), "old");
}

TEST_F(FilesTest, ASaveThatFailsInCloseAllStillClosesTheOthers) {
  FileTable files;
  files.open(1, at("a.txt"), OpenMode::Output);
  files.open(2, at("b.txt"), OpenMode::Output);
  for (const std::string& name : entries()) {
    // A temporary's name begins with a dot, the target's name and another dot, so this removes the
    // one for a.txt and leaves the one for b.txt.
    if (name.find(".a.txt.") == 0) fs::remove(dir_ / name);
  }
  // The error from the first file comes out only after the rest has been handled: both numbers are
  // closed and b.txt is saved.
  EXPECT_EQ(errorOf([&] { files.closeAll(true); }), kErrPathFileAccess);
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_FALSE(files.isOpen(2));
  EXPECT_EQ(entries(), (std::vector<std::string>{"b.txt"}));
}

// Permissions only hold for an ordinary user: skipped when the folder stays writable.
TEST_F(FilesTest, PermissionDeniedIs75) {
  write("r.txt", "old\r\n");
  fs::permissions(dir_ / "r.txt", fs::perms::owner_read);
  // Without write permission no entry can be added to or removed from the folder. Execute
  // permission stays, so that files inside can still be reached and read.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root can create this file in spite of the permissions, and then the checks below would mean
  // nothing. TearDown removes the probe along with the folder.
  if (std::FILE* probe = std::fopen(at("probe").c_str(), "w")) {
    std::fclose(probe);
    GTEST_SKIP() << "running with rights that ignore permissions";
  }
  FileTable files;
  EXPECT_EQ(errorOf([&] { files.open(1, at("r.txt"), OpenMode::Output); }), kErrPathFileAccess);
  EXPECT_EQ(errorOf([&] { files.open(1, at("new.txt"), OpenMode::Output); }), kErrPathFileAccess);
  EXPECT_EQ(errorOf([&] { files.open(2, at("2"), OpenMode::Binary); }), kErrPathFileAccess);
  // On a POSIX system, deleting a file needs write permission on its folder, not on the file.
  EXPECT_EQ(errorOf([&] { Kill(dir_ / "r.txt"); }), kErrPathFileAccess);
  EXPECT_EQ(errorOf([&] { MkDir(dir_ / "sub"); }), kErrPathFileAccess);
  EXPECT_EQ(files.freeFile(), 1);
  EXPECT_EQ(read("r.txt"), "old\r\n");
}

// Permissions bind only an ordinary user: the save runs in a child process, which
// gives up the rights that ignore them when it has them.
TEST(FilesSave, ARenameRefusedByAReadOnlyFolderLeavesNoTemporaryBehind) {
  // This style runs the test binary afresh for the child instead of continuing from a bare fork,
  // which matters when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 10 means the rights could not be given up, 11 a wrong error from the close, 12 a
  // number still open, 13 a leftover in the folder, and 14 a folder left writable. Later checks
  // overwrite earlier codes, so the last failure is the one reported. The folder is made after the
  // change of user, so that this user owns it, and the child cleans it up because no fixture does.
  // The file is opened before the folder becomes read-only, so only the close meets the refusal.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) std::exit(10);
        const fs::path dir = fs::temp_directory_path() / ("qv-readonly-" + std::to_string(getpid()));
        fs::create_directories(dir);
        int code = 0;
        {
          FileTable files;
          files.open(1, (dir / "001 Cafe.txt").string(), OpenMode::Output);
          files.printLine(1, "line");
          fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
          if (errorOf([&] { files.close(1); }) != kErrPathFileAccess) code = 11;
          if (files.isOpen(1)) code = 12;
          if (fs::directory_iterator(dir) != fs::directory_iterator()) code = 13;  // a leftover
          if ((fs::status(dir).permissions() & fs::perms::owner_write) != fs::perms::none) code = 14;
        }
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---- folders ----

TEST_F(FilesTest, MkDirKillAndFileExists) {
  write("f.txt", "x");
  EXPECT_EQ(errorOf([&] { MkDir(dir_ / "Kestrum"); }), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "Kestrum"));
  // An existing name is an access error, whether a folder or a file holds it, while a missing
  // parent is a path error: parents are not created along the way.
  EXPECT_EQ(errorOf([&] { MkDir(dir_ / "Kestrum"); }), kErrPathFileAccess);
  EXPECT_EQ(errorOf([&] { MkDir(dir_ / "f.txt"); }), kErrPathFileAccess);
  EXPECT_EQ(errorOf([&] { MkDir(dir_ / "no" / "sub"); }), kErrPathNotFound);
  // Appending an empty part gives a path that ends in a separator, which must be accepted.
  EXPECT_EQ(errorOf([&] { MkDir(dir_ / "Trailing" / ""); }), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "Trailing"));

  EXPECT_TRUE(FileExists(dir_ / "f.txt"));
  // A folder is not a file here, and a missing parent folder gives false, not an error.
  EXPECT_FALSE(FileExists(dir_ / "Kestrum"));
  EXPECT_FALSE(FileExists(dir_ / "none.txt"));
  EXPECT_FALSE(FileExists(dir_ / "no" / "none.txt"));

  EXPECT_EQ(errorOf([&] { Kill(dir_ / "none.txt"); }), kErrFileNotFound);
  EXPECT_EQ(errorOf([&] { Kill(dir_ / "no" / "none.txt"); }), kErrPathNotFound);
  // Kill treats a folder as a file that was not found, and leaves it in place.
  EXPECT_EQ(errorOf([&] { Kill(dir_ / "Kestrum"); }), kErrFileNotFound);
  EXPECT_TRUE(fs::is_directory(dir_ / "Kestrum"));
  EXPECT_EQ(errorOf([&] { Kill(dir_ / "f.txt"); }), 0);
  EXPECT_FALSE(FileExists(dir_ / "f.txt"));
}

TEST_F(FilesTest, ListFilesSortsFilesByBytesAndHidesOnlySavesInProgress) {
  // One name has the full form of a save in progress and must be hidden. ".txt" shows that a
  // leading dot alone is not enough to hide a file.
  for (const char* name : {"b.txt", "a.txt", "B.txt", ".a.txt.0123456789abcdef.tmp", "\xE9t\xE9.txt", "001 Z.txt",
                           "~x", ".txt"}) {
    write(name, "");
  }
  fs::create_directory(dir_ / "sub");
  write("sub/inner.txt", "");
  // Plain byte order: the dot (0x2E), digits, capitals, small letters, the tilde (0x7E), then
  // 0xE9. The subfolder and its content are left out.
  EXPECT_EQ(ListFiles(dir_),
            (std::vector<std::string>{".txt", "001 Z.txt", "B.txt", "a.txt", "b.txt", "~x", "\xE9t\xE9.txt"}));
  EXPECT_EQ(ListFiles(dir_ / "sub"), (std::vector<std::string>{"inner.txt"}));
  EXPECT_EQ(errorOf([&] { ListFiles(dir_ / "missing"); }), kErrPathNotFound);
  // A file given as the folder is reported like a missing folder.
  EXPECT_EQ(errorOf([&] { ListFiles(dir_ / "b.txt"); }), kErrPathNotFound);
}

// Every letter of the code page goes to disk as UTF-8 and reads back as itself;
// what is no UTF-8 on disk is an earlier build's Windows-1252.
TEST(DiskNames, CarryEveryLetterAndReadOldBytesAsWindows1252) {
  // Starts at 1 because a file name cannot contain a zero byte.
  for (int b = 1; b < 256; ++b) {
    const std::string letter(1, static_cast<char>(b));
    EXPECT_EQ(DiskNameText(DiskName(letter)), letter) << b;
  }
  // 0x80 is the euro sign in Windows-1252 and takes three bytes in UTF-8; 0xC9 takes two.
  EXPECT_EQ(DiskName("\x80\xC9").native(), "\xE2\x82\xAC\xC3\x89");
  // Each pair holds the bytes on disk and the text expected from them. Some literals are split
  // because a hex escape would otherwise swallow the "be" of "ber". A character beyond the code
  // page becomes one question mark, however many bytes it had, and a single invalid sequence makes
  // the whole name count as old bytes.
  const std::pair<const char*, const char*> read[] = {
      {"\xC3\x9C" "ber", "\xDC" "ber"}, {"\xDC" "ber", "\xDC" "ber"},   // UTF-8; an old name
      {"\xE6\x97\xA5 \xF0\x9F\x98\x80", "? ?"},                   // beyond the code page
      {"\xC3\x89\xC9", "\xC3\x89\xC9"},                             // partly UTF-8 is no UTF-8
      {"\xC0\xA9", "\xC0\xA9"}, {"\xED\xA0\x80", "\xED\xA0\x80"},    // overlong, a surrogate
      {"A\xC3", "A\xC3"},                                            // cut short
  };
  for (auto [onDisk, text] : read) EXPECT_EQ(DiskNameText(fs::path(onDisk)), text) << onDisk;
}

TEST_F(FilesTest, AFileInAFolderIsFoundUnderItsDiskNameOrElseUnderItsOldBytes) {
  const std::string name = "012 CAF\xC9.txt";
  EXPECT_EQ(FileInFolder(dir_, name), dir_ / "012 CAF\xC3\x89.txt") << "nothing there: the disk name";
  write(name, "old");
  // Only the file with the old bytes exists, so its own path is returned; once both exist, the
  // UTF-8 name wins.
  EXPECT_EQ(FileInFolder(dir_, name), dir_ / name);
  write("012 CAF\xC3\x89.txt", "new");
  EXPECT_EQ(FileInFolder(dir_, name), dir_ / "012 CAF\xC3\x89.txt");
  // Two different files on disk can have the same text, so a listing may contain the same name
  // twice.
  EXPECT_EQ(ListFiles(dir_), (std::vector<std::string>{name, name}));
}

struct ProgramPathCase {
  std::string classic;
  std::string native;  // relative to the base; "" for a refusal (Error 76)
};

class ProgramPaths : public ::testing::TestWithParam<ProgramPathCase> {};

TEST_P(ProgramPaths, AcceptOnlyPlainNamesUnderTheBase) {
  // The base need not exist: the expected results are built from the names alone.
  const fs::path base = "/prog";
  const ProgramPathCase& c = GetParam();
  // An empty expected path marks a case that must be refused.
  if (c.native.empty()) {
    EXPECT_EQ(errorOf([&] { ProgramPath(base, c.classic); }), kErrPathNotFound) << c.classic;
  } else {
    EXPECT_EQ(ProgramPath(base, c.classic), base / fs::path(c.native)) << c.classic;
  }
}

// A leading backslash is optional, a trailing one is dropped, and spaces around a name are kept.
// Refused are dot names, empty parts, a path with no name at all, control characters, and
// characters such as the slash or the colon that Windows reserves. In the tab case \t is a real
// tab, and the s suffix keeps what follows the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramPaths,
    ::testing::Values(ProgramPathCase{"\\Kestrum\\001 Caf\xE9.txt", "Kestrum/001 Caf\xC3\xA9.txt"},
                      ProgramPathCase{"TempRecipe.txt", "TempRecipe.txt"},
                      ProgramPathCase{"\\Kestrum\\", "Kestrum"},
                      ProgramPathCase{"\\AdditionalSettings\\SpecialConstants.txt",
                                      "AdditionalSettings/SpecialConstants.txt"},
                      ProgramPathCase{"\\Kestrum\\ lead and trail .txt", "Kestrum/ lead and trail .txt"},
                      ProgramPathCase{"\\Kestrum\\..", ""}, ProgramPathCase{"..\\x.txt", ""},
                      ProgramPathCase{"\\Kestrum\\.", ""}, ProgramPathCase{"\\Kestrum\\a/b.txt", ""},
                      ProgramPathCase{"\\Kestrum\\a:b.txt", ""}, ProgramPathCase{"\\Kestrum\\con?", ""},
                      ProgramPathCase{"\\Kestrum\\a*b", ""}, ProgramPathCase{"\\K\\a\"b", ""},
                      ProgramPathCase{"\\K\\<a>", ""}, ProgramPathCase{"\\K\\a|b", ""},
                      ProgramPathCase{"\\K\\tab\there", ""}, ProgramPathCase{"\\K\\nul\0x"s, ""},
                      ProgramPathCase{"\\K\\\\x.txt", ""}, ProgramPathCase{"", ""},
                      ProgramPathCase{"\\", ""}, ProgramPathCase{"\\\\", ""}));

}  // namespace
}  // namespace qv
