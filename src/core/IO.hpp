// IO.hpp
// Formatted and free-format input and output as the system writes and reads its files: sequential
// text files connected to fixed unit numbers (unit 6 the console), records written by the system's
// own format texts ("(1X, A, ES12.5)"), internal writes into a text or an array of records, and
// free-format (list-directed) reads. Statuses follow IOSTAT: 0 success, negative end of record or
// file, positive error.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace IO {

//! The console unit.
constexpr int64 ConsoleUnit = 6;

// Statuses besides 0 and the operating system's error numbers (a file that cannot be opened
// reports errno, as gfortran does). Positive codes are gfortran's where it has one.
constexpr int64 StatusEnd = -1;            //!< end of file, or the text ended before every target
constexpr int64 StatusBadOption = 5002;    //!< unknown status or position text of an open
constexpr int64 StatusAlreadyOpen = 5004;  //!< the file is connected to another unit
constexpr int64 StatusBadUnit = 5005;      //!< the unit is not connected (or cannot be read)
constexpr int64 StatusFormat = 5006;       //!< faulty format text, or an item that does not suit its descriptor
constexpr int64 StatusReadValue = 5010;    //!< a value of a free-format read that does not convert
constexpr int64 StatusOverflow = 5012;     //!< an internal write beyond its record length or record count
constexpr int64 StatusWrite = 5013;        //!< the operating system refused a write
constexpr int64 StatusLongRecord = 5014;   //!< a record holds non-blank characters beyond the length read
constexpr int64 StatusEndlessRecord = 5015; //!< a record has not ended within its limit (recordLimit)
constexpr int64 StatusLongFile = 5016;     //!< a file read ahead holds more than HoldLimit characters

//! The most characters of one record that a read holds whole (a read without a length, as a
//! list read). The longest record of a sane input is a covariance row of 1000 numbers written
//! with every digit of binary128 (some 45 000 characters); a record that runs on beyond this is
//! no line of text (/dev/zero, a pipe fed without line ends), and it is refused before it fills
//! the memory.
constexpr size_t RecordLimit = size_t{1} << 20;
//! The most characters of one record that a read of a given length passes over, only counting
//! them: far beyond any line of text, yet a record without end is given up within a second or
//! so rather than holding the run for ever.
constexpr size_t PassLimit = size_t{1} << 29;
//! The limit of a record read with maxLen characters (std::string::npos: the whole record).
constexpr size_t recordLimit(size_t maxLen) { return maxLen == std::string::npos ? RecordLimit : PassLimit; }
//! The most characters of a file read ahead by hold. The longest file read ahead, Uncert.mst,
//! holds at most some 1000 lines of up to 700 characters as its tables allow (under a megabyte);
//! a file beyond this has no end, or is no such file.
constexpr size_t HoldLimit = size_t{16} << 20;

// ---------------------------------------------------------------------------------------------
// Output list of a write: scalars and arrays turned into a flat list of items.

enum class Kind : unsigned char { Integer, Real16, Real8, Logical, Text };

struct Item {
  Kind kind = Kind::Integer;
  int64 i = 0;
  real16 q = 0;
  double d = 0;
  bool l = false;
  std::string_view s;
};

//! The items of one write. Most writes have a few: those stay in place, so that such a write
//! allocates nothing; the rest go to the heap.
class ItemStore {
 public:
  static constexpr size_t InPlace = 16;
  ItemStore() {}
  void push_back(const Item& it) {
    if (n_ < InPlace) local_.a[n_] = it;
    else heap_.push_back(it);
    ++n_;
  }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const Item& operator[](size_t k) const { return k < InPlace ? local_.a[k] : heap_[k - InPlace]; }

 private:
  union Slots {
    Slots() {}  // slots are written before they are read
    Item a[InPlace];
  } local_;
  size_t n_ = 0;
  std::vector<Item> heap_;
};

class ItemList {
 public:
  ItemStore items;

  void add(bool v) { Item it; it.kind = Kind::Logical; it.l = v; items.push_back(it); }
  void add(char v) = delete;  // a single character: pass a std::string
  void add(int v) { addInt(v); }
  void add(long v) { addInt(v); }
  void add(long long v) { addInt(v); }
  void add(unsigned v) { addInt(static_cast<int64>(v)); }
  void add(unsigned long v) { addInt(static_cast<int64>(v)); }
  void add(real16 v) { Item it; it.kind = Kind::Real16; it.q = v; items.push_back(it); }
  void add(double v) { Item it; it.kind = Kind::Real8; it.d = v; items.push_back(it); }
  void add(const char* v) { addText(v); }
  void add(const std::string& v) { addText(v); }
  void add(std::string_view v) { addText(v); }
  template <typename T, int R>
  void add(const Array<T, R>& a) {
    for (const T& v : a) add(v);
  }
  template <typename T, int64 N, int64 Lo>
  void add(const FixedArray<T, N, Lo>& a) {
    for (const T& v : a) add(v);
  }
  template <typename T>
  void add(const std::vector<T>& a) {
    for (const T& v : a) add(static_cast<const T&>(v));
  }
  template <typename T>
  void add(std::span<T> a) {
    for (const T& v : a) add(v);
  }

 private:
  void addInt(int64 v) { Item it; it.kind = Kind::Integer; it.i = v; items.push_back(it); }
  void addText(std::string_view v) { Item it; it.kind = Kind::Text; it.s = v; items.push_back(it); }
};

// ---------------------------------------------------------------------------------------------
// The formatter.

//! Formats an item list by a format text ("(1X, A, ES12.5)", or "*" for list-directed output)
//! into records, as gfortran lays them out. Returns 0, or StatusFormat when the format text is
//! faulty or an item does not suit its descriptor (the records made so far are kept). Positions
//! skipped by X or T and never written are not part of a record, so "(A, 5X)" leaves no
//! trailing blanks and "(1X)" alone makes an empty record.
int64 formatRecords(std::string_view fmt, const ItemList& items, std::vector<std::string>& records);

//! Receives the records of a format as they are made (the text is valid during the call only).
class RecordSink {
 public:
  virtual void record(std::string_view rec) = 0;

 protected:
  ~RecordSink() = default;
};

//! formatRecords handing each record to sink in place of a vector: a write that goes on to a
//! file or a text builds no list of records.
int64 formatRecordsTo(std::string_view fmt, const ItemList& items, RecordSink& sink);

// ---------------------------------------------------------------------------------------------
// The unit table.

//! Identity of a file: its device and inode (known false when the file could not be looked at).
struct FileId {
  bool known = false;
  dev_t dev = 0;
  ino_t ino = 0;
};

//! Identity of the file a name leads to (links followed); known false when it cannot be looked at.
FileId fileId(const std::string& fileName);
//! Are two identities one file: both known, the same inode on the same device.
bool sameFile(const FileId& a, const FileId& b);

//! A file connected to a unit. Reads and writes share one stream; output is buffered and a first
//! write truncates the file at the record where it stands, as a sequential file does.
struct Connection {
  std::string name;      // file name as given to open
  FileId id;             // the file opened (connection by name is compared on it)
  std::string text;      // the text read ahead by hold, which fp reads in place of the file
  std::FILE* fp = nullptr;
  bool writing = false;  // the last transfer was a write (the file ends after the buffered records)
  std::string pending;   // records written but not yet handed to the file
  int error = 0;         // errno of the first failed hand-over; later records are dropped
};

//! The first write, flush or close that the operating system refused, kept after the unit is
//! closed so that the run can report it; unit 0 when none has failed.
struct WriteFailure {
  int64 unit = 0;
  std::string name;
  int error = 0;  // errno
};

//! A file's text read ahead by hold, kept for the next open of the file for reading.
struct HeldText {
  FileId id;
  std::string text;
  int64 nOpens = 1;  // opens for reading still to be served from the text
};

//! Connected units by number (the console is not in it). Flushed when the program ends.
struct UnitTableType {
  std::map<int64, Connection> units;
  std::vector<HeldText> held;
  WriteFailure failure;
  ~UnitTableType();
};
//! The unit table; written by open and close.
inline UnitTableType UnitTable;

//! Connects a file to a unit. status "OLD" (must exist), "UNKNOWN" (created if absent; an existing
//! file keeps its content until written), "NEW", "REPLACE" or "SCRATCH"; position "ASIS" (start),
//! "REWIND" or "APPEND"; action "READWRITE" or "READ" (the file is never opened for writing, so a
//! pipe reaches its end when its writer closes it; a file held by hold is read from its text).
//! Returns IOSTAT (a missing OLD file: ENOENT; a directory: EISDIR; a name that cannot be looked
//! at: the system's error number, never an exception); errMsg (optional) receives the text of the
//! failure. The same file again on its unit is no error and changes nothing; another file on a
//! connected unit closes the first; a file connected to another unit is refused
//! (StatusAlreadyOpen). Unit 6 cannot be opened.
int64 open(int64 unit, const std::string& fileName, std::string_view status = "UNKNOWN",
           std::string_view position = "ASIS", std::string* errMsg = nullptr,
           std::string_view action = "READWRITE");
//! Is a unit connected (unit 6 always is)?
bool isOpen(int64 unit);
//! Name of the file connected to a unit ("" when none).
std::string nameOf(int64 unit);
//! Unit connected to a file, compared by device and inode; 0 when the file is connected to none.
int64 unitOf(const std::string& fileName);
//! Is there a file to open by that name? Also true when the name cannot be looked at for another
//! reason than the file's absence (too long, a loop of links), so that its open reports why.
bool exists(const std::string& fileName);
//! Reads a file whole, once (a pipe to its end), into text, and keeps the text for the next open
//! of the file for reading, which reads it in place of the file: a file that must be looked into
//! before its reader runs is still read from the system once. A file held already gives its
//! text again. nOpens: how many of the next opens for reading take the text (a file named twice
//! is read once); a file held already keeps the larger count. Returns 0, StatusLongFile when the
//! file holds more than HoldLimit characters, or the system's error number (nothing is kept
//! unless 0).
int64 hold(const std::string& fileName, std::string& text, int64 nOpens = 1);
//! Reads the next record into line: cut at maxLen characters (the rest of the line is passed
//! over without being held), the CR of a CRLF record removed, trailing blanks kept as they stand
//! in the file. Returns 0 (also when only white space lies beyond maxLen), -1 at the end of the
//! file, StatusLongRecord when non-blank characters lie beyond maxLen (line then holds the first
//! maxLen), StatusEndlessRecord when the record has not ended within recordLimit(maxLen)
//! characters (line holds what fits of them, the file stands within the record), or another
//! positive status (unit not connected, read failure). recordLength (optional) receives the
//! length of the whole record (the limit for one without end).
int64 readRecord(int64 unit, std::string& line, size_t maxLen = std::string::npos, size_t* recordLength = nullptr);
//! Writes one record (a line) to a unit. The first record after open, rewind or reads reaches the
//! file at once, so that a file that cannot be written fails there; later ones are held until
//! flushAll, close, rewind or a read. A refused hand-over is kept in UnitTable.failure.
int64 writeRecord(int64 unit, std::string_view record);
int64 rewind(int64 unit);
//! Closes a unit; closing a unit that is not connected is no error. errMsg as for open.
int64 close(int64 unit, std::string* errMsg = nullptr);
//! Writes buffered output of every unit, the console included, to its file; StatusWrite when a
//! unit has failed (now or before).
int64 flushAll();
//! Closes every unit but the console (at the end of a run, also after a fatal stop); StatusWrite
//! as for flushAll.
int64 closeAll();

int64 writeItems(int64 unit, std::string_view fmt, const ItemList& items);
int64 writeTextItems(std::string& text, size_t length, std::string_view fmt, const ItemList& items);
int64 writeRecordsItems(Array1<std::string>& records, size_t length, std::string_view fmt,
                        const ItemList& items);

//! Formatted write to a unit: write(iMsgUnit, "(1X, A, I0)", "n = ", n). Returns IOSTAT.
template <typename... A>
int64 write(int64 unit, std::string_view fmt, const A&... a) {
  ItemList l;
  (l.add(a), ...);
  return writeItems(unit, fmt, l);
}

//! Internal write into a text of a fixed length: text receives one record padded with blanks to
//! length. A second record or a record longer than length is an error (positive status).
template <typename... A>
int64 writeText(std::string& text, size_t length, std::string_view fmt, const A&... a) {
  ItemList l;
  (l.add(a), ...);
  return writeTextItems(text, length, fmt, l);
}

//! Internal write into an array of records, each of a fixed length (blank-padded); more records
//! than the array holds is an error.
template <typename... A>
int64 writeRecords(Array1<std::string>& records, size_t length, std::string_view fmt, const A&... a) {
  ItemList l;
  (l.add(a), ...);
  return writeRecordsItems(records, length, fmt, l);
}

// ---------------------------------------------------------------------------------------------
// Free-format (list-directed) reads.

//! One target of a read.
struct Target {
  enum class Kind : unsigned char { Integer, Real16, Real8, Logical, Text } kind;
  void* p;
};
inline Target target(int64& v) { return {Target::Kind::Integer, &v}; }
inline Target target(real16& v) { return {Target::Kind::Real16, &v}; }
inline Target target(double& v) { return {Target::Kind::Real8, &v}; }
inline Target target(bool& v) { return {Target::Kind::Logical, &v}; }
inline Target target(std::string& v) { return {Target::Kind::Text, &v}; }

//! Reads values from a text as a list-directed read does: values separated by blanks or commas,
//! r*v repeats and r* nulls (a null leaves its target unchanged), quoted or unquoted text, "/"
//! ends the read leaving the rest unchanged. Reals in Fortran forms ("1.0D+02", "1.23-105");
//! a non-integer for an integer, INF, NAN or a value beyond the range for a number are errors.
//! Returns 0, -1 when the text ends before every target is read, or StatusReadValue.
int64 readListTargets(std::string_view text, std::span<Target> targets);

//! Does a number's text that was read as 0 write a value that is not 0 (its digits before the
//! exponent hold one that is not 0), as 1E-5000 does, which binary128 cannot hold?
bool writesNonZero(std::string_view text);

template <typename... T>
int64 readList(std::string_view text, T&... v) {
  Target t[] = {target(v)...};
  return readListTargets(text, std::span<Target>(t, sizeof...(T)));
}

//! What a read from a unit took of its records: their number (the first included), the text of
//! the last one that it left (from the "/" that ended it, or after the separator of its last
//! value), the repeats of its last r*v not used up (none of a null r*), and the first target
//! (from 1) that a real value written as not 0 was read into as 0, beyond the range (0: none).
struct ListTail {
  int64 nRecords = 0;
  std::string rest;
  int64 nRepeatsLeft = 0;
  int64 iUnderflow = 0;
};

//! Reads a list from a unit: records are read on as needed, as a list-directed read from a file.
//! tail (optional) receives what the read took and left; after a failed read its nRecords is the
//! number of records read whole before the one that failed.
int64 readListUnitTargets(int64 unit, std::span<Target> targets, ListTail* tail = nullptr);

template <typename... T>
int64 readListUnit(int64 unit, T&... v) {
  Target t[] = {target(v)...};
  return readListUnitTargets(unit, std::span<Target>(t, sizeof...(T)));
}

} // namespace IO
