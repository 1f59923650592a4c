// Brinova_Main.hpp
// The main program of the console program: the command line, the run settings, the result files,
// the start-up of the model and of the seawater, sensitivity, uncertainty and trace-metal
// processing, the head of BRN.dat and the loop over its problems, with the end messages.
// The run is split into a start-up and one call per problem line so that a test can look at the
// solved state of every problem of a batch.
#pragma once
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "driver/Input_routines.hpp"

namespace Brinova_Main {

//! Version text of the version line: the project version of CMakeLists.txt, the one place where
//! the version is set.
extern const std::string_view Version;
//! Model word of the version line.
constexpr std::string_view ModelWord = "seawater";

//! Length of a problem line of BRN.dat; a longer record is cut.
constexpr int64 LineInLength = 2500;
//! Length of a column line of BRN.rs2, BRN.rs4 and BRN.rs5 as the header writer is told it.
constexpr int64 ColLineLength = 5000;

//! Constant switches of this program.
constexpr bool lPrintSeawaterFull = true;
constexpr bool lPrintSeawaterColumn = true;
constexpr bool lSeawaterTest = false;
//! Writes the seawater sensitivity rows of every problem to BRN.rs3 as well; off in the program,
//! a test may turn it on before the start-up.
inline bool lWriteRs3 = false;

// State kept from one problem to the next; set at start-up and by each problem line. The arrays
// are created at start-up with 50 cations, 40 anions, 45 neutrals and 10 user elements.
//! Number of problem lines taken so far (0 before the loop); the problem number of every message.
inline int64 iCount = 0;
//! Problems whose fixed carbonate values were not reached (told after the end message).
inline int64 nNotAdjusted = 0;
//! Problems with products held at the amount floor (told after the end message).
inline int64 nAtFloor = 0;
//! Records of BRN.dat read so far: the head lines at start-up, then each line of the loop.
inline int64 LineNo = 0;
//! Composition type of the head: 1 molalities, 2 amount contents, 3 salinity.
inline int64 iInputType = 0;
//! The run's problem record: type and options from the head, fixed values per problem line.
inline Input_routines::ProblemInfo Info;
//! Problem type of the head (0 to 11).
inline int64 iProblemType = 0;
//! Trace metals get counter-ions (trace metals present, the switch on and salinity input).
inline bool lAddCounterIons = false;
//! Temperature [K] and salinity (-1 unless the composition is a salinity) of the current problem.
inline real16 T = 0;
inline real16 Salinity = -1;
//! Every problem is at 1 atm.
inline const real16 Pressure = 1;
//! Composition of the current problem: the line's molalities, then the equilibrium molalities.
inline Array1<real16> mCat;
inline Array1<real16> mAn;
inline Array1<real16> mNeut;
//! ln(activity coefficient) of every species at the solution.
inline Array1<real16> lnCatActArray;
inline Array1<real16> lnAnActArray;
inline Array1<real16> lnNeutActArray;
inline real16 OsmCoeff = 0;
inline real16 lnAw = 0;
inline real16 GexRT = 0;
//! Selection arrays: 1 for every species of the system, set once at start-up.
inline Array1<int64> iCatArray;
inline Array1<int64> iAnArray;
inline Array1<int64> iNeutArray;
//! Optimiser statuses and evaluation counts of the two passes of the last solve (1..4).
inline Array1<int64> iUserActCoeffs;
inline Array1<real16> UserActCoeffs;
inline bool lSuccess = true;

//! The seawater sensitivity rows of the current problem, 275 characters each; exists only within
//! the problem's sensitivity step.
inline Array1<std::string> TesselSensArray;

//! Labels and fractions of the trace-metal lines of the current problem, one row for each line a
//! problem can have (every metal free and with every ligand); only the first column of TraceFrac
//! is filled and printed.
inline Array1<std::string> TraceLines;
inline Array2<double> TraceFrac;
//! Name of the trace-metal file: the part of "BRN.rs1" before its first ".", then "_trace.res".
inline std::string TraceFileName;

//! Only the first argument counts: none runs the batch, "V" or "v" prints the version line and
//! stops, anything else is an error.
void ExamineCommandLine(int argc, char** argv);

//! Start-up: the run settings, the result files, the model, the seawater, sensitivity,
//! uncertainty and trace-metal set-up and the head of BRN.dat.
void StartUp();

//! Reads the next problem line of BRN.dat. Returns false when the run is to end (the end marker,
//! the end of the file or a read error), after writing its end message; exitStatus is then the
//! status the process ends with.
bool ReadNextProblemLine(std::string& LineIn, int& exitStatus);

//! One problem: ReadProblem, then SolveAndReport.
void ProcessProblem(std::string& LineIn);
//! Counts the problem and turns its line into the temperature and the charge-balanced
//! composition (with the fixed values of a carbonate problem).
void ReadProblem(std::string& LineIn);
//! Solves the current problem, checks its reactions and writes every result of it (at the first
//! problem also the check listing and the heads of the result files).
void SolveAndReport();

//! The sensitivities of the solved current problem and their rows (only when the run computes
//! sensitivities).
void SensitivityStep();

//! Writes the heads of the result files, once, after the first problem is solved.
void WriteFileHeaders(bool lSeawaterCalc, bool lTrace, bool lPrintSeawaterColumn, bool lCSV, int64 LineLen);

//! The whole run; returns the exit status of a run that ends normally or with an end message.
int Run(int argc, char** argv);

} // namespace Brinova_Main
