// FatalStop_routines.hpp
// The message unit, the fixed unit numbers of the files the program opens, and the fatal stop
// that ends a run after an error has been reported.
#pragma once
#include <string_view>

#include "core/Real.hpp"

namespace FatalStop_routines {

//! Unit of every error message. The console (6) from load, so that a message written before the
//! main program sets it (to the console) reaches the console, never a file on unit 3.
inline int64 iMsgUnit = 6;

constexpr int64 iDatUnit = 2;      //!< BRN.dat, problem input
constexpr int64 iRs1Unit = 3;      //!< BRN.rs1, verbose results
constexpr int64 iRs2Unit = 4;      //!< BRN.rs2, one line per problem
constexpr int64 iRs3Unit = 7;      //!< BRN.rs3, sensitivity listing
constexpr int64 iRs4Unit = 8;      //!< BRN.rs4, seawater quantities, molality basis
constexpr int64 iRs5Unit = 9;      //!< BRN.rs5, seawater quantities, per kg of solution
constexpr int64 iChkUnit = 10;     //!< BRN.chk, check listing
constexpr int64 iRs2CsvUnit = 12;  //!< comma-separated copy of BRN.rs2
constexpr int64 iRs4CsvUnit = 13;  //!< comma-separated copy of BRN.rs4
constexpr int64 iRs5CsvUnit = 14;  //!< comma-separated copy of BRN.rs5
constexpr int64 iConUnit = 15;     //!< BRN.con, diagnostic flags
constexpr int64 iDiaUnit = 16;     //!< BRN.dia, diagnostics
constexpr int64 iSenUnit = 1;      //!< BRN.sen (shared unit: each input file is closed before the next)
constexpr int64 iMstUnit = 1;      //!< Pitzer.mst
constexpr int64 iParUnit = 1;      //!< Pitzer.par
constexpr int64 iRcnUnit = 1;      //!< Pitzer.rcn
constexpr int64 iUncertMstUnit = 31;    //!< Uncert.mst, uncertainty control file (while it is read)
constexpr int64 iUncertMatrixUnit = 32; //!< UncertMatrix.dat, sensitivity-table file of the uncertainty listings
constexpr int64 iUncertErrUnit = 33;    //!< Uncert.err, uncertainty messages in the "tessl_exe" run mode
constexpr int64 iUncertList1Unit = 34;  //!< uncertainty listing: group contributions
constexpr int64 iUncertList2Unit = 35;  //!< uncertainty listing: group contributions, largest first
constexpr int64 iUncertList3Unit = 36;  //!< uncertainty listing: variances and standard deviations
constexpr int64 iCovMatrixUnit = 37;    //!< covariance-matrix files named in Uncert.mst (one at a time)
constexpr int64 iTraceUnit = 112;       //!< BRN_trace.res, trace-metal fractions

//! Last line of the closing paragraph: whom to contact (written after one blank).
constexpr std::string_view SupportContact = "the Brinova developers.";

//! Thrown to end the run; only main catches it, flushes and closes every unit and exits with
//! exitStatus.
struct RunStop {
  int exitStatus;
};

//! Writes Message (when lMessage: an empty record, then one blank and Message trimmed) and the
//! closing paragraph to the message unit, then ends the run with exit status 1.
[[noreturn]] void FatalStop(std::string_view Message = {}, bool lMessage = false);
inline void FatalStopMessage(std::string_view Message) { FatalStop(Message, true); }

//! Ends the run at once without the closing paragraph (timers, table checks, the main program's
//! command-line and end messages). The message, if any, has been written by the caller.
[[noreturn]] void PlainStop(int exitStatus = 1);

} // namespace FatalStop_routines
