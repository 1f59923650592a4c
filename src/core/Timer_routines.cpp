// Timer_routines.cpp
#include "core/Timer_routines.hpp"

#include <chrono>
#include <cstdint>
#include <limits>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"

namespace Timer_routines {

using FatalStop_routines::iMsgUnit;
using Strings_routines::trimmed;

namespace {

// The tick counter: microseconds of a monotonic clock.
constexpr int64 TickRate = 1000000;
constexpr int64 TickMax = std::numeric_limits<int64>::max();

// A steady clock does not jump when the system time is set. Its epoch is arbitrary, so only
// differences between two counts have a meaning.
int64 ticks() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Called before a routine touches Clocks(iClock), so that a bad number is reported under that
// routine's name instead of being used as an index.
void checkClock(int64 iClock, const char* routine) {
  if (iClock >= 1 && iClock <= maxClocks) return;
  IO::write(iMsgUnit, "(/, 1X, A, I4, A, I3, /, 1X, 3A)", "Error: the clock number (", iClock,
            ") must lie between 1 and ", maxClocks, "(the value of maxClocks). Stop in routine ", routine, ".");
  FatalStop_routines::PlainStop(1);
}

} // namespace

real16 ElapsedSeconds(int64 CountStart, int64 CountEnd, int64 CountRate, int64 CountMax) {
  // Formed modulo 2**64 so that CountMax + CountEnd cannot overflow.
  const std::uint64_t start = static_cast<std::uint64_t>(CountStart);
  const std::uint64_t end = static_cast<std::uint64_t>(CountEnd);
  // An end below the start is taken as one wrap: with CountMax 999, start 990 and end 5 the result
  // is 14 ticks. Unsigned arithmetic makes an intermediate overflow well defined.
  const std::uint64_t diff = CountEnd >= CountStart ? end - start : static_cast<std::uint64_t>(CountMax) + end - start;
  // Both counts become binary128 before the division, which keeps the fraction: 1500000 ticks at
  // 1000000 per second give 1.5 s.
  return static_cast<real16>(static_cast<int64>(diff)) / static_cast<real16>(CountRate);
}

// The action and the clock's present state are both checked before any field is written. The state
// then selects one of three branches: a fresh start, a resume, or the end of a running stretch.
void setTimer(int64 iClock, std::string_view Action, std::string_view Label) {
  checkClock(iClock, "setTimer");
  const std::string_view action = trimmed(Action);
  const bool lStart = action == "START", lResume = action == "RESUME", lEither = action == "START/RESUME",
             lPause = action == "PAUSE", lStop = action == "STOP";
  if (!(lStart || lResume || lEither || lPause || lStop)) {
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I3, A, /, 1X, A)", "Error: the action \"", action,
              "\", which has been requested for", "clock number ", iClock, ", is not recognised. Stop in routine",
              "setTimer.");
    FatalStop_routines::PlainStop(1);
  }
  TimerClock& clock = Clocks(iClock);
  const int64 s = clock.iStatus;
  const char* allowed = nullptr;
  bool ok = false;
  if (lEither) { ok = s == 0 || s == 3 || s == 2; allowed = "\"off, stopped, or paused\""; }
  if (lStart) { ok = s == 0 || s == 3; allowed = "\"off or stopped\""; }
  if (lResume) { ok = s == 2; allowed = "\"paused\""; }
  if (lPause || lStop) { ok = s == 1; allowed = "\"running\""; }
  if (!ok) {
    IO::write(iMsgUnit, "(/, 1X, A, I4, A, I1, A, /, 1X, A, /, 1X, 5A, /, 1X, A)", "Error: clock number ", iClock,
              ", has a status value of \"", s, "\",", "(0 = off, 1 = running, 2 = paused, 3 = stopped). It is only",
              "possible to ", action, " a clock from a ", allowed, " state. Stop in", "routine setTimer.");
    FatalStop_routines::PlainStop(1);
  }

  // A fresh start discards the time and start count of earlier runs. START/RESUME comes here from
  // off or stopped, and goes to the resume branch from paused.
  if (lStart || (lEither && s != 2)) {
    clock.TotalTime = 0;
    clock.iStatus = 1;
    clock.nStarts = 1;
    clock.CountStart = ticks();
    clock.CountRate = TickRate;
    clock.CountMax = TickMax;
  } else if (lResume || lEither) {
    // TotalTime is kept and the new stretch is counted from now, which leaves the pause out of the
    // total.
    clock.CountStart = ticks();
    clock.iStatus = 1;
    clock.nStarts += 1;
  } else {
    // Adds the stretch since the last START or RESUME: 2 s of running, a 5 s pause and 3 s more
    // give 5 s at STOP.
    const int64 now = ticks();
    clock.iStatus = lPause ? 2 : 3;
    clock.CountStop = now;
    clock.TotalTime += ElapsedSeconds(clock.CountStart, clock.CountStop, clock.CountRate, clock.CountMax);
  }
  // A blank label leaves the previous one in place, even across a new START.
  if (!trimmed(Label).empty()) clock.Label = Strings_routines::fitField(trimmed(Label), LabelLength);
}

void enquireTimer(int64 iClock, int64* iStatus, std::string* Label, real16* Elapsed, int64 LabelLen) {
  checkClock(iClock, "enquireTimer");
  const TimerClock& clock = Clocks(iClock);
  if (iStatus) *iStatus = clock.iStatus;
  if (Label) *Label = Strings_routines::fitField(clock.Label, std::min(LabelLen, LabelLength));
  // A clock that was never started still holds its initial -1 here.
  if (Elapsed) *Elapsed = clock.TotalTime;
}

void printTimer(int64 iClock) {
  checkClock(iClock, "printTimer");
  const TimerClock& clock = Clocks(iClock);
  const int64 u = FatalStop_routines::iRs1Unit;
  // Indexed by iStatus, so the order of the words must follow the codes 0 to 3.
  static constexpr const char* stateWord[] = {"Off", "Running", "Paused", "Stopped"};
  const char* state = clock.iStatus >= 0 && clock.iStatus <= 3 ? stateWord[clock.iStatus] : "";

  if (clock.Label.empty())
    IO::write(u, "(/, 1X, A, I3, A)", "Results for Timer [", iClock, "]");
  else
    IO::write(u, "(/, 1X, A, I3, 4A)", "Results for Timer [", iClock, "]", " (", clock.Label, ")");
  IO::write(u, "(1X, 3A)", "Current state = \"", state, "\".");
  IO::write(u, "(1X, A, I8, A)", "Count rate = ", clock.CountRate, " per second.");
  // F6.2 has room for three digits before the point, hence the switch to ES11.3 from 1000 hours
  // on. The CountMax and CountRate that setTimer stores give about 2.56E+09 hours and take the
  // second form.
  const real16 hours = static_cast<real16>(clock.CountMax) / (static_cast<real16>(clock.CountRate) * 3600);
  if (hours < 1000)
    IO::write(u, "(1X, A, F6.2, A)", "The timeable period is ", hours, " hours");
  else
    IO::write(u, "(1X, A, ES11.3, A)", "The timeable period is ", hours, " hours");
  IO::write(u, "(1X, A, I7)", "Number of starts (inc. from paused): ", clock.nStarts);
  IO::write(u, "(1X, A, E11.4, A)", "Total elapsed time = ", clock.TotalTime, " seconds.");
}

} // namespace Timer_routines
