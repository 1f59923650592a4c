// Diagnostics_routines.cpp
#include "params/Diagnostics_routines.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "params/ParamModels_reference.hpp"

namespace Diagnostics_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iDiaUnit;
using FatalStop_routines::iMsgUnit;
using ParamEquations_reference::EqnSection;
using ParamEquations_reference::ParamEqn;

namespace {

//! Descriptions of the parameter types 1..24, written at their full 55 characters.
constexpr FixedArray<std::string_view, 24> Descriptions = {{
    "Cation-anion interactions (B,C)",
    "Cation-cation interactions (theta_cc)",
    "Cation-cation-anion interactions (psi_cca)",
    "Anion-anion interactions (theta_aa)",
    "Anion-anion-cation interactions (psi_aac)",
    "Neutral-neutral interactions (lambda_n2)",
    "Neutral-neutral-neutral interactions (mu_n3)",
    "Neutral-neutral interactions (lambda_nn)",
    "Neutral-cation interactions (lambda_nc)",
    "Neutral-anion interactions (lambda_na)",
    "Neutral-cation-anion interactions (eta_nca)",
    "Neutral-cation interactions (lambdaStar_nc)",
    "Neutral-anion interactions (lambdaStar_na)",
    "Neutral-neutral interactions (lambdaStar_n2)",
    "Neutral-neutral-neutral interactions (mu_n2n)",
    "Neutral-neutral-neutral interactions (mu_nnn)",
    "Neutral-cation interactions (mu_n2c)",
    "Neutral-neutral-cation interactions (mu_nnc)",
    "Neutral-anion interactions (mu_n2a)",
    "Neutral-neutral-anion interactions (mu_nna)",
    "Neutral-cation interactions (nu_nc2)",
    "Neutral-cation-cation interactions (nu_ncc)",
    "Neutral-anion interactions (nu_na2)",
    "Neutral-anion-anion interactions (nu_naa)",
}};

// WriteHeader and Print_InteractSame both ask here whether the lSym column belongs to type iParam,
// so the heading and the record lines under it take the same form. Types 2 to 5 give true and the
// others false, type 1 among them.
bool withSym(int64 iParam) {
  for (int64 p : iParamsWithSym)
    if (p == iParam) return true;
  return false;
}

// Turns the species types into column titles, then writes the section's title, rule and column
// heading. Both the types and iParam are tested before anything goes to the diagnostics file, so a
// bad value leaves no half-written heading there.
void WriteHeader(int64 nSpecies, const FixedArray<int64, 3>& iType, int64 iParam) {
  // One title per interacting species: a section of three-species interactions with types 1, 1, 2
  // gets "Cation", "Cation", "Anion". The padding to 12 matches that of the species names in the
  // record lines.
  std::vector<std::string> TypeNames;
  for (int64 l = 1; l <= nSpecies; ++l) {
    switch (iType(l)) {
      case 1: TypeNames.push_back(Strings_routines::padField("Cation", 12)); break;
      case 2: TypeNames.push_back(Strings_routines::padField("Anion", 12)); break;
      case 3: TypeNames.push_back(Strings_routines::padField("Neutral", 12)); break;
      default:
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A)", "Error: unknown species type (",
                  iType(l), ") (should be 1:3). The", "value of nSpecies is ", nSpecies,
                  ". Stop in routine WriteHeader", "(of Print_InteractSame in module Diagnostics_routines).");
        FatalStop();
    }
  }
  // Must come before the Descriptions(iParam) lookup below, because that table has entries for 1
  // to 24 only.
  if (iParam < 1 || iParam > 24) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, /, 1X, A)", "Error: unknown parameter reference number (", iParam,
              ") (should", "be in range 1:24). Stop in routine WriteHeader (of",
              "Print_InteractSame in module Diagnostics_routines).");
    FatalStop();
  }
  const std::string_view Columns = withSym(iParam) ? "iType iPar EqnRef  Model  RelRef  lSym  lEqnT  lEqnP"
                                                    : "iType  iPar EqnRef  Model  RelRef  lEqnT lEqnP";
  IO::write(iDiaUnit, "(/, 1X, I2, '. ', A, /, 5X, A, /, 2X, A, 2X, *(A13, 2X))", iParam,
            Strings_routines::padField(Descriptions(iParam), 55), std::string(70, '-'), Columns, TypeNames);
}

} // namespace

// Reads the catalogue as it stands, so the sections must have been filled first; InitParamEqns
// makes this call after its builders. Sections that are empty or have no repeats write nothing.
void Print_AllInteractSame() {
  for (int64 iParam = 1; iParam <= 24; ++iParam)
    Print_InteractSame(ParamEquations_reference::SectionOf(iParam), iParam);
}

// Works in two passes: the first gives every repeated species set a group number, the second
// prints the records group by group. Nothing is written until the first pass has found at least
// one group.
void Print_InteractSame(EqnSection Eqns, int64 iParam) {
  const int64 n = Eqns.size();
  if (n < 1) return;
  // Group number of each record; 0 means that no equal record has been found for it so far. For
  // species sets A, B, A, A, B the result is 1, 2, 1, 1, 2, while a record whose set occurs once
  // keeps 0 and is not printed.
  Array1<int64> iGroup;
  iGroup.allocate(n);
  int64 nextGroup = 1;
  for (int64 i = 1; i <= n; ++i) {
    // A record that already has a number was matched by an earlier one, and all its equals were
    // found in that same pass. Searching again would split the group.
    if (iGroup(i) != 0) continue;
    const FixedArray<int64, 3> iTypeWork = Eqns(i).iType, iSpeciesRefWork = Eqns(i).iSpeciesRef;
    bool matched = false;
    for (int64 j = i + 1; j <= n; ++j) {
      bool same = true;
      // All three places are compared, also those beyond nSpecies, so unused places must be filled
      // alike in records that are to match. The order counts: species 1, 2 and species 2, 1 are
      // different sets here.
      for (int64 l = 1; l <= 3; ++l)
        same = same && Eqns(j).iType(l) == iTypeWork(l) && Eqns(j).iSpeciesRef(l) == iSpeciesRefWork(l);
      if (same) {
        iGroup(j) = nextGroup;
        matched = true;
      }
    }
    // The number is used up only when a partner was found, so the groups are numbered 1, 2, 3 and
    // so on without gaps, and the last one in use is nextGroup - 1.
    if (matched) iGroup(i) = nextGroup++;
  }
  const int64 nGroups = nextGroup - 1;
  if (nGroups < 1) return;

  // Placed after the return for no groups, so the banner appears with the first section that has
  // repeats, and a run without repeats writes none.
  if (lBanner) {
    const std::string Stars(62, '*');
    IO::write(iDiaUnit, "(/, /, /, 1X, A, /, 2X, A, /, 2X, A, /, 2X, A, /, 2X, A, /, 2X, A, /, 1X, A, /)", Stars,
              "Output of all interactions for which there is more than one",
              "set of parameters stored in structure ParamEqns. The purpose",
              "is to help check relative equation reference numbers (%iEqn)",
              "and other components such as %lEqnT and %lEqnP. The print",
              "routines are in module ParamEquations_reference.", Stars);
    lBanner = false;
  }
  // Record 1 speaks for the whole section: its species count and types set the heading and the
  // number of names on each line.
  const int64 nSpecies = Eqns(1).nSpecies;
  WriteHeader(nSpecies, Eqns(1).iType, iParam);

  // The group is the outer loop so that records of one set stand together even when they lie apart
  // in the section. For groups 1, 2, 1, 1, 2 the records are printed in the order 1, 3, 4, 2, 5.
  for (int64 g = 1; g <= nGroups; ++g)
    for (int64 j = 1; j <= n; ++j) {
      if (iGroup(j) != g) continue;
      const ParamEqn& Eqn = Eqns(j);
      const int64 iModel = ParamModels_reference::findModel(iParam, Eqn.iEqnRef);
      // findModel answers -99 when it finds no model. Only grouped records are looked up, so a
      // record whose species set occurs once does not stop the run here.
      if (iModel == -99) {
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, I0, A, I0, A, /, 1X, A)",
                  "Error: no model number has been found for iParam equal to", iParam, " and iEqnRef equal to ",
                  Eqn.iEqnRef, ". Stop in routine", "Print_InteractSame (module Diagnostics_routines).");
        FatalStop();
      }
      std::vector<std::string> Names;
      for (int64 l = 1; l <= nSpecies; ++l) Names.push_back(Strings_routines::padField(Eqn.SpeciesName(l), 12));
      // The two forms differ by the lSym field and some spacing. In the lSym form the first
      // species name starts after 56 characters both here and in WriteHeader, so a changed width
      // has to be changed in both places.
      if (withSym(iParam))
        IO::write(iDiaUnit, "(3X, I2, 3X, I3, 3X, I4, 4X, I2, 6X, I2, 2(6X, L1), 5X, L1, 2X, *(2X, A13))", iParam, j,
                  Eqn.iEqnRef, iModel, Eqn.iEqn, Eqn.lSym, Eqn.lEqnT, Eqn.lEqnP, Names);
      else
        IO::write(iDiaUnit, "(3X, I2, 4X, I3, 3X, I4, 4X, I2, 6X, I2, 2(6X, L1), 2X, *(2X, A13))", iParam, j,
                  Eqn.iEqnRef, iModel, Eqn.iEqn, Eqn.lEqnT, Eqn.lEqnP, Names);
    }
}

} // namespace Diagnostics_routines
