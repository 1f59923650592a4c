// Tessel_Main.cpp
#include "driver/Tessel_Main.hpp"

#include "core/DiagnosticFlags_routines.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/Files_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "modelfiles/MasterRead_routines.hpp"
#include "modelfiles/ParamsRead_routines.hpp"
#include "modelfiles/SpeciesRead_routines.hpp"
#include "species/Tessel_related.hpp"
#include "params/ParamEquations.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamModels_reference.hpp"
#include "reactions/ReactionEquations_List.hpp"
#include "reactions/ReactionEquations_Reference.hpp"
#include "reactions/ReactionsRead_routines.hpp"
#include "reports/ParamInfo_routines.hpp"
#include "params/Tessel_diagnostics.hpp"
#include "species/DisplayNames_routines.hpp"
#include "species/ParamsBase_routines.hpp"

namespace Tessel_Main {

using FatalStop_routines::iMsgUnit;

namespace {

//! Closes a model file; a failed close ends the run.
void CloseModelFile(int64 iUnit) {
  std::string Message;
  const int64 iErr = IO::close(iUnit, &Message);
  // Zero and negative codes both count as a successful close; only a positive code goes on to the
  // message and the stop.
  if (iErr <= 0) return;
  IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, 3A)",
            "Error: failed to close one of the files used in routine", "Tessel_Start. The value of iErr is ", iErr,
            ". The error", "message (IOMSG) is given below. Stop in routine", "Tessel_Start (module Tessel_Main).",
            "\"", Strings_routines::trimmed(Strings_routines::fitField(Message, 100)), "\"");
  FatalStop_routines::FatalStop();
}

} // namespace

// The steps pass most of their results through shared model state, not arguments, so moving a call
// can leave a later one with nothing to work on. LineNo is the exception: it is handed from reader
// to reader while Pitzer.par is open.
void Tessel_Start() {
  using namespace Tessel_related;
  using FatalStop_routines::iMstUnit;
  using FatalStop_routines::iParUnit;
  using FatalStop_routines::iRcnUnit;
  const std::string Path(Strings_routines::trimmed(PathModel));

  DiagnosticFlags_routines::ReadDiagnosticFlags();
  ParamModels_reference::BuildParamModel4();

  // Mode "brn_dll" skips only the opening and reading of Pitzer.mst; AssignMasterData below still
  // runs in that mode.
  if (Strings_routines::trimmed(RunMode) != "brn_dll") {
    Files_routines::OpenFile(iMstUnit, Path, "Pitzer.mst", "OLD");
    MasterRead_routines::ReadMasterFile(iMstUnit);
    CloseModelFile(iMstUnit);
  }

  // Pitzer.par stays open from the species lists to the parameter sections, with one line count.
  Files_routines::OpenFile(iParUnit, Path, "Pitzer.par", "OLD");
  int64 LineNo = 0;
  SpeciesRead_routines::ReadSpeciesLists(LineNo, iParUnit);

  ParamEquations_reference::InitParamEqns();
  ReactionEquations_Reference::InitReactionEquations();
  MasterRead_routines::AssignMasterData();

  DisplayNames_routines::AssignDisplayNames(NC, NA, NN);
  // The base structures must exist before addEquationsToBase puts the equations into them.
  ParamsBase_routines::CreateBaseStructures(NC, NA, NN);
  ParamEquations::addEquationsToBase();

  // Entry 1 decides whether the parameter sections of Pitzer.par are read, entry 2 whether
  // Pitzer.rcn is opened.
  const std::string& Source1 = CalcSource.Params(1);
  const std::string& Source2 = CalcSource.Params(2);
  // "file" reads the sections whatever the flag says, while "model" needs lReadParFile as well.
  // With "model" and the flag false, only the species lists are taken from Pitzer.par.
  if (Source1 == "file" || (Source1 == "model" && CalcSource.lReadParFile)) {
    ParamsRead_routines::ReadReferenceTP(LineNo, iParUnit);
    ParamsRead_routines::ReadPitzerParams(LineNo, iParUnit);
    if (DiagnosticFlags_routines::lPrintBaseParams) Tessel_diagnostics::PrintBaseStructures();
  }
  // Stands outside the condition because the file was opened for the species lists in every case.
  CloseModelFile(iParUnit);
  ParamInfo_routines::CreateInfoArrays(NC, NA, NN);

  // Any other source leaves Pitzer.rcn unopened and skips both merges.
  if (Source2 == "model" || Source2 == "file") {
    Files_routines::OpenFile(iRcnUnit, Path, "Pitzer.rcn", "OLD");
    ReactionsRead_routines::ReadReactionFile(iRcnUnit);
    CloseModelFile(iRcnUnit);
    // The file has been read by now in either case; with "model", lReadRcnFile decides only
    // whether its value reactions are merged. When both merges apply, the stored reactions come
    // second.
    if (CalcSource.lReadRcnFile || Source2 == "file") ReactionEquations_List::MergeValueReactions();
    if (CalcSource.lStoredEqns) ReactionEquations_List::MergeStoredReactions();
  }
}

} // namespace Tessel_Main
