#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/text.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// "No such file" means the file when its folder is there, the folder otherwise;
// everything else the system refuses (permissions, a read-only volume, a busy file)
// is an access error.
int classicNumber(const std::error_code& ec, int whenMissing) {
  if (ec == std::errc::no_such_file_or_directory) return whenMissing;
  if (ec == std::errc::not_a_directory) return kErrPathNotFound;
  return kErrPathFileAccess;
}

[[noreturn]] void throwFromErrno(int savedErrno, int whenMissing) {
  throw Error(classicNumber(std::error_code(savedErrno, std::generic_category()), whenMissing));
}

bool writable(OpenMode mode) {
  return mode != OpenMode::Input;
}

bool sequentialWrite(OpenMode mode) {
  return mode == OpenMode::Output || mode == OpenMode::Append;
}

std::FILE* openStdio(const fs::path& p, const char* how, int& savedErrno) {
  errno = 0;
  std::FILE* f = std::fopen(p.string().c_str(), how);
  savedErrno = f ? 0 : (errno ? errno : EACCES);
  return f;
}

// Hidden, so that file lists never show a save in progress.
fs::path temporaryBeside(const fs::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* const kHex = "0123456789abcdef";
  std::string tag;
  for (std::uint64_t v = rng(), i = 0; i < 16; ++i, v >>= 4) tag.push_back(kHex[v & 15]);
  // Built in the native form: a name on disk need not fit a narrow string.
  fs::path temporary = target.parent_path() / ".";
  temporary += target.filename().native().substr(0, 200);
  temporary += "." + tag + ".tmp";
  return temporary;
}

// A failed save leaves nothing behind. When the folder was made read-only after the
// save began, the temporary can only go with the folder writable for a moment.
void discardTemporary(const fs::path& temporary) {
  std::error_code ec;
  if (fs::remove(temporary, ec) || !fs::exists(temporary, ec)) return;
  const fs::path folder = temporary.parent_path().empty() ? fs::path(".") : temporary.parent_path();
  const fs::perms before = fs::status(folder, ec).permissions();
  if (ec) return;
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) return;
  fs::remove(temporary, ec);
  fs::permissions(folder, before, fs::perm_options::replace, ec);
}

// The folder a path lives in must exist and be a folder; "" is the process's own.
void requireFolder(const fs::path& folder) {
  std::error_code ec;
  fs::file_status st = fs::status(folder.empty() ? fs::path(".") : folder, ec);
  if (fs::is_directory(st)) return;
  if (st.type() == fs::file_type::none) throw Error(classicNumber(ec, kErrPathNotFound));
  throw Error(kErrPathNotFound);
}

}  // namespace

void FileTable::StdioCloser::operator()(std::FILE* f) const noexcept {
  if (f) std::fclose(f);
}

FileTable::FileTable() {
  std::error_code ec;
  currentDirectory_ = fs::current_path(ec);
}

FileTable::~FileTable() {
  closeAll(false);
}

void FileTable::setCurrentDirectory(fs::path dir) {
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  currentDirectory_ = ec ? std::move(dir) : std::move(absolute);
}

const fs::path& FileTable::currentDirectory() const {
  return currentDirectory_;
}

fs::path FileTable::resolve(const std::string& path) const {
  fs::path p(path);
  if (p.is_relative() && !currentDirectory_.empty()) return currentDirectory_ / p;
  return p;
}

FileTable::Entry& FileTable::entry(int number) {
  auto it = files_.find(number);
  if (it == files_.end()) throw Error(kErrBadFileNameOrNumber);
  return it->second;
}

void FileTable::open(int number, const std::string& path, OpenMode mode) {
  if (number < kLowestNumber || number > kHighestNumber) throw Error(kErrBadFileNameOrNumber);
  if (isOpen(number)) throw Error(kErrFileAlreadyOpen);
  if (path.empty()) throw Error(kErrBadFileNameOrNumber);

  fs::path target = resolve(path);
  if (!target.has_filename()) throw Error(kErrBadFileNameOrNumber);
  std::error_code ec;
  // A save through a link replaces the linked file, not the link.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path real = fs::canonical(target, ec);
    if (!ec) target = std::move(real);
  }
  fs::path key = fs::weakly_canonical(target, ec);
  if (ec) key = target.lexically_normal();

  // Sequential writes own their file; readers may share it.
  for (const auto& [other, e] : files_) {
    if (e.key == key && (sequentialWrite(mode) || sequentialWrite(e.mode))) {
      throw Error(kErrFileAlreadyOpen);
    }
  }

  requireFolder(target.parent_path());
  fs::file_status st = fs::status(target, ec);
  if (st.type() == fs::file_type::none) throw Error(classicNumber(ec, kErrFileNotFound));
  if (fs::is_directory(st)) throw Error(kErrPathFileAccess);
  const bool exists = fs::exists(st);

  Entry e{mode, target, key, {}, nullptr};
  int err = 0;
  switch (mode) {
    case OpenMode::Input:
      e.handle.reset(openStdio(target, "rb", err));
      if (!e.handle) throwFromErrno(err, kErrFileNotFound);
      break;
    case OpenMode::Append:
      e.handle.reset(openStdio(target, "ab", err));
      if (!e.handle) throwFromErrno(err, kErrPathNotFound);
      break;
    case OpenMode::Binary:
    case OpenMode::Random:
      if (!exists) {
        Handle created(openStdio(target, "ab", err));
        if (!created) throwFromErrno(err, kErrPathNotFound);
      }
      e.handle.reset(openStdio(target, "r+b", err));
      if (!e.handle) e.handle.reset(openStdio(target, "rb", err));  // a read-only file still opens
      if (!e.handle) throwFromErrno(err, kErrFileNotFound);
      break;
    case OpenMode::Output: {
      if (exists) {
        // Refuse now what the rename at close would otherwise overrule.
        Handle probe(openStdio(target, "r+b", err));
        if (!probe) throwFromErrno(err, kErrFileNotFound);
      }
      for (int attempt = 0; attempt < 16 && !e.handle; ++attempt) {
        e.temporary = temporaryBeside(target);
        e.handle.reset(openStdio(e.temporary, "wbx", err));
        if (!e.handle && err != EEXIST) throwFromErrno(err, kErrPathNotFound);
      }
      if (!e.handle) throw Error(kErrPathFileAccess);
      break;
    }
  }
  files_.emplace(number, std::move(e));
}

void FileTable::printLine(int number, std::string_view text) {
  Entry& e = entry(number);
  if (!sequentialWrite(e.mode)) throw Error(kErrBadFileMode);
  std::FILE* f = e.handle.get();
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fwrite("\r\n", 1, 2, f) != 2) {
    throw Error(kErrPathFileAccess);
  }
}

std::string FileTable::lineInput(int number) {
  Entry& e = entry(number);
  if (e.mode != OpenMode::Input) throw Error(kErrBadFileMode);
  std::FILE* f = e.handle.get();
  int c = std::fgetc(f);
  if (c == EOF) throw Error(std::ferror(f) ? kErrPathFileAccess : kErrInputPastEnd);
  std::string line;
  for (; c != EOF; c = std::fgetc(f)) {
    if (c == '\n') break;
    if (c == '\r') {
      int next = std::fgetc(f);
      if (next != '\n' && next != EOF) std::ungetc(next, f);
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool FileTable::eof(int number) {
  Entry& e = entry(number);
  if (sequentialWrite(e.mode)) return true;
  std::FILE* f = e.handle.get();
  int c = std::fgetc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

long FileTable::lof(int number) {
  Entry& e = entry(number);
  std::FILE* f = e.handle.get();
  if (writable(e.mode) && std::fflush(f) != 0) throw Error(kErrPathFileAccess);
  long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) throw Error(kErrPathFileAccess);
  long size = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0 || size < 0) throw Error(kErrPathFileAccess);
  return size;
}

void FileTable::finish(Entry& e, bool commit) {
  bool ok = true;
  if (writable(e.mode) && (std::fflush(e.handle.get()) != 0 || std::ferror(e.handle.get()))) ok = false;
  if (std::fclose(e.handle.release()) != 0) ok = false;

  if (e.mode == OpenMode::Output) {
    std::error_code ec;
    if (commit && ok) {
      fs::file_status old = fs::status(e.target, ec);
      if (fs::exists(old)) fs::permissions(e.temporary, old.permissions(), ec);
      fs::rename(e.temporary, e.target, ec);
      if (!ec) return;
    }
    discardTemporary(e.temporary);
    if (commit) throw Error(kErrPathFileAccess);
    return;
  }
  if (commit && !ok) throw Error(kErrPathFileAccess);
}

void FileTable::close(int number) {
  auto it = files_.find(number);
  if (it == files_.end()) return;
  Entry e = std::move(it->second);
  files_.erase(it);
  finish(e, true);
}

void FileTable::discard(int number) {
  auto it = files_.find(number);
  if (it == files_.end()) return;
  Entry e = std::move(it->second);
  files_.erase(it);
  finish(e, false);
}

void FileTable::closeAll(bool commit) {
  std::map<int, Entry> all;
  all.swap(files_);
  int failure = 0;
  for (auto& [number, e] : all) {
    try {
      finish(e, commit);
    } catch (const Error& error) {
      if (failure == 0) failure = error.number();
    }
  }
  if (failure != 0) throw Error(failure);
}

bool FileTable::isOpen(int number) const {
  return files_.count(number) != 0;
}

int FileTable::freeFile() const {
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (!isOpen(n)) return n;
  }
  throw Error(kErrTooManyFiles);
}

void MkDir(const fs::path& dir) {
  fs::path p = dir;
  if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
  std::error_code ec;
  fs::file_status st = fs::symlink_status(p, ec);
  if (st.type() == fs::file_type::none) throw Error(classicNumber(ec, kErrPathNotFound));
  if (fs::exists(st)) throw Error(kErrPathFileAccess);
  requireFolder(p.parent_path());
  if (!fs::create_directory(p, ec) || ec) throw Error(classicNumber(ec, kErrPathNotFound));
}

void Kill(const fs::path& file) {
  std::error_code ec;
  fs::file_status st = fs::symlink_status(file, ec);
  if (st.type() == fs::file_type::none) throw Error(classicNumber(ec, kErrFileNotFound));
  if (!fs::exists(st)) {
    requireFolder(file.parent_path());
    throw Error(kErrFileNotFound);
  }
  // Kill deletes files; a folder by that name is no file.
  if (fs::is_directory(st)) throw Error(kErrFileNotFound);
  if (!fs::remove(file, ec) || ec) throw Error(classicNumber(ec, kErrFileNotFound));
}

bool FileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::status(file, ec));
}

FolderListing ListFolderFiles(const fs::path& dir, FolderOrder order, std::size_t expected) {
  requireFolder(dir);
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) throw Error(classicNumber(ec, kErrPathNotFound));
  FolderListing listing;
  std::vector<std::string>& names = listing.names;
  std::vector<fs::path>& otherDiskNames = listing.otherDiskNames;
  names.reserve(expected);
  otherDiskNames.reserve(expected);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw Error(kErrPathFileAccess);
    fs::path diskName = it->path().filename();
    std::string name = DiskNameText(diskName);
    std::error_code typeError;
    // Only a save in progress is hidden: a name such as ".txt" (a blank name) is a file like any other.
    const bool saveInProgress = name.size() > 4 && name.front() == '.' && name.ends_with(".tmp");
    if (name.empty() || saveInProgress || !it->is_regular_file(typeError)) continue;
    // A disk name in plain ASCII is the name's own bytes: no second copy is kept.
    const fs::path::string_type& bytes = diskName.native();
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](fs::path::value_type c) {
      return static_cast<std::make_unsigned_t<fs::path::value_type>>(c) < 0x80;
    });
    names.push_back(std::move(name));
    otherDiskNames.push_back(plain ? fs::path() : std::move(diskName));
  }
  if (ec) throw Error(kErrPathFileAccess);
  // Each file's key made once and sorted beside its place: a name folded at every
  // comparison costs more than the sort, which compares ten thousand names over a
  // hundred thousand times. The folded names are kept in one buffer, not a string
  // each; names in bytes are their own keys.
  std::string folded;
  if (order == FolderOrder::Folded) {
    std::size_t length = 0;
    for (const std::string& name : names) length += name.size();
    folded.reserve(length);
    for (const std::string& name : names) folded += UCase(name);
  }
  std::vector<std::pair<std::string_view, std::size_t>> keyed;
  keyed.reserve(names.size());
  std::size_t foldedAt = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    keyed.emplace_back(order == FolderOrder::Folded ? std::string_view(folded).substr(foldedAt, name.size()) : name, i);
    foldedAt += name.size();
  }
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    // char_traits<char> compares as unsigned bytes.
    if (const int byKey = a.first.compare(b.first); byKey != 0) return byKey < 0;
    if (const int byName = names[a.second].compare(names[b.second]); byName != 0) return byName < 0;
    return listing.diskName(a.second) < listing.diskName(b.second);
  });
  // Then each file is moved once to its place, round the cycles of the order, where
  // it was found: a path splits itself anew at every move, and second vectors of ten
  // thousand files are fresh memory to fault in at every listing.
  for (std::size_t start = 0; start < keyed.size(); ++start) {
    if (keyed[start].second == start) continue;
    std::string heldName = std::move(names[start]);
    fs::path heldDiskName = std::move(otherDiskNames[start]);
    std::size_t at = start;
    while (keyed[at].second != start) {
      const std::size_t from = keyed[at].second;
      names[at] = std::move(names[from]);
      otherDiskNames[at] = std::move(otherDiskNames[from]);
      keyed[at].second = at;
      at = from;
    }
    names[at] = std::move(heldName);
    otherDiskNames[at] = std::move(heldDiskName);
    keyed[at].second = at;
  }
  return listing;
}

fs::path FolderListing::diskName(std::size_t index) const {
  const fs::path& other = otherDiskNames[index];
  return other.empty() ? fs::path(names[index]) : other;
}

std::vector<std::string> ListFiles(const fs::path& dir) { return ListFolderFiles(dir).names; }

fs::path DiskName(std::string_view name) {
  const std::string utf8 = Cp1252ToUtf8(name);
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string DiskNameText(const fs::path& diskName) {
  auto fromUtf8 = [](std::string_view text) {
    if (std::optional<std::string> name = Utf8ToCp1252(text)) return std::move(*name);
    return std::string(text);
  };
  // Where a path is bytes, they are its UTF-8 as they stand (u8string copies them):
  // read in place, as a listing reads every name of a folder.
  if constexpr (std::is_same_v<fs::path::value_type, char>) {
    return fromUtf8(diskName.native());
  } else {
    const std::u8string bytes = diskName.u8string();
    return fromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

fs::path FileInFolder(const fs::path& folder, std::string_view name) {
  fs::path onDisk = folder / DiskName(name);
  // What an earlier build made of the name: its bytes taken as they are.
  fs::path earlier = folder / fs::path(std::string(name));
  if (earlier == onDisk) return onDisk;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(onDisk, ec)) && fs::exists(fs::symlink_status(earlier, ec))) return earlier;
  return onDisk;
}

fs::path ProgramPath(const fs::path& base, std::string_view classicRelative) {
  std::string_view rest = classicRelative;
  if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) throw Error(kErrPathNotFound);

  static constexpr std::string_view kForbidden = "/\\:*?\"<>|";
  fs::path out = base;
  for (std::size_t start = 0;;) {
    std::size_t end = rest.find('\\', start);
    std::string_view part = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") throw Error(kErrPathNotFound);
    for (char ch : part) {
      if (static_cast<unsigned char>(ch) < 32 || kForbidden.find(ch) != std::string_view::npos) {
        throw Error(kErrPathNotFound);
      }
    }
    out = FileInFolder(out, part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace qv
