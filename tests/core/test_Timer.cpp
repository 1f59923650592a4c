/*
 * Drives the numbered clocks through setTimer and checks what Clocks, enquireTimer and printTimer
 * then say about them. A clock moves between off, running, paused and stopped. Each start or
 * resume opens a run, and each pause or stop adds that run to TotalTime. Elapsed times differ from
 * one execution to the next, so exact comparisons are made against values rebuilt from the clock's
 * own counts, and sleeps give lower bounds only. Actions that end the program go through
 * runCaptured, which hands back the exit code and the console text.
 */
#include "core/Timer_routines.hpp"

#include <chrono>
#include <thread>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "support/RunCaptured.hpp"
#include "support/TestSupport.hpp"

using namespace Timer_routines;
using TestSupport::records;
using TestSupport::runCaptured;

namespace {
// sleep_for waits at least the time asked for and may wait longer, so a test may rely on a lower
// bound but not on an upper one.
void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
// Length of the clock's latest run alone, from its stored counts. It goes through the same
// function as the timer's total, which lets the tests compare bit for bit without a tolerance.
real16 seconds(const TimerClock& c) { return ElapsedSeconds(c.CountStart, c.CountStop, c.CountRate, c.CountMax); }
} // namespace

TEST(Timer, ElapsedSecondsAllowsForOneWrapOfTheCounter) {
  // A stop count below the start count means the counter wrapped once: (1000 - 100) + 40 = 940
  // ticks.
  EXPECT_BIT_EQ(ElapsedSeconds(100, 40, 1000000, 1000), 940.0Q / 1000000.0Q);  // 0.00094 s
  EXPECT_BIT_EQ(ElapsedSeconds(40, 100, 1000000, 1000), 60.0Q / 1000000.0Q);
  // The largest int64 value. From big - 5 to 10 is 5 + 10 = 15 ticks, but adding the maximum to
  // the stop count before subtracting the start count would overflow.
  const int64 big = 9223372036854775807;
  EXPECT_BIT_EQ(ElapsedSeconds(big - 5, 10, 1000000, big), 15.0Q / 1000000.0Q);  // no overflow on the way
}

TEST(Timer, PausedTimeIsNotCounted) {
  setTimer(4, "START", "solve");
  sleepMs(10);
  setTimer(4, "PAUSE");
  // Read while paused, so it holds the first run only. The final total is checked against it
  // below.
  const real16 first = Clocks(4).TotalTime;
  EXPECT_BIT_EQ(first, seconds(Clocks(4)));
  sleepMs(40);
  setTimer(4, "RESUME");
  // CountStart already belongs to the second run while CountStop still belongs to the first, so
  // their difference is the pause: 40 ms at 1000000 counts per second is 40000. This must be read
  // before STOP overwrites CountStop.
  EXPECT_GE(Clocks(4).CountStart - Clocks(4).CountStop, 40000);  // the pause lies between the runs
  sleepMs(10);
  // Trailing blanks in the action are accepted, whereas a leading blank is refused, as a case
  // further down shows.
  setTimer(4, "STOP   ");
  int64 status = -1;
  real16 elapsed = -1;
  enquireTimer(4, &status, nullptr, &elapsed);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(Clocks(4).nStarts, 2);
  // The total is exactly the two runs. Had the pause been counted, it would be at least 0.04 s
  // larger.
  EXPECT_BIT_EQ(elapsed, first + seconds(Clocks(4)));
  EXPECT_GE(elapsed, 0.02Q);
}

TEST(Timer, StartResetsAndStartOrResumeResumesAPausedClock) {
  setTimer(1, "START");
  setTimer(1, "PAUSE");
  // From the paused state this resumes: the number of starts goes up to 2 and the time gathered so
  // far is kept.
  setTimer(1, "START/RESUME");
  EXPECT_EQ(Clocks(1).nStarts, 2);
  EXPECT_EQ(Clocks(1).iStatus, 1);
  const real16 kept = Clocks(1).TotalTime;
  EXPECT_GE(kept, 0.0Q);
  setTimer(1, "STOP");
  EXPECT_GE(Clocks(1).TotalTime, kept);
  // A plain START from stopped discards the history, so the number of starts returns to 1 and the
  // total to zero.
  setTimer(1, "START");
  EXPECT_EQ(Clocks(1).nStarts, 1);
  EXPECT_BIT_EQ(Clocks(1).TotalTime, 0.0Q);
  setTimer(1, "STOP");
  setTimer(1, "START/RESUME");  // from stopped it starts afresh
  EXPECT_EQ(Clocks(1).nStarts, 1);
  EXPECT_BIT_EQ(Clocks(1).TotalTime, 0.0Q);
}

TEST(Timer, EnquireGivesLabelStatusAndTimeUpToTheLastStop) {
  // The three variables begin with values that differ from the expected ones, which proves that
  // enquireTimer sets them even for a clock that was never started. Such a clock reports an
  // elapsed time of -1.
  std::string label = "x";
  int64 status = -1;
  real16 elapsed = 0;
  enquireTimer(7, &status, &label, &elapsed);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(label, "");
  EXPECT_BIT_EQ(elapsed, -1.0Q);

  // Fifty characters, ten more than a clock keeps of its label.
  const std::string fifty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
  setTimer(7, "START", fifty);
  enquireTimer(7, &status, &label, &elapsed);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(label, fifty.substr(0, 40));
  EXPECT_BIT_EQ(elapsed, 0.0Q);  // the run in progress is not included
  // Null pointers skip the values not wanted, and the last argument limits the length of the label
  // returned, here to 10 characters.
  enquireTimer(7, nullptr, &label, nullptr, 10);
  EXPECT_EQ(label, "ABCDEFGHIJ");
  setTimer(7, "PAUSE", "   ");  // a blank label leaves the label alone
  EXPECT_EQ(Clocks(7).Label, fifty.substr(0, 40));
}

TEST(Timer, RefusedActionsEndTheRunWithoutTheParagraph) {
  const std::string how = " (0 = off, 1 = running, 2 = paused, 3 = stopped). It is only";
  // The steps run up to and including the refused call, and message is the complete console text
  // expected. Several cases begin by starting clock 2, so each expected message holds only if the
  // clock's state does not carry over from the case before.
  struct Case { const char* what; std::function<void()> steps; std::string message; };
  const Case cases[] = {
      {"START on paused", [] { setTimer(2, "START"); setTimer(2, "PAUSE"); setTimer(2, "START"); },
       records({"", " Error: clock number    2, has a status value of \"2\",", how,
                " possible to START a clock from a \"off or stopped\" state. Stop in", " routine setTimer."})},
      {"STOP on paused", [] { setTimer(2, "START"); setTimer(2, "PAUSE"); setTimer(2, "STOP"); },
       records({"", " Error: clock number    2, has a status value of \"2\",", how,
                " possible to STOP a clock from a \"running\" state. Stop in", " routine setTimer."})},
      {"PAUSE on paused", [] { setTimer(2, "START"); setTimer(2, "PAUSE"); setTimer(2, "PAUSE"); },
       records({"", " Error: clock number    2, has a status value of \"2\",", how,
                " possible to PAUSE a clock from a \"running\" state. Stop in", " routine setTimer."})},
      {"RESUME on stopped", [] { setTimer(50, "START"); setTimer(50, "STOP"); setTimer(50, "RESUME"); },
       records({"", " Error: clock number   50, has a status value of \"3\",", how,
                " possible to RESUME a clock from a \"paused\" state. Stop in", " routine setTimer."})},
      {"START/RESUME on running", [] { setTimer(2, "START"); setTimer(2, "START/RESUME"); },
       records({"", " Error: clock number    2, has a status value of \"1\",", how,
                " possible to START/RESUME a clock from a \"off, stopped, or paused\" state. Stop in",
                " routine setTimer."})},
      {"lower case", [] { setTimer(3, "start"); },
       records({"", " Error: the action \"start\", which has been requested for",
                " clock number   3, is not recognised. Stop in routine", " setTimer."})},
      {"leading blank", [] { setTimer(3, " START"); },
       records({"", " Error: the action \" START\", which has been requested for",
                " clock number   3, is not recognised. Stop in routine", " setTimer."})},
      {"clock 0", [] { setTimer(0, "START"); },
       records({"", " Error: the clock number (   0) must lie between 1 and  50",
                " (the value of maxClocks). Stop in routine setTimer."})},
      {"clock 51", [] { enquireTimer(51); },
       records({"", " Error: the clock number (  51) must lie between 1 and  50",
                " (the value of maxClocks). Stop in routine enquireTimer."})},
      {"clock -1", [] { printTimer(-1); },
       records({"", " Error: the clock number (  -1) must lie between 1 and  50",
                " (the value of maxClocks). Stop in routine printTimer."})},
  };
  for (const auto& c : cases) {
    const auto run = runCaptured(c.steps);
    EXPECT_EQ(run.exitCode, 1) << c.what;
    // The whole output is compared, so an extra or missing line fails as well as a changed one.
    EXPECT_EQ(run.console, c.message) << c.what;
  }
}

TEST(Timer, PrintTimerReportsToTheVerboseResults) {
  TestSupport::ScratchDir dir;
  ASSERT_EQ(IO::open(FatalStop_routines::iRs1Unit, (dir / "BRN.rs1").string(), "UNKNOWN"), 0);
  // An unused clock is still reported, with -1 as its count rate and total and 0.00 hours as its
  // period.
  printTimer(9);  // never started
  setTimer(1, "START", "optimiser");
  setTimer(1, "STOP");
  printTimer(1);
  IO::close(FatalStop_routines::iRs1Unit);
  std::string total;
  // The measured time is not known beforehand, so it is formatted here and joined into the
  // expected text.
  IO::writeText(total, 11, "(E11.4)", Clocks(1).TotalTime);
  // The period of 2.562E+09 hours is how long a 64-bit count lasts at 1000000 per second:
  // 9.223E+18 / 1000000 / 3600.
  EXPECT_EQ(TestSupport::readFile(dir / "BRN.rs1"),
            records({"", " Results for Timer [  9]", " Current state = \"Off\".", " Count rate =       -1 per second.",
                     " The timeable period is   0.00 hours", " Number of starts (inc. from paused):       0",
                     " Total elapsed time = -0.1000E+01 seconds.", "", " Results for Timer [  1] (optimiser)",
                     " Current state = \"Stopped\".", " Count rate =  1000000 per second.",
                     " The timeable period is   2.562E+09 hours", " Number of starts (inc. from paused):       1",
                     " Total elapsed time = " + total + " seconds."}));
}
