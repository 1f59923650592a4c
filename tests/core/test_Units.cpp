// The unit table: connecting files, sequential records, the console, and reads from units.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/IO.hpp"
#include "support/TestSupport.hpp"

using TestSupport::readFile;
using TestSupport::ScratchDir;
namespace fs = std::filesystem;

using TestSupport::feedPipeOnce;

// A refused OLD must leave nothing behind: the unit stays free and no empty file appears under the
// name.
TEST(Units, OldFileMustExist) {
  ScratchDir dir;
  std::string msg;
  const std::string name = (dir / "missing.dat").string();
  EXPECT_EQ(IO::open(20, name, "OLD", "ASIS", &msg), ENOENT);
  EXPECT_NE(msg.find("missing.dat"), std::string::npos);
  EXPECT_FALSE(IO::isOpen(20));
  EXPECT_FALSE(IO::exists(name));
}

// An unknown status or position word is an error returned to the caller, and the unit stays
// unconnected.
TEST(Units, BadStatusOrPositionIsRefused) {
  ScratchDir dir;
  EXPECT_EQ(IO::open(20, (dir / "a").string(), "MAYBE"), IO::StatusBadOption);
  EXPECT_EQ(IO::open(20, (dir / "a").string(), "UNKNOWN", "MIDDLE"), IO::StatusBadOption);
  EXPECT_FALSE(IO::isOpen(20));
}

TEST(Units, WritesReachTheFileOnFlushAndClose) {
  ScratchDir dir;
  const std::string name = (dir / "out.rs1").string();
  ASSERT_EQ(IO::open(21, name, "UNKNOWN"), 0);
  EXPECT_TRUE(IO::exists(name));
  EXPECT_TRUE(IO::isOpen(21));
  EXPECT_EQ(IO::nameOf(21), name);
  EXPECT_EQ(IO::unitOf(name), 21);
  // Compared by the file, whatever its name: another path to it, a link, a hard link.
  EXPECT_EQ(IO::unitOf((dir / "." / "out.rs1").string()), 21);
  // The symbolic link resolves to the file and the hard link shares its inode, so both lead back
  // to unit 21, and a second unit cannot be opened through either name.
  std::filesystem::create_symlink(name, dir / "link");
  std::filesystem::create_hard_link(name, dir / "second");
  EXPECT_EQ(IO::unitOf((dir / "link").string()), 21);
  EXPECT_EQ(IO::unitOf((dir / "second").string()), 21);
  EXPECT_EQ(IO::open(22, (dir / "second").string(), "UNKNOWN"), IO::StatusAlreadyOpen);
  // A name with no file behind it belongs to no unit, which is reported as 0.
  EXPECT_EQ(IO::unitOf((dir / "other").string()), 0);
  // The first record is handed over at once, later ones are buffered.
  ASSERT_EQ(IO::write(21, "(1X, A, I0)", "n = ", 3), 0);
  EXPECT_EQ(readFile(name), " n = 3\n");
  ASSERT_EQ(IO::write(21, "(1X, A)", "second"), 0);
  // The second record is still in the buffer, so the file looks unchanged until flushAll.
  EXPECT_EQ(readFile(name), " n = 3\n");
  IO::flushAll();
  EXPECT_EQ(readFile(name), " n = 3\n second\n");
  // The slash ends an empty record first. The three-digit exponent leaves no room for its letter,
  // so the number is 1.00000-120, 11 characters set right in a field of 12, after the blank from
  // 1X.
  ASSERT_EQ(IO::write(21, "(/, 1X, ES12.5)", 1e-120Q), 0);
  ASSERT_EQ(IO::close(21), 0);
  EXPECT_EQ(readFile(name), " n = 3\n second\n\n  1.00000-120\n");
  EXPECT_FALSE(IO::isOpen(21));
  EXPECT_EQ(IO::nameOf(21), "");
  EXPECT_EQ(IO::close(21), 0);  // closing an unconnected unit is no error
}

TEST(Units, UnknownKeepsAnExistingFileUntilItIsWritten) {
  ScratchDir dir;
  dir.write("old.txt", "first\nsecond\nthird\n");
  const std::string name = (dir / "old.txt").string();
  // Opening with UNKNOWN must not truncate. Only a write may change the content, so opening and
  // closing leaves the file as it was.
  ASSERT_EQ(IO::open(22, name, "UNKNOWN"), 0);
  ASSERT_EQ(IO::close(22), 0);
  EXPECT_EQ(readFile(name), "first\nsecond\nthird\n");
  // A write after one read ends the file after the new record.
  ASSERT_EQ(IO::open(22, name, "UNKNOWN"), 0);
  std::string line;
  ASSERT_EQ(IO::readRecord(22, line), 0);
  ASSERT_EQ(IO::writeRecord(22, "new"), 0);
  // The write cut off the rest of the file, so the position is now at its end and the old third
  // record can no longer be read.
  EXPECT_EQ(IO::readRecord(22, line), IO::StatusEnd);
  ASSERT_EQ(IO::close(22), 0);
  EXPECT_EQ(readFile(name), "first\nnew\n");
  // Written from the start: nothing of the old content is left.
  ASSERT_EQ(IO::open(22, name, "UNKNOWN"), 0);
  // 1X only moves the position. With no item after it no blank is written, and the record is
  // empty.
  ASSERT_EQ(IO::write(22, "(1X)"), 0);
  ASSERT_EQ(IO::close(22), 0);
  EXPECT_EQ(readFile(name), "\n");
}

TEST(Units, AppendAndReplace) {
  ScratchDir dir;
  dir.write("f.txt", "a\n");
  const std::string name = (dir / "f.txt").string();
  // APPEND places the first write after the existing content. Without it, the write would replace
  // the file from its start.
  ASSERT_EQ(IO::open(23, name, "OLD", "APPEND"), 0);
  ASSERT_EQ(IO::writeRecord(23, "b"), 0);
  ASSERT_EQ(IO::close(23), 0);
  EXPECT_EQ(readFile(name), "a\nb\n");
  // NEW demands that the file does not exist yet, and the refusal leaves unit 23 free for the next
  // open.
  EXPECT_EQ(IO::open(23, name, "NEW"), EEXIST);
  // REPLACE empties the file at the open itself: no record is written here, yet nothing is left
  // afterwards.
  ASSERT_EQ(IO::open(23, name, "REPLACE"), 0);
  ASSERT_EQ(IO::close(23), 0);
  EXPECT_EQ(readFile(name), "");
}

// The text mixes CRLF and LF line ends, an empty record and a last record without a newline. The
// carriage return is dropped, but blanks before it belong to the record.
TEST(Units, RecordsAreCutAndLoseTheCarriageReturn) {
  ScratchDir dir;
  dir.write("crlf.txt", "BEGIN 1: title\r\n  trailing   \r\n\r\n0123456789\nlast without newline");
  ASSERT_EQ(IO::open(24, (dir / "crlf.txt").string(), "OLD"), 0);
  std::string line;
  ASSERT_EQ(IO::readRecord(24, line), 0);
  EXPECT_EQ(line, "BEGIN 1: title");
  ASSERT_EQ(IO::readRecord(24, line), 0);
  EXPECT_EQ(line, "  trailing   ");
  ASSERT_EQ(IO::readRecord(24, line), 0);
  EXPECT_EQ(line, "");
  size_t length = 0;
  // A record over the limit of 4 gives its first 4 characters and its full length of 10. The
  // remainder is skipped, so the next read starts at the next record rather than at "4567".
  ASSERT_EQ(IO::readRecord(24, line, 4, &length), IO::StatusLongRecord);
  EXPECT_EQ(line, "0123");
  EXPECT_EQ(length, 10u);
  ASSERT_EQ(IO::readRecord(24, line), 0);
  EXPECT_EQ(line, "last without newline");
  EXPECT_EQ(IO::readRecord(24, line), IO::StatusEnd);
  // Reading again at the end gives the same status, so a loop that reads once too often does no
  // harm.
  EXPECT_EQ(IO::readRecord(24, line), IO::StatusEnd);
  ASSERT_EQ(IO::rewind(24), 0);
  ASSERT_EQ(IO::readRecord(24, line, 5), IO::StatusLongRecord);
  EXPECT_EQ(line, "BEGIN");
  IO::closeAll();
  EXPECT_FALSE(IO::isOpen(24));
}

TEST(Units, RecordCutAtTheCarriageReturnKeepsNoCarriageReturn) {
  ScratchDir dir;
  dir.write("x.txt", "abc\r\n");
  ASSERT_EQ(IO::open(25, (dir / "x.txt").string(), "OLD"), 0);
  std::string line;
  // The fourth character is the carriage return, just within the limit. It is removed and the
  // record does not count as too long: 3 characters, status 0.
  ASSERT_EQ(IO::readRecord(25, line, 4), 0);
  EXPECT_EQ(line, "abc");
}

TEST(Units, ALineWithoutEndIsReadInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit worth setting";
#endif
  // A line of 256 MB reaches the reader through a pipe, whose address space may grow by 64 MB
  // only: holding the line whole would fail.
  ScratchDir dir;
  const std::string fifo = (dir / "stream").string();
  // A pipe lets the long line reach the reader without being stored on disk.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  constexpr size_t lineLength = size_t{256} << 20;
  const pid_t writer = fork();
  // The writer needs a process of its own: opening a pipe for writing waits until there is a
  // reader, and writing waits whenever the pipe is full.
  if (writer == 0) {
    std::FILE* f = std::fopen(fifo.c_str(), "wb");
    const std::string block(size_t{1} << 20, 'x');
    for (size_t n = 0; f && n < lineLength; n += block.size()) std::fwrite(block.data(), 1, block.size(), f);
    if (f) std::fputs("\nsecond record\n", f), std::fclose(f);
    // _exit leaves the child at once, without running the exit handlers or flushing the output
    // buffers it inherited from the test program.
    _exit(0);
  }
  const pid_t reader = fork();
  // The address-space limit is set in a child, so the test program itself keeps its own. The exit
  // code tells the step that failed: 2 the limit, 3 the open, 4 the long record, 5 the record
  // after it.
  if (reader == 0) {
    long pages = 0;
    // The first number in statm is the size of the address space in pages. Times the page size it
    // gives the bytes in use now, to which 64 MB are added.
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                                      (rlim_t{64} << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    std::string line;
    if (IO::open(26, fifo, "OLD") != 0) _exit(3);
    size_t length = 0;
    // Only 250 characters are kept, but the length still counts the whole line, 256 * 1048576 =
    // 268435456 characters.
    if (IO::readRecord(26, line, 250, &length) != IO::StatusLongRecord || line != std::string(250, 'x') ||
        length != lineLength)
      _exit(4);
    if (IO::readRecord(26, line, 250) != 0 || line != "second record") _exit(5);
    _exit(0);
  }
  int status = 0;
  waitpid(reader, &status, 0);
  // If the reader failed before it opened the pipe, the writer would still be waiting for it, and
  // the waitpid below would never return.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the reader ended by signal " << WTERMSIG(status);
  // A reader ended by a signal has no exit code, so -1 takes its place and the comparison fails.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

TEST(Units, AFileIsConnectedToOneUnitOnly) {
  ScratchDir dir;
  const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();
  ASSERT_EQ(IO::open(26, a, "UNKNOWN"), 0);
  // Reopening the same file on its own unit succeeds. The refusal on the next line concerns a
  // second unit only.
  EXPECT_EQ(IO::open(26, a, "UNKNOWN"), 0);  // the same connection again
  EXPECT_EQ(IO::open(27, a, "UNKNOWN"), IO::StatusAlreadyOpen);
  EXPECT_FALSE(IO::isOpen(27));
  // Another file on a connected unit closes the first, which keeps what was written.
  ASSERT_EQ(IO::writeRecord(26, "kept"), 0);
  // No explicit close comes before this open, so the record reaching a.txt shows that the implied
  // close flushes the buffer. The file then belongs to no unit.
  ASSERT_EQ(IO::open(26, b, "UNKNOWN"), 0);
  EXPECT_EQ(readFile(a), "kept\n");
  EXPECT_EQ(IO::nameOf(26), b);
  EXPECT_EQ(IO::unitOf(a), 0);
}

// Reading, writing and rewinding report an unconnected unit by a status, unlike close, which
// accepts one silently.
TEST(Units, UnconnectedUnitIsAnError) {
  std::string line;
  EXPECT_EQ(IO::readRecord(40, line), IO::StatusBadUnit);
  EXPECT_EQ(IO::writeRecord(40, "x"), IO::StatusBadUnit);
  EXPECT_EQ(IO::write(40, "(A)", "x"), IO::StatusBadUnit);
  EXPECT_EQ(IO::rewind(40), IO::StatusBadUnit);
}

TEST(Units, ConsoleIsUnitSix) {
  EXPECT_TRUE(IO::isOpen(IO::ConsoleUnit));
  testing::internal::CaptureStdout();
  EXPECT_EQ(IO::write(6, "(/, 1X, A, I0)", "Error code ", 12), 0);
  // Flushed before the capture is taken, so that no text still in a buffer is missed.
  IO::flushAll();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n Error code 12\n");
}

// Unit 6 must survive closeAll, since messages may still have to be printed afterwards. The record
// on unit 31 is written out by the close.
TEST(Units, CloseAllClosesEveryFileButTheConsole) {
  ScratchDir dir;
  ASSERT_EQ(IO::open(30, (dir / "p").string(), "UNKNOWN"), 0);
  ASSERT_EQ(IO::open(31, (dir / "q").string(), "UNKNOWN"), 0);
  ASSERT_EQ(IO::writeRecord(31, "q1"), 0);
  IO::closeAll();
  EXPECT_FALSE(IO::isOpen(30));
  EXPECT_FALSE(IO::isOpen(31));
  EXPECT_TRUE(IO::isOpen(6));
  EXPECT_EQ(readFile(dir / "q"), "q1\n");
}

TEST(Units, ListReadFromAUnitGoesOnToLaterRecords) {
  ScratchDir dir;
  dir.write("in.dat", "3 1.5\n\n  'Na+', T rest of record\n7\n");
  ASSERT_EQ(IO::open(32, (dir / "in.dat").string(), "OLD"), 0);
  int64 n = 0;
  real16 x = 0;
  std::string name;
  bool flag = false;
  // Four values are wanted, so the read goes on past the end of the first record and over the
  // blank one. It stops after T and leaves the words behind it unread.
  ASSERT_EQ(IO::readListUnit(32, n, x, name, flag), 0);
  EXPECT_EQ(n, 3);
  EXPECT_BIT_EQ(x, 1.5Q);
  EXPECT_EQ(name, "Na+");
  EXPECT_TRUE(flag);
  // The rest of a record that ended the read is passed over.
  int64 m = 0, k = -4;
  // The read begins at the record with the 7. That satisfies m, but nothing is left for k, which
  // keeps its old value although the status reports the end.
  EXPECT_EQ(IO::readListUnit(32, m, k), IO::StatusEnd);
  EXPECT_EQ(m, 7);
  EXPECT_EQ(k, -4);
}

TEST(Units, QuotedTextOfAListReadGoesOnInTheNextRecord) {
  ScratchDir dir;
  dir.write("q.dat", "'first part\nsecond' 5\n");
  ASSERT_EQ(IO::open(33, (dir / "q.dat").string(), "OLD"), 0);
  std::string text;
  int64 n = 0;
  ASSERT_EQ(IO::readListUnit(33, text, n), 0);
  // The two pieces are joined with nothing between them: the record end inside the quotes adds
  // neither a blank nor a newline.
  EXPECT_EQ(text, "first partsecond");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(IO::readListUnit(33, n), IO::StatusEnd);
}

TEST(Units, AFileThatCannotBeWrittenFailsAtItsFirstRecord) {
  if (!IO::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // /dev/full can be opened but refuses every write for lack of space. Because the first record is
  // handed over at once, the caller learns of it here and not only at the close.
  ASSERT_EQ(IO::open(34, "/dev/full", "UNKNOWN"), 0);
  EXPECT_EQ(IO::writeRecord(34, " "), IO::StatusWrite);
  IO::close(34);
  EXPECT_FALSE(IO::isOpen(34));
}

TEST(Units, WriteTestRecordIsReplacedAfterRewind) {
  ScratchDir dir;
  dir.write("r.rs2", "old line 1\nold line 2\n");
  const std::string name = (dir / "r.rs2").string();
  ASSERT_EQ(IO::open(35, name, "UNKNOWN"), 0);
  // Writing a blank record tests whether the file can be written, and it already removes both old
  // lines. After the rewind the first real record takes its place, so no trace of the test is
  // left.
  ASSERT_EQ(IO::writeRecord(35, " "), 0);
  ASSERT_EQ(IO::rewind(35), 0);
  EXPECT_EQ(readFile(name), " \n");
  ASSERT_EQ(IO::write(35, "(1X, A)", "first"), 0);
  ASSERT_EQ(IO::close(35), 0);
  EXPECT_EQ(readFile(name), " first\n");
}

// Every record is read with a limit of 4. Blanks, tabs, form feeds and vertical tabs beyond it may
// be cut without complaint, but any other character there makes the record too long.
TEST(Units, WhatLiesBeyondTheLengthIsLostOnlyWhenItIsNotWhiteSpace) {
  struct Case {
    std::string record;
    int64 status;
    size_t length;
  };
  // The length counts the cut part but not a final carriage return: "abcd" with five white-space
  // characters gives 9, and "abcd", a tab, "x" and a CR give 6.
  const Case cases[] = {
      {"abcd", 0, 4},
      {"abcd \t\f\v ", 0, 9},
      {"abcd  \r", 0, 6},  // the CR of a CRLF record is no part of it
      {"abcde", IO::StatusLongRecord, 5},
      {"abcd   x", IO::StatusLongRecord, 8},
      {"abcd\tx\r", IO::StatusLongRecord, 6},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("r.txt", c.record + "\nnext\n");
    ASSERT_EQ(IO::open(36, (dir / "r.txt").string(), "OLD", "ASIS", nullptr, "READ"), 0);
    std::string line;
    size_t length = 99;
    EXPECT_EQ(IO::readRecord(36, line, 4, &length), c.status) << c.record;
    EXPECT_EQ(line, "abcd") << c.record;
    EXPECT_EQ(length, c.length) << c.record;
    // Whether or not the record was cut, the next read must start at the following one.
    ASSERT_EQ(IO::readRecord(36, line, 4), 0);
    EXPECT_EQ(line, "next");
    IO::close(36);
  }
}

TEST(Units, AFileOpenedForReadingOnlyLetsAPipeEndAndCannotBeWritten) {
  ScratchDir dir;
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = feedPipeOnce(fifo, "one\ntwo\n");
  // In a child with an alarm: a reader that also holds the pipe for writing waits for ever.
  const pid_t reader = fork();
  if (reader == 0) {
    // If the reads never finish, SIGALRM ends the child after 10 seconds, and the parent reports
    // that signal instead of hanging.
    alarm(10);
    std::string line;
    if (IO::open(37, fifo, "OLD", "ASIS", nullptr, "READ") != 0) _exit(3);
    if (IO::readRecord(37, line) != 0 || line != "one") _exit(4);
    if (IO::readRecord(37, line) != 0 || line != "two") _exit(5);
    // A pipe reports its end only when no process holds it open for writing, and this includes the
    // reader itself. An open for both directions would never get here.
    if (IO::readRecord(37, line) != IO::StatusEnd) _exit(6);
    _exit(0);
  }
  int status = 0;
  waitpid(reader, &status, 0);
  waitpid(writer, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the reader ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);

  dir.write("in.txt", "text\n");
  ASSERT_EQ(IO::open(38, (dir / "in.txt").string(), "OLD", "ASIS", nullptr, "READ"), 0);
  // The refusal comes from the write, not from the open, and the file keeps its content.
  EXPECT_EQ(IO::writeRecord(38, "x"), IO::StatusWrite);
  IO::close(38);
  EXPECT_EQ(readFile(dir / "in.txt"), "text\n");
  EXPECT_EQ(IO::open(38, (dir / "new.txt").string(), "UNKNOWN", "ASIS", nullptr, "READ"), IO::StatusBadOption);
}

TEST(Units, TheFirstRefusedWriteIsKeptWithItsReasonAfterTheClose) {
  if (!IO::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ScratchDir dir;
  // Unit 39 stays healthy next to the failing unit 40, to show that one failure neither stops the
  // writing of other units nor is hidden by their success.
  ASSERT_EQ(IO::open(39, (dir / "fine.txt").string(), "UNKNOWN"), 0);
  ASSERT_EQ(IO::writeRecord(39, "first"), 0);
  ASSERT_EQ(IO::open(40, "/dev/full", "UNKNOWN"), 0);
  EXPECT_EQ(IO::writeRecord(40, "lost"), IO::StatusWrite);
  // After the first refusal the unit goes on reporting failure, while the stored failure stays
  // that of the first.
  EXPECT_EQ(IO::writeRecord(40, "dropped as well"), IO::StatusWrite);
  ASSERT_EQ(IO::writeRecord(39, "second"), 0);
  // The failed unit decides the result, yet the others are flushed all the same: both records of
  // fine.txt are in the file on the next line.
  EXPECT_EQ(IO::flushAll(), IO::StatusWrite);  // the failed unit still counts
  EXPECT_EQ(readFile(dir / "fine.txt"), "first\nsecond\n");
  EXPECT_EQ(IO::close(40), IO::StatusWrite);
  // Unit, name and error number can still be read after unit 40 is closed, so the reason for a
  // loss can be reported at the end of a run.
  EXPECT_EQ(IO::UnitTable.failure.unit, 40);
  EXPECT_EQ(IO::UnitTable.failure.name, "/dev/full");
  EXPECT_EQ(IO::UnitTable.failure.error, ENOSPC);
  EXPECT_EQ(IO::closeAll(), 0);  // what is still open closes without loss
}

TEST(Units, AFileIsItsInodeOnItsDevice) {
  struct Case {
    const char* what;
    IO::FileId a, b;
    bool same;
  };
  // Device and inode must both agree. An identity that was not obtained equals nothing, not even
  // another such identity, or two unknown files would pass for one.
  const Case cases[] = {
      {"one inode on one device", {true, 7, 42}, {true, 7, 42}, true},
      {"one inode on two devices", {true, 7, 42}, {true, 8, 42}, false},
      {"two inodes on one device", {true, 7, 42}, {true, 7, 43}, false},
      {"a file not looked at", {false, 7, 42}, {true, 7, 42}, false},
      {"two files not looked at", {}, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IO::sameFile(c.a, c.b), c.same) << c.what;
    // The comparison must give the same answer in either order.
    EXPECT_EQ(IO::sameFile(c.b, c.a), c.same) << c.what;
  }

  // Through the table: a connection whose record has the inode of a file on another device is
  // another file, which may be connected to a unit of its own.
  ScratchDir dir;
  const std::string a = (dir / "a.txt").string();
  ASSERT_EQ(IO::open(41, a, "UNKNOWN"), 0);
  const IO::FileId id = IO::fileId(a);
  ASSERT_TRUE(id.known);
  EXPECT_EQ(IO::unitOf(a), 41);
  // Altering the stored device number makes the connection look like a file with the same inode
  // number on another device. The path then matches no unit, and unit 42 may open it.
  IO::UnitTable.units.at(41).id.dev = id.dev + 1;
  EXPECT_EQ(IO::unitOf(a), 0);
  EXPECT_EQ(IO::open(42, a, "UNKNOWN"), 0);
  IO::close(42);
  IO::close(41);
}

TEST(Units, ANameThatCannotBeLookedAtIsAnErrorNumberAndNoException) {
  ScratchDir dir;
  // 255 characters is the longest file name the usual Linux file systems allow. One more gives
  // ENAMETOOLONG, and 5000 exceed the limit on a whole path as well.
  const std::string longest(255, 'n');
  dir.write(longest, "kept\n");
  // The link points to itself, so following it fails with ELOOP instead of finding a file.
  fs::create_symlink("loop", dir / "loop");
  struct Case {
    std::string name;
    int64 ios;  // of an open of each status
  };
  const Case cases[] = {
      {(dir / longest).string(), 0},
      {(dir / std::string(256, 'n')).string(), ENAMETOOLONG},
      {(dir / std::string(300, 'n')).string(), ENAMETOOLONG},
      {(dir / std::string(5000, 'n')).string(), ENAMETOOLONG},
      {(dir / "loop").string(), ELOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.name.size()) + " characters: " + c.name.substr(0, 60));
    for (const char* status : {"OLD", "UNKNOWN"}) {
      std::string msg;
      // A value that no case expects, so an open that throws before returning cannot pass for a
      // success.
      int64 ios = -99;
      const char* action = std::string(status) == "OLD" ? "READ" : "READWRITE";
      EXPECT_NO_THROW(ios = IO::open(43, c.name, status, "ASIS", &msg, action));
      EXPECT_EQ(ios, c.ios) << status << ": " << msg;
      if (c.ios != 0) {
        // The message must carry the system's own text for the error, not just the number.
        EXPECT_NE(msg.find(std::strerror(static_cast<int>(c.ios))), std::string::npos) << msg;
      }
      EXPECT_EQ(IO::isOpen(43), c.ios == 0);
      IO::close(43);
    }
    // Its open is to be tried, and say why it fails.
    EXPECT_TRUE(IO::exists(c.name));
    std::string text;
    // Holding a name fails with the same error number as opening it.
    EXPECT_EQ(IO::hold(c.name, text), c.ios);
  }
  IO::UnitTable.held.clear();  // the text held of the longest name, for no reader
  EXPECT_EQ(readFile(dir / longest), "kept\n");
  EXPECT_FALSE(IO::exists((dir / "absent").string()));
  // A link whose target is missing counts as no file, unlike the looping link above, which exists
  // reports as present so that its open can give the reason.
  fs::create_symlink("absent", dir / "dangling");
  EXPECT_FALSE(IO::exists((dir / "dangling").string()));
}

TEST(Units, ADirectoryIsNoFileToOpenWhateverTheStatus) {
  // Read-only, a directory opens and fails only at its first read: the open says what it is.
  ScratchDir dir;
  fs::create_directory(dir / "folder");
  dir.write("folder/inside", "kept\n");
  fs::create_directory_symlink("folder", dir / "link");
  struct Case {
    const char* status;
    const char* action;
    const char* position = "ASIS";
  };
  // REPLACE and UNKNOWN are included because they may create or empty a file. On a directory they
  // must be refused before anything is changed.
  const Case cases[] = {{"OLD", "READ"}, {"OLD", "READWRITE"}, {"UNKNOWN", "READWRITE"},
                        {"REPLACE", "READWRITE"}, {"UNKNOWN", "READWRITE", "APPEND"}};
  // The link leads to the same directory and must be refused in the same way as the directory
  // itself.
  for (const char* name : {"folder", "link"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ", " + c.status + ", " + c.action + ", " + c.position);
      std::string msg;
      EXPECT_EQ(IO::open(46, (dir / name).string(), c.status, c.position, &msg, c.action), EISDIR) << msg;
      EXPECT_NE(msg.find(std::strerror(EISDIR)), std::string::npos) << msg;
      EXPECT_FALSE(IO::isOpen(46));
    }
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(readFile(dir / "folder/inside"), "kept\n");
}

TEST(Units, AHeldFileIsReadOnceAndItsNextOpenForReadingReadsTheText) {
  ScratchDir dir;
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Fed once: a second reading of the pipe would wait for a writer that never comes.
  const pid_t writer = feedPipeOnce(fifo, "one\ntwo");
  const pid_t reader = fork();
  if (reader == 0) {
    alarm(10);
    std::string text, again, line;
    // The first hold reads the pipe to its end. The second hold, the open and the rewind must all
    // work from the kept text, because the pipe has nothing more to give.
    if (IO::hold(fifo, text) != 0 || text != "one\ntwo") _exit(3);
    if (IO::hold(fifo, again) != 0 || again != text) _exit(4);
    if (IO::open(44, fifo, "OLD", "ASIS", nullptr, "READ") != 0) _exit(5);
    // The unit is still found by the file's name, although its records come from memory.
    if (IO::unitOf(fifo) != 44) _exit(6);
    if (IO::readRecord(44, line) != 0 || line != "one") _exit(7);
    if (IO::readRecord(44, line) != 0 || line != "two") _exit(8);
    if (IO::readRecord(44, line) != IO::StatusEnd) _exit(9);
    // Rewinding goes back to the start of the kept text, which still serves this connection.
    if (IO::rewind(44) != 0 || IO::readRecord(44, line) != 0 || line != "one") _exit(10);
    IO::close(44);
    _exit(0);
  }
  int status = 0;
  waitpid(reader, &status, 0);
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the reader ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);

  // A file opened for writing is the file itself, and the text is kept for the next reader.
  dir.write("a.txt", "held\n");
  const std::string a = (dir / "a.txt").string();
  std::string text, line;
  ASSERT_EQ(IO::hold(a, text), 0);
  // The file now differs from the held text, so each later read shows which of the two it came
  // from.
  dir.write("a.txt", "changed\n");
  ASSERT_EQ(IO::open(45, a, "UNKNOWN"), 0);
  ASSERT_EQ(IO::readRecord(45, line), 0);
  EXPECT_EQ(line, "changed");
  IO::close(45);
  // The first open for reading takes the held text, even though the file has changed and was
  // opened for writing in between.
  ASSERT_EQ(IO::open(45, a, "OLD", "ASIS", nullptr, "READ"), 0);
  ASSERT_EQ(IO::readRecord(45, line), 0);
  EXPECT_EQ(line, "held");
  IO::close(45);
  // Served once: a later reader reads the file.
  ASSERT_EQ(IO::open(45, a, "OLD", "ASIS", nullptr, "READ"), 0);
  ASSERT_EQ(IO::readRecord(45, line), 0);
  EXPECT_EQ(line, "changed");
  IO::close(45);
  EXPECT_EQ(IO::hold((dir / "absent").string(), text), ENOENT);
  // A failed hold clears the caller's string, which still contained "held" from before.
  EXPECT_EQ(text, "");
  EXPECT_EQ(IO::hold(dir.path().string(), text), EISDIR);  // nothing to read
}

TEST(Units, AFileHeldForSeveralOpensServesEachOfThemAndIsThenReadAgain) {
  ScratchDir dir;
  dir.write("a.txt", "held\n");
  const std::string a = (dir / "a.txt").string();
  std::string text, line;
  ASSERT_EQ(IO::hold(a, text), 0);
  // Counts are not added up. The holds ask for 1, 3 and 2 opens and the largest stands, so three
  // opens are served, not six.
  ASSERT_EQ(IO::hold(a, text, 3), 0);  // held already: the larger count
  EXPECT_EQ(IO::hold(a, text, 2), 0);
  EXPECT_EQ(text, "held\n");
  dir.write("a.txt", "changed\n");
  // Three opens read the held text, and the fourth and fifth read the file as it is now.
  for (const char* expected : {"held", "held", "held", "changed", "changed"}) {
    SCOPED_TRACE(expected);
    ASSERT_EQ(IO::open(47, a, "OLD", "ASIS", nullptr, "READ"), 0);
    ASSERT_EQ(IO::readRecord(47, line), 0);
    EXPECT_EQ(line, expected);
    IO::close(47);
  }
  // The text is dropped once its last promised open is served, so nothing stays in memory.
  EXPECT_TRUE(IO::UnitTable.held.empty());
}

TEST(Units, AnEndlessRecordOrFileIsGivenUpAtItsLimit) {
  // /dev/zero: a record without end, and a file without end.
  std::string text, line;
  // Giving up leaves neither a partial text for the caller nor an entry in the table of held
  // files.
  EXPECT_EQ(IO::hold("/dev/zero", text), IO::StatusLongFile);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(IO::UnitTable.held.empty());
  ASSERT_EQ(IO::open(48, "/dev/zero", "OLD", "ASIS", nullptr, "READ"), 0);
  size_t length = 0;
  // Even without a limit from the caller, a record stops growing at RecordLimit. Otherwise this
  // read would use up the memory.
  EXPECT_EQ(IO::readRecord(48, line, std::string::npos, &length), IO::StatusEndlessRecord);
  EXPECT_EQ(line.size(), IO::RecordLimit);
  EXPECT_EQ(length, IO::RecordLimit);
  real16 x = 1;
  IO::Target t[] = {IO::target(x)};
  IO::ListTail tail;
  // Set to 5 beforehand, so the 0 found afterwards shows that the read resets the count even when
  // it fails.
  tail.nRecords = 5;
  EXPECT_EQ(IO::readListUnitTargets(48, t, &tail), IO::StatusEndlessRecord);
  EXPECT_EQ(tail.nRecords, 0);
  IO::close(48);
  // A record that ends just at the limit is read whole.
  ScratchDir dir;
  // The boundary case: exactly RecordLimit characters followed by a newline are a complete record,
  // and the next one is read normally.
  dir.write("long.txt", std::string(IO::RecordLimit, 'x') + "\nnext\n");
  ASSERT_EQ(IO::open(48, (dir / "long.txt").string(), "OLD"), 0);
  EXPECT_EQ(IO::readRecord(48, line), 0);
  EXPECT_EQ(line.size(), IO::RecordLimit);
  EXPECT_EQ(IO::readRecord(48, line), 0);
  EXPECT_EQ(line, "next");
  IO::close(48);
}

TEST(Units, AnEndlessRecordIsPassedOverToItsLimitReleaseOnly) {
  std::string line;
  size_t length = 0;
  ASSERT_EQ(IO::open(49, "/dev/zero", "OLD", "ASIS", nullptr, "READ"), 0);
  // The caller keeps 10 characters and the rest is only counted. That skipping has its own bound,
  // PassLimit, which is also the length reported.
  EXPECT_EQ(IO::readRecord(49, line, 10, &length), IO::StatusEndlessRecord);
  EXPECT_EQ(line, std::string(10, '\0'));
  EXPECT_EQ(length, IO::PassLimit);
  IO::close(49);
}

TEST(Units, AListReadTellsTheFirstValueWrittenAsNotZeroAndReadAsZero) {
  struct Case {
    const char* text;
    int64 iUnderflow;
  };
  // iUnderflow is the position, counted from 1, of the first value written as non-zero but read as
  // zero, or 0 if there is none. Written zeros do not count, whatever their exponent. Repeats and
  // null values take up positions: in "2*0 3*-1.0D-5000" the first two are true zeros and the
  // third is the first one lost.
  const Case cases[] = {
      {"1 1e-5000\n0.0e-9999 -1e-6000 9\n", 2},
      {"0 0.0e-5000, -0.000E-7000 1e-4960 5\n", 0},  // 1e-4960: a subnormal number, not 0
      {"2*0 3*-1.0D-5000\n", 3},
      {"1 2,, 1.5-9000 /\n", 4},  // after a null value; the Fortran form without its letter
      {"1 2 3 4 /\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDir dir;
    dir.write("in.dat", c.text);
    ASSERT_EQ(IO::open(50, (dir / "in.dat").string(), "OLD"), 0);
    real16 v[5] = {};
    IO::Target t[5];
    // Each target refers to its element of v, so the values read are stored there.
    for (int k = 0; k < 5; ++k) t[k] = IO::target(v[k]);
    IO::ListTail tail;
    EXPECT_EQ(IO::readListUnitTargets(50, t, &tail), 0);
    EXPECT_EQ(tail.iUnderflow, c.iUnderflow);
    IO::close(50);
  }
  // A double holds less.
  ScratchDir dir;
  dir.write("d.dat", "1e-300 1e-400\n");
  ASSERT_EQ(IO::open(50, (dir / "d.dat").string(), "OLD"), 0);
  // The type of the target decides: 1e-300 fits a double, but 1e-400 lies below its smallest
  // subnormal number, about 4.9e-324, so position 2 is reported. A real16 would hold both.
  double a = 0, b = 0;
  IO::Target t[] = {IO::target(a), IO::target(b)};
  IO::ListTail tail;
  EXPECT_EQ(IO::readListUnitTargets(50, t, &tail), 0);
  EXPECT_EQ(tail.iUnderflow, 2);
  IO::close(50);
}
