// Units.cpp
// The unit table: sequential text files on fixed unit numbers, the console on unit 6, and the
// formatted writes that send records to them.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace IO {
namespace {

namespace fs = std::filesystem;

// Records are held until flushAll (which the main program calls at the end of every problem),
// close, rewind or a read, so that a run that is killed leaves each file ending on a finished
// problem. The bound only keeps a long diagnostic listing from filling the memory.
constexpr size_t FlushThreshold = size_t{64} << 20;

// White space beyond the length read is no loss.
bool isWhite(int ch) { return Strings_routines::WhiteSpace.find(static_cast<char>(ch)) != std::string_view::npos; }

FileId idOf(std::FILE* fp) {
  struct stat st {};
  if (::fstat(fileno(fp), &st) != 0) return {};
  return FileId{true, st.st_dev, st.st_ino};
}

std::vector<HeldText>::iterator heldFor(const FileId& id) {
  auto& held = UnitTable.held;
  return std::find_if(held.begin(), held.end(), [&](const HeldText& h) { return sameFile(h.id, id); });
}

bool upperEquals(std::string_view a, std::string_view b) {
  a = Strings_routines::trimmed(a);
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (std::toupper(static_cast<unsigned char>(a[k])) != b[k]) return false;
  }
  return true;
}

// The first refused transfer of the run is the one reported.
void recordFailure(int64 unit, const std::string& name, int error) {
  if (UnitTable.failure.unit != 0) return;
  UnitTable.failure = WriteFailure{unit, name, error ? error : EIO};
}

int64 flushConnection(int64 unit, Connection& c) {
  if (c.error != 0) {
    c.pending.clear();
    return StatusWrite;
  }
  if (c.pending.empty()) return 0;
  errno = 0;
  size_t n = std::fwrite(c.pending.data(), 1, c.pending.size(), c.fp);
  bool ok = n == c.pending.size() && std::fflush(c.fp) == 0;
  c.pending.clear();
  if (ok) return 0;
  c.error = errno ? errno : EIO;
  recordFailure(unit, c.name, c.error);
  return StatusWrite;
}

Connection* find(int64 unit) {
  auto it = UnitTable.units.find(unit);
  return it == UnitTable.units.end() ? nullptr : &it->second;
}

int64 flushConsole() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  recordFailure(ConsoleUnit, "the console (standard output)", errno);
  return StatusWrite;
}

void setMessage(std::string* errMsg, const std::string& text) {
  if (errMsg) *errMsg = text;
}

} // namespace

// A file is told apart by its device and inode, which every name of it shares (a link, a path
// through "..") and which a pipe has too, where a canonical path has nothing to go on.
FileId fileId(const std::string& fileName) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) return {};
  return FileId{true, st.st_dev, st.st_ino};
}

bool sameFile(const FileId& a, const FileId& b) { return a.known && b.known && a.dev == b.dev && a.ino == b.ino; }

UnitTableType::~UnitTableType() {
  for (auto& [unit, c] : units) {
    flushConnection(unit, c);
    if (c.fp) std::fclose(c.fp);
  }
  units.clear();
  std::fflush(stdout);
}

int64 open(int64 unit, const std::string& fileName, std::string_view status, std::string_view position,
           std::string* errMsg, std::string_view action) {
  const bool old = upperEquals(status, "OLD"), unknown = upperEquals(status, "UNKNOWN"),
             isNew = upperEquals(status, "NEW"), replace = upperEquals(status, "REPLACE"),
             scratch = upperEquals(status, "SCRATCH");
  const bool append = upperEquals(position, "APPEND");
  const bool readOnly = upperEquals(action, "READ");
  if (!(old || unknown || isNew || replace || scratch) || !(readOnly || upperEquals(action, "READWRITE")) ||
      (readOnly && !old) ||
      !(append || upperEquals(position, "ASIS") || upperEquals(position, "REWIND")) || unit == ConsoleUnit ||
      unit < 0) {
    setMessage(errMsg, "Bad STATUS, POSITION or ACTION in OPEN statement, or a unit that cannot be opened");
    return StatusBadOption;
  }
  // A file that does not exist yet is connected to no unit.
  const FileId id = scratch ? FileId() : fileId(fileName);
  if (id.known) {
    for (auto& [u, c] : UnitTable.units) {
      if (!sameFile(c.id, id)) continue;
      // The same file on its own unit again leaves the connection as it is.
      if (u == unit) return 0;
      setMessage(errMsg, "File already opened in another unit");
      return StatusAlreadyOpen;
    }
  }
  if (find(unit)) close(unit);

  std::FILE* fp = nullptr;
  std::string text;
  const auto h = readOnly ? heldFor(id) : UnitTable.held.end();
  const bool lHeld = h != UnitTable.held.end();
  if (lHeld) {
    // Read ahead once already: the unit reads that text, and the file is not read again.
    if (--h->nOpens > 0) {
      text = h->text;
    } else {
      text = std::move(h->text);
      UnitTable.held.erase(h);
    }
  } else if (scratch) {
    fp = std::tmpfile();
  } else {
    // A name that cannot be looked at (too long, a loop of links) fails here with the reason.
    std::error_code ec;
    const bool present = fs::exists(fs::path(fileName), ec);
    if (ec) {
      setMessage(errMsg, "Cannot open file '" + fileName + "': " + std::strerror(ec.value()));
      return ec.value();
    }
    if (old && !present) {
      setMessage(errMsg, "Cannot open file '" + fileName + "': " + std::strerror(ENOENT));
      return ENOENT;
    }
    if (isNew && present) {
      setMessage(errMsg, "Cannot open file '" + fileName + "': " + std::strerror(EEXIST));
      return EEXIST;
    }
    if (readOnly) {
      fp = std::fopen(fileName.c_str(), "rb");
    } else if (present && !replace) {
      fp = std::fopen(fileName.c_str(), "r+b");
      if (!fp && errno == EACCES) fp = std::fopen(fileName.c_str(), "rb");  // read-only file
    } else {
      fp = std::fopen(fileName.c_str(), "w+b");
    }
  }
  if (!fp && !lHeld) {
    int err = errno ? errno : EIO;
    setMessage(errMsg, "Cannot open file '" + fileName + "': " + std::strerror(err));
    return err;
  }
  // A directory opens for reading, and only its first read would fail: it is no file to open.
  if (struct stat st {}; fp && ::fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    setMessage(errMsg, "Cannot open file '" + fileName + "': " + std::strerror(EISDIR));
    return EISDIR;
  }
  Connection& c = UnitTable.units[unit];
  c.name = fileName;
  if (lHeld) {
    c.id = id;
    c.text = std::move(text);
    // The text stays where it is in the table for as long as the stream reads it.
    fp = fmemopen(c.text.data(), c.text.size(), "r");
    if (!fp) {
      const int err = errno ? errno : ENOMEM;
      UnitTable.units.erase(unit);
      setMessage(errMsg, "Cannot open file '" + fileName + "': " + std::strerror(err));
      return err;
    }
  } else if (!scratch) {  // a scratch file has no name by which it could be opened again
    c.id = idOf(fp);
  }
  if (append) std::fseek(fp, 0, SEEK_END);
  c.fp = fp;
  return 0;
}

int64 hold(const std::string& fileName, std::string& text, int64 nOpens) {
  text.clear();
  const FileId id = fileId(fileName);
  if (!id.known) return errno ? errno : ENOENT;
  if (const auto h = heldFor(id); h != UnitTable.held.end()) {
    h->nOpens = std::max(h->nOpens, nOpens);
    text = h->text;
    return 0;
  }
  std::FILE* fp = std::fopen(fileName.c_str(), "rb");
  if (!fp) return errno ? errno : EIO;
  char buffer[65536];
  size_t n = 0;
  // One character beyond the limit tells a file of HoldLimit characters from a longer one.
  while (text.size() <= HoldLimit && (n = std::fread(buffer, 1, sizeof buffer, fp)) > 0) text.append(buffer, n);
  const int64 err = text.size() > HoldLimit ? StatusLongFile : std::ferror(fp) ? (errno ? errno : EIO) : 0;
  std::fclose(fp);
  if (err != 0) {
    text.clear();
    text.shrink_to_fit();
    return err;
  }
  UnitTable.held.push_back(HeldText{id, text, std::max<int64>(nOpens, 1)});
  return 0;
}

bool isOpen(int64 unit) { return unit == ConsoleUnit || find(unit) != nullptr; }

std::string nameOf(int64 unit) {
  const Connection* c = find(unit);
  return c ? c->name : std::string();
}

int64 unitOf(const std::string& fileName) {
  const FileId id = fileId(fileName);
  for (const auto& [u, c] : UnitTable.units) {
    if (sameFile(c.id, id)) return u;
  }
  return 0;
}

bool exists(const std::string& fileName) {
  std::error_code ec;
  return fs::exists(fs::path(fileName), ec) || ec;
}

int64 readRecord(int64 unit, std::string& line, size_t maxLen, size_t* recordLength) {
  Connection* c = find(unit);
  if (recordLength) *recordLength = 0;
  if (!c) return StatusBadUnit;
  line.clear();
  if (c->writing) {
    // A read after a write meets the end of the file, which the write has made.
    if (flushConnection(unit, *c) != 0) return StatusWrite;
    return StatusEnd;
  }
  int ch = getc_unlocked(c->fp);
  if (ch == EOF) return std::ferror(c->fp) ? StatusBadUnit : StatusEnd;
  // Only what the record can hold is kept (one character more, for the CR of a CRLF record): the
  // rest of a longer line is passed over, only counted and looked at, and a record that runs on
  // beyond its limit is given up, so a line without end neither fills the memory nor holds the
  // run. One thread reads: the stream's lock is not taken for each character.
  const size_t limit = recordLimit(maxLen);
  const size_t keep = maxLen == std::string::npos ? maxLen : maxLen + 1;
  size_t length = 0;
  int lastCh = EOF;
  bool lostText = false;  // a non-blank character was passed over
  while (ch != EOF && ch != '\n') {
    if (length == limit) {
      if (line.size() > maxLen) line.resize(maxLen);
      if (recordLength) *recordLength = length;
      return StatusEndlessRecord;
    }
    ++length;
    lastCh = ch;
    if (line.size() < keep)
      line += static_cast<char>(ch);
    else if (!lostText && !isWhite(ch))
      lostText = true;
    ch = getc_unlocked(c->fp);
  }
  // The CR of a CRLF record is no part of it.
  if (lastCh == '\r') {
    --length;
    if (line.size() > length) line.pop_back();
  }
  if (line.size() > maxLen) {
    if (!isWhite(static_cast<unsigned char>(line[maxLen]))) lostText = true;
    line.resize(maxLen);
  }
  if (recordLength) *recordLength = length;
  return lostText ? StatusLongRecord : 0;
}

int64 writeRecord(int64 unit, std::string_view record) {
  if (unit == ConsoleUnit) {
    std::fwrite(record.data(), 1, record.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
  }
  Connection* c = find(unit);
  if (!c) return StatusBadUnit;
  if (c->error != 0) return StatusWrite;
  c->pending.append(record);
  c->pending += '\n';
  if (!c->writing) {
    // The first write after reads (or after open) ends the file at the current record, and is
    // handed over at once so that a file that cannot be written is known at its first record.
    c->writing = true;
    struct stat st;
    const bool regular = fstat(fileno(c->fp), &st) == 0 && S_ISREG(st.st_mode);
    long at = regular ? std::ftell(c->fp) : 0;
    if (regular && (at < 0 || std::fseek(c->fp, at, SEEK_SET) != 0 || ftruncate(fileno(c->fp), at) != 0)) {
      c->pending.clear();
      c->error = errno ? errno : EIO;
      recordFailure(unit, c->name, c->error);
      return StatusWrite;
    }
    return flushConnection(unit, *c);
  }
  if (c->pending.size() >= FlushThreshold) return flushConnection(unit, *c);
  return 0;
}

int64 rewind(int64 unit) {
  if (unit == ConsoleUnit) return 0;
  Connection* c = find(unit);
  if (!c) return StatusBadUnit;
  int64 status = flushConnection(unit, *c);
  std::rewind(c->fp);
  c->writing = false;
  return status;
}

int64 close(int64 unit, std::string* errMsg) {
  if (unit == ConsoleUnit) return flushConsole();
  auto it = UnitTable.units.find(unit);
  if (it == UnitTable.units.end()) return 0;
  Connection& c = it->second;
  int64 status = flushConnection(unit, c);
  errno = 0;
  if (std::fclose(c.fp) != 0 && status == 0) {
    // Only a file that was written can lose data at its close.
    status = StatusWrite;
    if (c.writing) recordFailure(unit, c.name, errno);
  }
  if (status != 0) setMessage(errMsg, "Cannot write file '" + c.name + "'");
  UnitTable.units.erase(it);
  return status;
}

int64 flushAll() {
  int64 status = 0;
  for (auto& [u, c] : UnitTable.units)
    if (flushConnection(u, c) != 0) status = StatusWrite;
  if (flushConsole() != 0) status = StatusWrite;
  return status;
}

int64 closeAll() {
  int64 status = 0;
  while (!UnitTable.units.empty())
    if (close(UnitTable.units.begin()->first) != 0) status = StatusWrite;
  if (flushConsole() != 0) status = StatusWrite;
  return status;
}

int64 writeItems(int64 unit, std::string_view fmt, const ItemList& items) {
  if (!isOpen(unit)) return StatusBadUnit;
  // Each record goes to the unit as it is made; the first refused one gives the status.
  struct ToUnit final : RecordSink {
    int64 unit, status = 0;
    explicit ToUnit(int64 u) : unit(u) {}
    void record(std::string_view rec) override {
      const int64 s = writeRecord(unit, rec);
      if (status == 0) status = s;
    }
  } sink(unit);
  const int64 status = formatRecordsTo(fmt, items, sink);
  return status != 0 ? status : sink.status;
}

int64 writeTextItems(std::string& text, size_t length, std::string_view fmt, const ItemList& items) {
  // The text changes only when the write succeeds: the record is held until then.
  struct ToText final : RecordSink {
    std::string& first;
    size_t n = 0;
    explicit ToText(std::string& f) : first(f) {}
    void record(std::string_view rec) override {
      if (n++ == 0) first.assign(rec);
    }
  };
  // Its room is reused from write to write (the sink makes no write of its own).
  static std::string& first = *new std::string;
  ToText sink(first);
  const int64 status = formatRecordsTo(fmt, items, sink);
  if (status != 0) return status;
  if (sink.n != 1 || first.size() > length) return StatusOverflow;
  text.assign(first);
  text.resize(length, ' ');
  return 0;
}

int64 writeRecordsItems(Array1<std::string>& records, size_t length, std::string_view fmt, const ItemList& items) {
  std::vector<std::string> made;
  int64 status = formatRecords(fmt, items, made);
  if (status != 0) return status;
  const int64 n = records.allocated() ? records.extent(1) : 0;
  for (size_t k = 0; k < made.size(); ++k) {
    if (static_cast<int64>(k) >= n || made[k].size() > length) return StatusOverflow;
    std::string& r = records(records.lbound(1) + static_cast<int64>(k));
    r = made[k];
    r.resize(length, ' ');
  }
  return 0;
}

} // namespace IO
