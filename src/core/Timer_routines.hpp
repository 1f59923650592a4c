// Timer_routines.hpp
// Fifty numbered wall-clock stopwatches: a clock is started, may be paused and resumed, and is
// stopped; it accumulates the seconds during which it ran. Misuse is reported and ends the run
// without the closing paragraph.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace Timer_routines {

constexpr int64 maxClocks = 50;

//! Length of a clock's label.
constexpr int64 LabelLength = 40;

//! One stopwatch. Status: 0 off, 1 running, 2 paused, 3 stopped.
struct TimerClock {
  int64 CountMax = -1;      //!< tick counter's largest value, taken at START
  int64 CountRate = -1;     //!< ticks per second, taken at START
  int64 CountStart = -1;    //!< tick count at the last START or RESUME
  int64 CountStop = -1;     //!< tick count at the last PAUSE or STOP
  int64 nStarts = 0;        //!< 1 at START, plus 1 at each RESUME
  int64 iStatus = 0;        //!< 0 off, 1 running, 2 paused, 3 stopped
  real16 TotalTime = -1.0Q; //!< seconds of running time, accumulated at each PAUSE and STOP
  std::string Label;        //!< at most LabelLength characters, no trailing blanks
};

//! The clocks 1..maxClocks; written by setTimer only.
inline FixedArray<TimerClock, maxClocks> Clocks;

//! Performs Action ("START", "RESUME", "START/RESUME", "PAUSE", "STOP"; trailing blanks aside,
//! exact case) on clock iClock. A non-blank Label becomes the clock's label (cut at 40).
void setTimer(int64 iClock, std::string_view Action, std::string_view Label = {});

//! Reads clock iClock without changing it. A running clock reports the time up to its last PAUSE
//! or STOP.
//!   iStatus   out  optional; the clock's status
//!   Label     out  optional; the first LabelLen (at most 40) characters of the label, held
//!                  without trailing blanks
//!   Elapsed   out  optional; TotalTime [s]
void enquireTimer(int64 iClock, int64* iStatus = nullptr, std::string* Label = nullptr, real16* Elapsed = nullptr,
                  int64 LabelLen = LabelLength);

//! Writes the report of clock iClock to BRN.rs1.
void printTimer(int64 iClock);

//! Seconds between two tick counts, allowing for one wrap of the counter past CountMax.
real16 ElapsedSeconds(int64 CountStart, int64 CountEnd, int64 CountRate, int64 CountMax);

} // namespace Timer_routines
