// Brinova_Main.cpp
#include "driver/Brinova_Main.hpp"

#include <string>

#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "driver/Brinova_TraceMetals_related.hpp"
#include "driver/Input_routines.hpp"
#include "solver/Solve_routines.hpp"
#include "uncertainty/Tessel_Uncert_routines.hpp"
#include "uncertainty/Uncert_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "species/KeySpecies_routines.hpp"
#include "species/Tessel_related.hpp"
#include "carbonate/SeawaterProperties_related.hpp"
#include "sensitivity/ReadSensitivities_routines.hpp"
#include "sensitivity/PrintSensitivities_routines.hpp"
#include "sensitivity/Sensitivity_routines.hpp"
#include "core/CreateArray_routines.hpp"
#include "reports/CheckOutput_routines.hpp"
#include "reports/PrintResults_Full.hpp"
#include "reports/PrintResults_columns.hpp"
#include "reports/PrintSeawaterColumns_routines.hpp"
#include "reports/ResultInfo_routines.hpp"
#include "reports/ShownValues_routines.hpp"
#include "carbonate/CarbonateFix_routines.hpp"
#include "carbonate/Carbonate_related.hpp"
#include "carbonate/SeawaterProperties_routines.hpp"
#include "species/DisplayNames_routines.hpp"

namespace Brinova_Main {

using namespace FatalStop_routines;

// The text comes from a macro defined outside this source, and ExamineCommandLine prints it
// between quotation marks. A view owns no characters, so the macro must expand to something that
// lasts for the whole run, such as a string literal.
const std::string_view Version = BRINOVA_VERSION;

namespace {

//! File names of the run; each is opened as the trimmed PathRun followed by the name.
constexpr std::string_view Rs1Name = "BRN.rs1";
constexpr std::string_view DatName = "BRN.dat";
constexpr std::string_view Rs2Name = "BRN.rs2";
constexpr std::string_view ChkName = "BRN.chk";
constexpr std::string_view SenName = "BRN.sen";
constexpr std::string_view Rs4Name = "BRN.rs4";
constexpr std::string_view Rs5Name = "BRN.rs5";
constexpr std::string_view Rs3Name = "BRN.rs3";

// The ending is added, not exchanged: "BRN.rs2" gives "BRN.rs2.csv", so a copy can't collide with
// its plain file.
std::string csvName(std::string_view name) { return std::string(name) + ".csv"; }

//! A column line as one record, and its comma-separated copy when the copies are on.
void writeColumnLine(int64 unit, int64 csvUnit, std::string& Line) {
  // The plain record must go out first, because ConvertToCSV rewrites Line in place. With the
  // copies on, the caller gets Line back in its comma-separated form and has to build it anew
  // before another plain write.
  IO::writeRecord(unit, Strings_routines::trimmed(Line));
  if (!Tessel_Main::lCSV) return;
  PrintResults_columns::ConvertToCSV(Line);
  IO::writeRecord(csvUnit, Strings_routines::trimmed(Line));
}

// Result files open with status "UNKNOWN", while the inputs BRN.dat and BRN.sen are opened as
// "OLD". The name is passed apart from PathRun, so the same pair can be handed to CheckResultFile
// beforehand.
void openResult(int64 unit, std::string_view name) {
  Files_routines::OpenFile(unit, Tessel_Main::PathRun, name, "UNKNOWN", true);
}

//! Every file the run may read, made known before the first result file is opened, so that no
//! result file is opened on one of them under another name. The covariance files are named in
//! Uncert.mst, which is read here when a BRN.sen may ask for it; its reader later takes the text
//! read here, so that a pipe is read once. The others are only looked at.
void RegisterInputs() {
  using Files_routines::AddInput;
  // Path and name are joined without a separator, so a path that is not empty must bring its own:
  // "runs/a/" gives "runs/a/BRN.dat", but "runs/a" would give "runs/aBRN.dat".
  const std::string run(Strings_routines::trimmed(Tessel_Main::PathRun));
  const std::string model(Strings_routines::trimmed(Tessel_Main::PathModel));
  AddInput(run + std::string(DatName));
  AddInput(std::string(Strings_routines::trimmed(Files_routines::PathCon)) + "BRN.con");
  for (const char* name : {"Pitzer.mst", "Pitzer.par", "Pitzer.rcn"}) AddInput(model + name);
  const std::string sen = run + std::string(SenName);
  AddInput(sen);
  // StartUp turns sensitivities on only when BRN.sen exists, and the uncertainty set-up depends on
  // them. Without that file the covariance files are not needed, and registration can end here.
  if (!IO::exists(sen)) return;
  // This path starts from ModelDir, not from PathModel as for the Pitzer files, so StartUp must
  // have set ModelDir before this function runs.
  const std::string mst = Uncert_routines::UncertMstPath(Tessel_Main::ModelDir);
  AddInput(mst);
  std::string text;
  const int64 ios = IO::hold(mst, text);
  // A file too long to be held gets its own stop, whereas other failures merely leave the matrix
  // files unregistered, since their names can only be found in the text.
  if (ios == IO::StatusLongFile) Files_routines::LongFileStop(iMsgUnit, mst, "the main program");
  if (ios != 0) return;  // its reader reports the file in its turn
  for (const std::string& file : Uncert_routines::MatrixFileNames(text, Tessel_Main::ModelDir)) AddInput(file);
}

//! Name of the trace-metal file, built from the name of BRN.rs1.
std::string traceFileName() {
  // Everything before the first dot is kept, so "BRN.rs1" gives "BRN_trace.res". A name without a
  // dot would be kept whole, because find then returns npos and substr takes the full string.
  const std::string rs1(Rs1Name);
  return rs1.substr(0, rs1.find('.')) + "_trace.res";
}

//! Every result file the run may open, in the order it opens them, is compared with the inputs
//! before the first is opened, so that a refused run creates and empties no file. Whether BRN.rs4,
//! BRN.rs5 and the trace file are opened is known only once the model is read, after BRN.rs1 is
//! opened: they are compared in every run. BRN.dia can be opened only where BRN.con exists.
void CheckResultFiles() {
  using Files_routines::CheckResultFile;
  // The comparison is made against the names collected by RegisterInputs, so that call has to come
  // first. A result file added to StartUp needs an entry here too, under the same condition or a
  // wider one.
  const std::string_view run = Tessel_Main::PathRun;
  CheckResultFile(run, Rs1Name);
  CheckResultFile(run, Rs2Name);
  if (Tessel_Main::lCSV) CheckResultFile(run, csvName(Rs2Name));
  CheckResultFile(run, ChkName);
  if (IO::exists(std::string(Strings_routines::trimmed(Files_routines::PathCon)) + "BRN.con"))
    CheckResultFile(Files_routines::PathCon, "BRN.dia");
  // This condition is wider than the one for opening the file, which also asks for lSens. That
  // flag is settled only after BRN.sen has been read, when other result files are already open.
  if (lWriteRs3) CheckResultFile(run, Rs3Name);
  CheckResultFile(run, Rs4Name);
  CheckResultFile(run, Rs5Name);
  if (Tessel_Main::lCSV) {
    CheckResultFile(run, csvName(Rs4Name));
    CheckResultFile(run, csvName(Rs5Name));
  }
  CheckResultFile(run, traceFileName());
}

} // namespace

// Without an argument the run goes on; with one it ends here, with status 0 after the version and
// 1 after the error text. Only the first argument is looked at. The version branch relies on
// PlainStop not returning, as control would otherwise fall through to the error message.
void ExamineCommandLine(int argc, char** argv) {
  if (argc < 2) return;
  const std::string arg = Strings_routines::fitField(argv[1], 50);
  // The whole argument is compared, so "v" is accepted while "version" or "-v" leads to the error
  // text.
  if (arg == "V" || arg == "v") {
    IO::write(IO::ConsoleUnit, "(1X, 7A)", "This is version number ", "\"", Version, "\"", " of the Brinova ",
              ModelWord, " model.");
    PlainStop(0);
  }
  IO::write(IO::ConsoleUnit, "(/, 1X, A, /, 1X, A, /, 1X, A)",
            "Error: one or more unrecognised characters have been entered",
            "on the command line following the program name. Please", "correct the error and try again.");
  PlainStop(1);
}

namespace {

//! Results banner of BRN.rs1 and BRN.rs2.
void WriteResultsBanner(int64 unit) {
  const std::string stars(38, '*');
  IO::write(unit, "(/, 1X, A, T63, A, /, 1X, 3A, /, 1X, A, T63, A, /)", stars, stars, stars, "  Brinova Results  ",
            stars, stars, stars);
}

//! Model-details banner of BRN.chk, written before the check listing of the first problem.
void WriteModelBanner() {
  // With 43 stars starting in column 2, the left block ends in column 44 and the right one starts
  // in column 62. The two titles, placed by tabs at columns 48 and 47, fit in the gap of 17
  // columns between them.
  const std::string stars(43, '*');
  IO::write(iChkUnit, "(/, 1X, A, T62, A, /, 1X, A, T48, A, T62, A, /, 1X, A, T47, A, T62, A, /)", stars, stars,
            stars, "Brinova", stars, stars, "Model Details", stars);
}

} // namespace

// SolveAndReport calls this once, for the first problem, before any column line is written, so the
// headers stand at the top of their files. The flags have to agree with what StartUp opened, since
// the units are written to without a check that they are open. One Line buffer serves all the
// headers in turn and is rebuilt for each file.
void WriteFileHeaders(bool lSeawaterCalc, bool lTrace, bool lPrintSeawaterColumn, bool lCSV, int64 LineLen) {
  std::string Line;
  WriteResultsBanner(iRs1Unit);

  // The header is built from the species names and counts of the loaded model, so its columns
  // follow the same NC, NA and NN that BuildColumnLine later gets for the values.
  PrintResults_columns::WriteColumnHeaders(Line, Tessel_related::CatNames, Tessel_related::AnNames,
                                           Tessel_related::NeutNames, Tessel_related::NC, Tessel_related::NA,
                                           Tessel_related::NN);
  WriteResultsBanner(iRs2Unit);
  IO::writeRecord(iRs2Unit, Strings_routines::trimmed(Line));
  if (lCSV) {
    PrintResults_columns::ConvertToCSV(Line);
    IO::writeRecord(iRs2CsvUnit, Strings_routines::trimmed(Line));
  }

  if (lSeawaterCalc && lPrintSeawaterColumn) {
    IO::write(iRs4Unit, "(1X, A, /, 1X, A, /, /, 1X, A, /, 1X, 2A, /, 1X, A, /, 1X, 2A, /, /, 1X, A, /, 1X, A, /, 1X, A, "
              "/, 1X)",
              "Seawater and carbonate system quantities (molality basis)", std::string(57, '-'),
              "The results printed in this file are common quantities related to the",
              "carbonate system, and stoichiometric dissociation or formation", " constants",
              "(see the manual for definitions). Quantities related to the solution phase",
              "are all on a molality basis: moles per kg of pure water", " solvent.",
              "Quantities that cannot be calculated for the current solution, because some",
              "required solute species are not present, are assigned a missing value code", "of 99.0.");
    // The last argument selects the basis: 1 for molality in BRN.rs4, 2 for moles per kg of
    // solution in BRN.rs5. SolveAndReport passes the same numbers to WriteSeawaterColumns, and the
    // two must stay in step or values would stand under the wrong headers.
    PrintSeawaterColumns_routines::WriteSeawaterHeaders(Line, 1);
    IO::writeRecord(iRs4Unit, Strings_routines::trimmed(Line));
    if (lCSV) {
      PrintResults_columns::ConvertToCSV(Line);
      IO::writeRecord(iRs4CsvUnit, Strings_routines::trimmed(Line));
    }
    IO::write(iRs5Unit, "(1X, A, /, 1X, A, /, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A, /, /, 1X, A, /, 1X, A, /, 1X, A, "
              "/, 1X)",
              "Seawater and carbonate system quantities (moles per kg solution basis)", std::string(70, '-'),
              "The results printed in this file are common quantities related to the",
              "carbonate system, and stoichiometric dissociation or formation constants",
              "(see the manual for definitions). Quantities related to the solution phase",
              "are all on a moles per kg of seawater (amount content) basis.",
              "Quantities that cannot be calculated for the current solution, because some",
              "required solute species are not present, are assigned a missing value code", "of 99.0.");
    PrintSeawaterColumns_routines::WriteSeawaterHeaders(Line, 2);
    IO::writeRecord(iRs5Unit, Strings_routines::trimmed(Line));
    if (lCSV) {
      PrintResults_columns::ConvertToCSV(Line);
      IO::writeRecord(iRs5CsvUnit, Strings_routines::trimmed(Line));
    }
  }

  // The trace-metal file has no comma-separated copy, so lCSV plays no part here. The three column
  // titles belong to the fields that SolveAndReport writes for each labelled trace line.
  if (lTrace) {
    IO::write(iTraceUnit, "(1X, 2A, /, 1X, A, /, /, 1X, 2A, /, 1X, 2A, /, 1X, 2A, /, 1X, 2A, /, 1X, A, /, /, 1X, A, 5X, "
              "A, 15X, A)",
              "Fractions of trace metals that are free  of complexed by ", "seawater anions", std::string(72, '-'),
              "The results printed in this file are, for each trace metal ", "present in",
              "the solution, the fraction in the free (uncomplexed form) and ", "then the",
              "fractions complexed by each of the seawater anions that are ", "also present.",
              "If a trace metal and/or anion is not present in a particular ", "solution",
              "then there will be no entry for it in the list.", "iCount", "Species", "Fraction");
  }
}

// Prepares everything the problem loop shares: settings, work arrays, open files, the model, and
// the opening lines of BRN.dat. The order matters. Paths come before the file checks, the checks
// before the first result file is opened, and the model set-up before the flags that decide which
// optional files are opened. On return, BRN.dat stands at the first line for ReadNextProblemLine.
void StartUp() {
  // Settings before any file is opened.
  Tessel_Main::RunMode = "brn_exe";
  Tessel_Main::SolutionType = "seawater";
  Tessel_Main::UncertType = "total";
  // RegisterInputs uses this directory, as does the uncertainty set-up further down, so it must be
  // set before either. The closing slash is needed because file names are appended directly.
  Tessel_Main::ModelDir = std::string(Strings_routines::trimmed(Tessel_Main::PathRun)) + "seawater/";
  Sensitivity_routines::lFastSensSolve = true;
  // Messages need a unit from the start, since the file checks below can already stop the run with
  // one.
  iMsgUnit = IO::ConsoleUnit;

  // Sized for the largest system, so that any model fits.
  using Tessel_related::NAmax;
  using Tessel_related::NCmax;
  using Tessel_related::NNmax;
  // The arrays keep these full sizes for the whole run. Loops over species must therefore run to
  // NC, NA and NN, not to the array size, or they would touch entries that belong to no species of
  // the model.
  mCat.allocate(NCmax);
  mAn.allocate(NAmax);
  mNeut.allocate(NNmax);
  lnCatActArray.allocate(NCmax);
  lnAnActArray.allocate(NAmax);
  lnNeutActArray.allocate(NNmax);
  iCatArray.allocate(NCmax);
  iAnArray.allocate(NAmax);
  iNeutArray.allocate(NNmax);
  iUserActCoeffs.allocate(10);
  UserActCoeffs.allocate(10);
  // TraceLines and TraceFrac share their row index: row i of one holds the label for row i of the
  // other. Both must therefore have the same number of rows.
  TraceLines.allocate(Brinova_TraceMetals_related::maxTraceLines);
  TraceFrac.allocate(Brinova_TraceMetals_related::maxTraceLines, 2);

  // The inputs must be known before the result names are compared with them, and both steps must
  // precede the first openResult. Otherwise a result file could be opened on top of an input
  // before the clash was noticed.
  RegisterInputs();
  CheckResultFiles();
  openResult(iRs1Unit, Rs1Name);
  Files_routines::OpenFile(iDatUnit, Tessel_Main::PathRun, DatName, "OLD");
  openResult(iRs2Unit, Rs2Name);
  if (Tessel_Main::lCSV) openResult(iRs2CsvUnit, csvName(Rs2Name));
  openResult(iChkUnit, ChkName);

  // The key species and the seawater set-up follow the model set-up, and lSeawaterCalc is copied
  // only after SetupSeawaterProperties. An earlier copy could hold an old value and decide wrongly
  // about BRN.rs4, BRN.rs5 and the sensitivities.
  Tessel_Main::Tessel_Start();

  KeySpecies_routines::SetKeySpeciesIndices();
  SeawaterProperties_related::SetupSeawaterProperties();
  const bool lSeawaterCalc = SeawaterProperties_related::lSeawaterCalc;

  using namespace ReadSensitivities_routines;
  // The default holds when there is no BRN.sen. The file's presence alone does not turn
  // sensitivities on either: its first entry must be 1 and the model must support the seawater
  // properties.
  lSens = false;
  const std::string senPath = std::string(Strings_routines::trimmed(Tessel_Main::PathRun)) + std::string(SenName);
  if (IO::exists(senPath)) {
    Files_routines::OpenFile(iSenUnit, Tessel_Main::PathRun, SenName, "OLD");
    ReadTesselSensFile(iSenUnit, iUserSensH, iUserSensOther, SenName);
    lSens = iUserSensOther(1) == 1 && lSeawaterCalc;
    // The solver is told ahead of the first problem that warm-started solves will follow. Both
    // flags are needed: without sensitivities there are no re-solves, and without the fast option
    // they don't start warm.
    Solve_routines::lWarmStartsFollow = lSens && Sensitivity_routines::lFastSensSolve;
    IO::close(iSenUnit);
    // Said once, so that a run folder's BRN.sen is not thought to have been used.
    if (!lSeawaterCalc)
      IO::write(IO::ConsoleUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
                "Note: the system of Pitzer.mst lacks species that the seawater properties",
                "need (H, OH, SO4 and HSO4, with CO2, HCO3 and CO3 or with BOH3 and BOH4),",
                "so no sensitivities (and no uncertainties) are computed in this run,",
                "whatever BRN.sen asks for.");
  }
  if (lSens) Tessel_Uncert_routines::Tessel_UncertStart(Tessel_Main::ModelDir);
  if (lSens && lWriteRs3) openResult(iRs3Unit, Rs3Name);

  if (lSeawaterCalc) {
    openResult(iRs4Unit, Rs4Name);
    openResult(iRs5Unit, Rs5Name);
    if (Tessel_Main::lCSV) {
      openResult(iRs4CsvUnit, csvName(Rs4Name));
      openResult(iRs5CsvUnit, csvName(Rs5Name));
    }
  }

  using Tessel_related::NC, Tessel_related::NA, Tessel_related::NN;
  // These entries are set once and then passed with every direct solve and every sensitivity
  // calculation. Entries above the model's species counts are left as allocated.
  for (int64 i = 1; i <= NC; ++i) iCatArray(i) = 1;
  for (int64 i = 1; i <= NA; ++i) iAnArray(i) = 1;
  for (int64 i = 1; i <= NN; ++i) iNeutArray(i) = 1;

  // This counter is shared by both readers below and by ReadNextProblemLine, so an error message
  // can name the line of BRN.dat. Resetting it later, or reading the unit without advancing it,
  // would make those messages point to the wrong line.
  LineNo = 0;
  Info = Input_routines::ReadProblemInfo(LineNo, iDatUnit, DatName, false);
  iProblemType = Info.iProblemType;
  // The tables are set up only for a positive problem type, the same condition under which
  // SolveAndReport calls CarbonateFix.
  if (iProblemType > 0) Carbonate_related::SetupCarbonateTables();
  iInputType = Input_routines::ReadInputInfo(LineNo, iDatUnit, DatName);

  Brinova_TraceMetals_related::SetupTraceMetals();
  const bool lTrace = Brinova_TraceMetals_related::lTrace;
  if (lTrace) {
    // Counter-ions are added only for input type 3, and only if the setting asks for them. The
    // flag is worked out once here and then applied by ReadProblem to every problem.
    lAddCounterIons = Tessel_Main::lTraceCounterIons && iInputType == 3;
    TraceFileName = traceFileName();
    openResult(iTraceUnit, TraceFileName);
  }
  // This test has to wait until both the problem type has been read and SetupTraceMetals has set
  // lTrace. It refuses any nonzero type, so a negative one stops the run as well.
  if (iProblemType != 0 && lTrace) {
    IO::write(IO::ConsoleUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the problem type (", iProblemType, ") must be zero for solutions",
              "that can contain trace metals. The ability to adjust the",
              "input solution to fixed values of seawater state parameters",
              "has not yet been implemented for this case. Stop in the main", "program.");
    PlainStop(1);
  }
}

namespace {

//! Where the problems not adjusted to their fixed values are marked, after the end message.
void WriteNotAdjusted() {
  // The count grows in SolveAndReport whenever CarbonateFix reports a failed adjustment. Such a
  // problem is still printed and counted as processed, which is why the user is told separately
  // where to look.
  if (nNotAdjusted == 0) return;
  IO::write(IO::ConsoleUnit, "(/, 1X, I0, A, /, 1X, 3A, /, 1X, A)", nNotAdjusted,
            " of these problems could not be adjusted to their fixed values. Their",
            "lines in BRN.rs2", SeawaterProperties_related::lSeawaterCalc ? ", BRN.rs4 and BRN.rs5" : "",
            " (and the .csv copies) hold the",
            "letter C in the field \"Err\"; their results in BRN.rs1 open with a warning.");
}

//! Where the problems with products held at the amount floor are marked, after the end message.
void WriteAtFloor() {
  if (nAtFloor == 0) return;
  // BRN.rs4 and BRN.rs5 are named only when the run has opened them, so the sentence is put
  // together from pieces that are empty otherwise.
  const bool lSeawater = SeawaterProperties_related::lSeawaterCalc;
  IO::write(IO::ConsoleUnit, "(/, 1X, I0, A, /, 1X, 2A, /, 1X, 2A, /, 1X, A)", nAtFloor,
            " of these problems have products held at the amount floor of the solver",
            "(above their equilibrium amounts). Their lines in BRN.rs2", lSeawater ? ", BRN.rs4 and" : "",
            lSeawater ? "BRN.rs5 " : "", "(and the .csv copies) hold the letter F in the field \"Err\";",
            "their results in BRN.rs1 list these products.");
  if (Brinova_TraceMetals_related::lTrace)
    IO::write(IO::ConsoleUnit, "(1X, A)", "The lines of BRN_trace.res for the trace metals they affect end with F.");
}

//! The notes that follow an end message.
void WriteEndNotes() {
  WriteNotAdjusted();
  WriteAtFloor();
}

} // namespace

// Returns true with the next data line in LineIn, or false when the run should end, with
// exitStatus set and LineIn left alone. Blank and comment lines are passed over inside the loop. A
// false return comes from the end of the file, the end marker or a read error; overlong lines are
// handled by routines that stop the run themselves.
bool ReadNextProblemLine(std::string& LineIn, int& exitStatus) {
  for (;;) {
    std::string line;
    size_t length = 0;
    const int64 ios = IO::readRecord(iDatUnit, line, LineInLength, &length);
    // Every record read counts, blank lines and comments included, so the number matches the line
    // in an editor.
    ++LineNo;
    if (ios == IO::StatusEndlessRecord)
      GeneralRead_routines::EndlessLineStop(iMsgUnit, DatName, LineNo, IO::PassLimit, "the main program");
    // An end message must not call a run complete while a result file is not.
    if (ios != 0 && ios != IO::StatusLongRecord) Files_routines::CheckWrites();
    // Reaching the end of the file is a normal finish only if at least one problem was processed.
    // With iCount at 0 the file held no data, and the status is 1 so that a calling script can
    // notice.
    if (ios == IO::StatusEnd) {
      if (iCount == 0) {
        IO::write(IO::ConsoleUnit, "(/, 1X, 3A, /, 1X, A, /, /, 1X, 2A, /, 1X, 2A, /, 1X, 2A, /, 1X, 3A)",
                  "Error: Brinova has reached the end of the input file", " ", DatName,
                  "without finding any data to read.", "Brinova cannot continue, because of the issue described",
                  " above.", "Please correct the error and try again. If,", " after reading the help",
                  "information in the manual you", " still do not understand the cause,", "please contact", " ",
                  SupportContact);
        exitStatus = 1;
      } else {
        IO::write(IO::ConsoleUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, 4A)",
                  "This run of Brinova is complete. A total of ", iCount, " problems have been",
                  "processed successfully.", "(The program stopped when it reached the end of input",
                  " data file ", DatName, ".)");
        WriteEndNotes();
        exitStatus = 0;
      }
      return false;
    }
    // A long record also has a positive status but is dealt with further down, so it is excluded
    // here. The message names problem iCount + 1 because ReadProblem has not yet counted the one
    // being read: after 4 finished problems it speaks of 5.
    if (ios > 0 && ios != IO::StatusLongRecord) {
      IO::write(IO::ConsoleUnit,
                "(/, 1X, A, I0, 2A, /, 1X, A, /, /, 1X, A, I0, 2A, /, 1X, 3A, I0, A, /, 1X, 2A, /, /, 1X, 2A, /, "
                "1X, A)",
                "This run of Brinova has ended. A total of ", iCount, " problems", " have been",
                "processed successfully.", "There has been an unexpected read error for line ", iCount + 1, " of",
                " the input data", "in file ", DatName, ". (The value of IOSTAT is ", ios,
                ".) Please check the data for", "this problem. Stop in", " the Brinova main program.",
                "If you do not understand the cause of the error, please", " contact", SupportContact);
      WriteEndNotes();
      exitStatus = 1;
      return false;
    }
    // A line of white space is blank.
    const bool lBlank = line.find_first_not_of(Strings_routines::WhiteSpace) == std::string::npos;
    // The comment test comes before the length test, so a comment may be longer than LineInLength.
    // A data line may not, since its cut-off end could hold values that would be lost unnoticed.
    const bool lComment = Input_routines::isCommentLine(line);
    if (ios == IO::StatusLongRecord && !lComment)
      GeneralRead_routines::LongLineStop(iMsgUnit, DatName, LineNo, static_cast<int64>(length), LineInLength,
                                         "the main program");
    if (lBlank || lComment) continue;
    if (Input_routines::isEndOfData(line)) {
      // The check near the top of the loop runs only for a failed read or the end of the file. The
      // marker arrives on a successful read, so the writes must be checked here before the run is
      // called complete.
      Files_routines::CheckWrites();
      IO::write(IO::ConsoleUnit, "(/, 1X, A, I0, A, /, 1X, A, /, /, 1X, 2A, /, 1X, 5A)",
                "This run of Brinova is complete. A total of ", iCount, " problems have been",
                "processed successfully.", "(The program stopped when it reached the marker for the", " end of the",
                "input data (", "\"", "end of data", "\"", ").)");
      WriteEndNotes();
      exitStatus = 0;
      return false;
    }
    LineIn = line;
    return true;
  }
}

// Turns one data line into the shared composition arrays, temperature and salinity that
// SolveAndReport works from. The count goes up first, so that messages raised while reading carry
// this problem's own number.
void ReadProblem(std::string& LineIn) {
  ++iCount;
  // Fixed values are taken before the composition, and both readers receive the same LineIn by
  // reference. The order must therefore follow the layout of the input line.
  if (iProblemType != 0) Input_routines::ReadFixedValues(Info, LineIn, iCount, DatName);
  Input_routines::ReadInputData(LineIn, iCount, iInputType, Salinity, T, mCat, mAn, mNeut);
  // Counter-ions have to be in the arrays before ChargeBalance looks at them, otherwise the
  // trace-metal charges would be judged without the ions meant to offset them.
  if (lAddCounterIons) Brinova_TraceMetals_related::AddTraceCounterIons(mCat, mAn, mNeut);
  bool lFail = false;
  Input_routines::ChargeBalance(mCat, mAn, lFail, true);
  if (lFail) {
    // The failing problem is already in iCount, so the number processed is one less: a failure in
    // problem 3 reports 2 processed.
    IO::write(iMsgUnit, "(/, 1X, A, I0, /, 1X, A, /, 1X, A, ES10.3, A, I0, A, /, 1X, A)",
              "Error: the cation and anion charges for input solution ", iCount,
              "do not balance. (They must do so to within a fractional", "tolerance of ",
              Input_routines::ChargeBalanceTol, "). A total of ", iCount - 1, " problems have",
              "been processed. Stop in the main program.");
    FatalStop();
  }
  if (iCount == 1) IO::write(IO::ConsoleUnit, "(1X, A)", "BRN working.. ");
}

// Solves the problem left by ReadProblem and writes all its results. Later steps use what earlier
// ones leave in shared state: the checks read the solved amounts and activities, the sensitivities
// follow the seawater properties, and the printing comes last so that it can show all of them.
void SolveAndReport() {
  using Tessel_related::NC, Tessel_related::NA, Tessel_related::NN;
  using SeawaterProperties_related::lSeawaterCalc;
  const bool lTrace = Brinova_TraceMetals_related::lTrace;

  // Solve.
  if (iProblemType > 0) {
    // A positive problem type goes through CarbonateFix, which receives the fixed values in Info
    // and the composition arrays. Other types are solved directly as read.
    CarbonateFix_routines::CarbonateFix(Info, iCount, T, Pressure, mCat, mAn, mNeut, lnCatActArray, lnAnActArray,
                                        lnNeutActArray, OsmCoeff, lnAw, iUserActCoeffs, UserActCoeffs, lSuccess);
    if (CarbonateFix_routines::lAdjustFailed) ++nNotAdjusted;
  } else {
    // The osmotic coefficient and water activity are requested with 1; the excess Gibbs energy is
    // not needed in the reports and is switched off with 0.
    const int64 iCalcOsm = 1, iCalcAw = 1, iCalcGex = 0;
    Solve_routines::Tessel_Solve(T, Pressure, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray,
                                 OsmCoeff, lnAw, GexRT, iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex,
                                 iUserActCoeffs, UserActCoeffs, lSuccess);
  }
  // The first four entries hold the solver's failure codes and iteration counts. They are copied
  // now because SensitivityStep later hands the same array to CalcSensitivities, and the printed
  // figures should describe this problem's own solve.
  PrintResults_Full::iFailEstimate = iUserActCoeffs(1);
  PrintResults_Full::nIterEstimate = iUserActCoeffs(2);
  PrintResults_Full::iFailFinal = iUserActCoeffs(3);
  PrintResults_Full::nIterFinal = iUserActCoeffs(4);

  ResultInfo_routines::ReactionChecks(T, Pressure, mCat, mAn, mNeut, lnCatActArray, lnAnActArray, lnNeutActArray,
                                      lnAw);
  ResultInfo_routines::ReactionFlagString();
  // The flag belongs to the current problem and is read after the reaction checks. A problem adds
  // one to the count however many of its products are at the floor.
  if (ResultInfo_routines::lProductsAtFloor) ++nAtFloor;

  // The headers wait for the first solved problem because the check listing needs a temperature
  // and pressure. They must still come before the column lines below.
  if (iCount == 1) {
    WriteModelBanner();
    CheckOutput_routines::PrintCheckOutput(T, Pressure);
    WriteFileHeaders(lSeawaterCalc, lTrace, lPrintSeawaterColumn, Tessel_Main::lCSV, ColLineLength);
  }
  if (lSeawaterCalc)
    SeawaterProperties_routines::CalcSeawaterProperties(Salinity, T, Pressure, mCat, mAn, mNeut, lnNeutActArray);
  if (lTrace) {
    // Labels from the preceding problem have to go, because the output loop writes every row with
    // a label. A metal absent from this solution would otherwise reappear with its old fraction.
    for (auto& line : TraceLines) line.clear();
    TraceFrac.fill(0.0);
    Brinova_TraceMetals_related::CalcTraceFractions(mCat, mAn, mNeut, TraceFrac, TraceLines);
  }
  if (ReadSensitivities_routines::lSens) SensitivityStep();
  // The constraint of a fixed-CO2 problem served its re-solves too, and ends with the problem.
  Carbonate_related::lFixedCO2 = false;

  using namespace DisplayNames_routines;
  PrintResults_Full::PrintProblemResults(iCount, T, Pressure, mCat, mAn, mNeut, lnCatActArray, lnAnActArray,
                                         lnNeutActArray, OsmCoeff, lnAw, CatDisplayNames, AnDisplayNames,
                                         NeutDisplayNames, NC, NA, NN);
  std::string ColLine;
  PrintResults_columns::BuildColumnLine(iCount, ColLine, T, Pressure, mCat, mAn, mNeut, lnCatActArray, lnAnActArray,
                                        lnNeutActArray, OsmCoeff, lnAw, NC, NA, NN);
  writeColumnLine(iRs2Unit, iRs2CsvUnit, ColLine);
  if (lSeawaterCalc) {
    // ColLine may have been turned into comma-separated form by the last write, so it is rebuilt
    // before each of these writes.
    PrintSeawaterColumns_routines::WriteSeawaterColumns(ColLine, T, Pressure, iCount, 1);
    writeColumnLine(iRs4Unit, iRs4CsvUnit, ColLine);
    PrintSeawaterColumns_routines::WriteSeawaterColumns(ColLine, T, Pressure, iCount, 2);
    writeColumnLine(iRs5Unit, iRs5CsvUnit, ColLine);
  }
  ShownValues_routines::WarnUnshown(iCount);
  if (lTrace) {
    // A problem number wider than its five columns is written in full, as in BRN.rs4 and BRN.rs5.
    const int64 Extra = PrintSeawaterColumns_routines::ExtraDigits(iCount);
    // Normally the number fills columns 3 to 7, the label starts in column 13 and the value field
    // in column 34. For a six-digit number with Extra equal to 1, the label starts in column 14
    // and the tab moves to 35, so the gap between them stays the same.
    const std::string Lead = Extra == 0 ? "(2X, I5, 5X, A, T34, ES16.9" : "(2X, I0, 5X, A, T" + std::to_string(34 + Extra) + ", ES16.9";
    for (int64 i = 1; i <= TraceLines.size(); ++i) {
      const std::string label(Strings_routines::trimmed(TraceLines(i)));
      if (label.empty()) continue;
      using Brinova_TraceMetals_related::lMetalAtFloor, Brinova_TraceMetals_related::TraceLineMetal;
      if (lMetalAtFloor(TraceLineMetal(i)))
        IO::write(iTraceUnit, Lead + ", 2X, A)", iCount, label, TraceFrac(i, 1), Brinova_TraceMetals_related::FloorMark);
      else
        IO::write(iTraceUnit, Lead + ")", iCount, label, TraceFrac(i, 1));
    }
  }
}

// Runs only when lSens is set, after the problem has been solved. It computes the derivatives,
// collects them in an array sized for this problem, and passes that array on to the uncertainty
// calculation.
void SensitivityStep() {
  using namespace Sensitivity_routines;
  using SENSITIVITIES_RELATED::Seawater_derivs;
  const int64 iCalcOsm = 1, iCalcAw = 1, iCalcGex = 0;
  // The re-solves start warm from the solver's last end state. After a carbonate adjustment that
  // may be the state of another trial, or of a composition that was put back without solving it
  // (an adjustment that fell back or failed), so the reported composition is solved once more,
  // into copies, which leaves the reported results as they are.
  if (iProblemType > 0) {
    // The solver writes to its arguments, so each reported quantity gets a local copy. The useful
    // result of this call is the solver's internal end state; the copies, and lOK with them, are
    // dropped at the closing brace.
    Array1<real16> Cat = mCat, An = mAn, Neut = mNeut, lnCat = lnCatActArray, lnAn = lnAnActArray,
                   lnNeut = lnNeutActArray;
    Array1<int64> iUser = iUserActCoeffs;
    real16 Osm = 0, Aw = 0, Gex = 0;
    bool lOK = true;
    Solve_routines::Tessel_Solve(T, Pressure, Cat, An, Neut, lnCat, lnAn, lnNeut, Osm, Aw, Gex, iCatArray, iAnArray,
                                 iNeutArray, iCalcOsm, iCalcAw, iCalcGex, iUser, UserActCoeffs, lOK);
  }
  CalcSensitivities(T, Pressure, mCat, mAn, mNeut, iCatArray, iAnArray, iNeutArray, iCalcOsm, iCalcAw, iCalcGex,
                    iUserActCoeffs, UserActCoeffs, ReadSensitivities_routines::iUserSensH,
                    ReadSensitivities_routines::iUserSensOther, lSuccess);
  // The columns are counted after CalcSensitivities, so that the array fits the derivatives at
  // hand. It is released at the end of the step, and the next problem creates its own.
  const int64 n = CountDerivColumns(Seawater_derivs);
  CreateArray_routines::CreateArray(TesselSensArray, "TesselSensArray", 275, n);
  // A null pointer stands for no seawater derivatives, which avoids passing on an array that was
  // never allocated.
  const Array1<SENSITIVITIES_RELATED::DERIV_DESCR>* objs = Seawater_derivs.allocated() ? &Seawater_derivs : nullptr;
  // This call is given the array and must come before CalcUncertainties, which takes its numbers
  // from there. The later call passes no array and depends on lWriteRs3, because only then has
  // BRN.rs3 been opened.
  PrintSensitivities_routines::PrintSensitivities(2, 1, objs, &TesselSensArray);
  Tessel_Uncert_routines::CalcUncertainties(TesselSensArray, 1, iCount);
  if (lWriteRs3) PrintSensitivities_routines::PrintSensitivities(2, 1, objs);
  TesselSensArray.deallocate();
}

// The two halves communicate through shared variables, not arguments, so they must run in this
// order and for one problem at a time.
void ProcessProblem(std::string& LineIn) {
  ReadProblem(LineIn);
  SolveAndReport();
  // Every file then ends on this finished problem, whatever stops the run later.
  Files_routines::CheckWrites();
}

// The command line is examined before anything else, so asking for the version opens no file. The
// return value is the exit status set by the ReadNextProblemLine call that ended the loop; stops
// inside other routines don't pass through here.
int Run(int argc, char** argv) {
  ExamineCommandLine(argc, argv);
  StartUp();
  std::string LineIn;
  int exitStatus = 0;
  while (ReadNextProblemLine(LineIn, exitStatus)) ProcessProblem(LineIn);
  return exitStatus;
}

} // namespace Brinova_Main
