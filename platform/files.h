#pragma once
// Numbered text files and folder functions in the classic manner: files are
// addressed by number (#1, #2, ...), lines end with CR LF, and every failure is a
// qv::Error carrying the classic number. Text is bytes (Windows-1252), never transcoded;
// paths are native. Only a file's name changes form, where the program's name for
// it meets the file system (FileInFolder, ListFiles).
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class OpenMode { Input, Output, Append, Binary, Random };

class FileTable {
 public:
  static constexpr int kLowestNumber = 1;
  static constexpr int kHighestNumber = 511;

  // The current directory starts as the process's at construction.
  FileTable();
  ~FileTable();  // discards uncommitted Output files
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Relative paths (e.g. the port-number file "2") resolve against this folder, not the process's.
  void setCurrentDirectory(std::filesystem::path dir);
  const std::filesystem::path& currentDirectory() const;

  void open(int number, const std::string& path, OpenMode mode);
  void printLine(int number, std::string_view text);  // text + CR LF
  std::string lineInput(int number);                   // up to CR LF (or a lone LF or CR), without it
  bool eof(int number);
  long lof(int number);  // size in bytes
  void close(int number);  // a number that is not open: harmless
  // Closes without saving: an Output file's lines are thrown away and the file it
  // names stays as it was. A number that is not open: harmless.
  void discard(int number);
  // commit=false discards uncommitted Output files (after a failed handler); commit=true saves them.
  void closeAll(bool commit);
  bool isOpen(int number) const;
  int freeFile() const;  // lowest free number from 1; Error 67 when none is left

 private:
  struct StdioCloser {
    void operator()(std::FILE* f) const noexcept;
  };
  using Handle = std::unique_ptr<std::FILE, StdioCloser>;

  struct Entry {
    OpenMode mode;
    std::filesystem::path target;     // the file the number names
    std::filesystem::path key;        // canonical form, to find the same file under two numbers
    std::filesystem::path temporary;  // Output only: where the lines go until close
    Handle handle;
  };

  Entry& entry(int number);
  std::filesystem::path resolve(const std::string& path) const;
  void finish(Entry& e, bool commit);

  std::filesystem::path currentDirectory_;
  std::map<int, Entry> files_;
};

// Existing: Error 75; parent missing: Error 76.
void MkDir(const std::filesystem::path& dir);
// Missing: Error 53; missing folder: Error 76.
void Kill(const std::filesystem::path& file);
bool FileExists(const std::filesystem::path& file);
// How a folder's files are listed: ascending by the program's name in bytes, or by
// that name folded to capitals (UCase, accented letters too) first, as the file list
// shows them. Ties go by the name in bytes, then by the disk name.
enum class FolderOrder { Bytes, Folded };
// The regular files of a folder: the program's name for each (DiskNameText) and its
// name on disk. Only the disk name finds a file whose name has a letter the code
// page lacks, which the program's name shows as "?".
struct FolderListing {
  std::vector<std::string> names;
  // Beside each name, its name on disk where the name's own bytes are not that (the
  // disk name is not plain ASCII), else empty: most names need no second copy.
  std::vector<std::filesystem::path> otherDiskNames;
  // The name on disk of the file at `index`.
  std::filesystem::path diskName(std::size_t index) const;
};
// The regular files of a folder in that order; a save in progress (a hidden
// temporary ".<name>.<tag>.tmp") is left out. Missing folder: Error 76. Room is
// made at once for `expected` files (a refresh knows how many there were): a
// listing grown a file at a time copies itself into fresh memory again and again.
FolderListing ListFolderFiles(const std::filesystem::path& dir, FolderOrder order = FolderOrder::Bytes,
                              std::size_t expected = 0);
// Their names as the program names them, in that order.
std::vector<std::string> ListFiles(const std::filesystem::path& dir);

// The program names files in Windows-1252; the file system in its own encoding
// (UTF-8 here, UTF-16 through the wide API on Windows). A name goes to disk as the
// same letters, so that other programs show it as the program does.
std::filesystem::path DiskName(std::string_view name);
// The program's name for a name on disk. A name that is no UTF-8 was written by an
// earlier build in Windows-1252 bytes and reads as those letters, so it lists, opens
// and deletes under the name it always had; a letter the code page lacks reads "?".
std::string DiskNameText(const std::filesystem::path& diskName);
// The file (or folder) that the program's name stands for inside folder: under its
// disk name, or under the earlier build's bytes when only such a file is there.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name);

// Maps a classic relative path ("\Kestrum\001 Cafe.txt", components split on "\") to a
// native path under base. A leading "\" and a trailing "\" (a folder) are allowed; any
// other component must be a valid file name, else Error 76, so that a typed name can
// never reach outside its folder. Each component is found as FileInFolder finds it.
std::filesystem::path ProgramPath(const std::filesystem::path& base, std::string_view classicRelative);

}  // namespace qv
