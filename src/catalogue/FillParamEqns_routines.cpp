// FillParamEqns_routines.cpp
// The one fill scheme of the section builders with the completion of a section, and the builders,
// each giving its table, its parameter type, species count and species types.
#include "catalogue/FillParamEqns_routines.hpp"

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/Species_reference.hpp"

namespace FillParamEqns_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;

// The view is passed by value but holds a pointer to the caller's records, so the assignments
// reach the caller's array.
void SetDefault(EqnSection Eqns) {
  // Assigning a whole default record also empties the symbols and zeroes iType and iSpeciesRef, so
  // nothing of an earlier filling survives. A section of size 0 skips the loop.
  for (int64 i = 1; i <= Eqns.size(); ++i) Eqns(i) = ParamEqn{};
}

// The section must hold at least as many records as there are rows. The index check stops a longer
// table in debug builds only; a release build would write past the section. Records beyond the
// last row are left as they were.
void CopyRows(EqnSection Eqns, std::span<const CatalogueRow> Rows) {
  int64 k = 0;
  for (const CatalogueRow& Row : Rows) {
    // Rows are read from 0 but records count from 1, so k is raised before use: the first row goes
    // to Eqns(1), and the 99th row of psi_aac to Eqns(99).
    ParamEqn& Eqn = Eqns(++k);
    // This clears the parts a row does not give, namely iParam, nSpecies, iType and iSpeciesRef.
    // For that reason the rows must be copied before AssignEqns_parts runs, or its results would
    // be lost.
    Eqn = ParamEqn{};
    Eqn.iEqnRef = Row.iEqnRef;
    Eqn.iEqn = Row.iEqn;
    Eqn.lEqnT = Row.lEqnT;
    Eqn.lEqnP = Row.lEqnP;
    Eqn.lSym = Row.lSym;
    // Each symbol becomes a std::string, so every row needs three non-null pointers. A table
    // declared longer than its list of rows would end in rows with null pointers, which a
    // std::string cannot be assigned from.
    for (int64 l = 1; l <= 3; ++l) Eqn.SpeciesName(l) = Row.SpeciesName[l - 1];
  }
}

// Its messages name ParamEquations_reference, the catalogue's module as users know it.
void AssignEqns_parts(EqnSection Eqns, int64 iParam, int64 nSpecies, const FixedArray<int64, 3>& iTypes) {
  // Works through the records in one pass: record i gets its types, is compared with the records
  // before it, and then has its symbols looked up. A stop at record i therefore means that records
  // 1 to i-1 had already passed both checks. It relies on iEqnRef and SpeciesName from CopyRows,
  // and nSpecies must lie in 1..3 because it indexes arrays of three.
  const int64 n = Eqns.size();
  for (int64 i = 1; i <= n; ++i) {
    ParamEqn& Eqn = Eqns(i);
    Eqn.iParam = iParam;
    Eqn.nSpecies = nSpecies;
    // Places beyond nSpecies keep the 0 of the default record: for theta_aa, iType becomes 2, 2,
    // 0.
    for (int64 j = 1; j <= nSpecies; ++j) Eqn.iType(j) = iTypes(j);

    // Looking only at earlier records compares each pair once, which for the 99 records of psi_aac
    // makes 99*98/2 = 4851 comparisons. The test is on iEqnRef alone, so the same species under
    // the same iEqn with two different numbers would pass.
    for (int64 k = 1; k < i; ++k)
      if (Eqns(k).iEqnRef == Eqn.iEqnRef) {
        // k and i are positions in the section, k being the earlier one; the shared number itself
        // is printed in the parentheses. The edit descriptors must match the arguments in count
        // and kind, so a change to the text means a change to the format as well.
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                  "Error: for Pitzer parameter type ", iParam, ", equations ", k, "and ", i,
                  " have the same reference number (", Eqn.iEqnRef, "). This",
                  "should not occur. Stop in routine AssignEqns_Parts (module", "ParamEquations_reference).");
        FatalStop();
      }

    // The lookup uses iType(l), so the types must be set before this loop. Only the first nSpecies
    // symbols are looked up, which leaves the unused places at reference number 0.
    for (int64 l = 1; l <= nSpecies; ++l) {
      // Declared inside the loop so that every species starts from 0 and no code is carried over
      // from the one before.
      int64 iError = 0;
      // Type and symbol go in together, and the reference number is written directly into the
      // record. In element 1 of psi_aac the lookups are CL as type 2, SO4 as type 2 and H as type
      // 1.
      Species_reference::getSpeciesPropByName(nullptr, nullptr, &Eqn.iSpeciesRef(l), Eqn.iType(l),
                                              Eqn.SpeciesName(l), &iError);
      if (iError == 0) continue;
      // Built-in tables that do not match the reference lists end the run without the paragraph.
      switch (iError) {
        // A blank symbol within the first nSpecies places. It points to a row with too few
        // symbols, to an nSpecies too large for the table, or to a section longer than its table,
        // whose last records are still default.
        case 1:
          IO::write(iMsgUnit,
                    "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, I0, A, I0, A, /, 1X, I0, A, I0, A, /, 1X, A, I0, A, "
                    "/, 1X, A, /, 1X, A)",
                    "Error: an error code of ", iError, " was returned by routine",
                    "getSpeciesPropByName. Equation number ", i, " (of a total of", n, ") for parameter type ",
                    iParam, " has a blank name for species", l, " of the total of ", nSpecies,
                    " interacting species for this", "parameter. The type of this species is ", Eqn.iType(l),
                    " (1 is a", "cation, 2 is an anion, and 3 is a neutral species). Stop in",
                    "routine AssignEqns_parts (module ParamEquations_reference).");
          break;
        // The type number comes from the iTypes argument and not from the table, so the place to
        // look is the builder's call.
        case 2:
          IO::write(iMsgUnit,
                    "(/, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, I0, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A, I0, "
                    "/, 1X, A, /, 1X, A, /, 1X, A)",
                    "Error: a error code of ", iError, " was returned by routine",
                    "getSpeciesPropByName. Equation number ", i, " (of a total of", n, ") for parameter type ",
                    iParam, " has an invalid type number", "for species ", l, " of the total of ", nSpecies,
                    " interacting", "species for this parameter. The invalid type number is ", Eqn.iType(l),
                    "(1 is a cation, 2 is an anion, and 3 is a neutral species).",
                    "Stop in routine AssignEqns_parts (module", "ParamEquations_reference).");
          break;
        // Besides a misspelt symbol, a wrong order within a row can lead here: a psi_aac row
        // written NA, CL, SO4 would have NA looked up as an anion. The message therefore gives
        // both the symbol and the type used.
        case 3:
          IO::write(iMsgUnit,
                    "(/, 1X, A, I0, A, /, 1X, A, I0, /, 1X, A, I0, A, I0, A, /, 1X, 3A, I0, A, I0, /, 1X, A, /, 1X, "
                    "A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)",
                    "Error: an error code of ", iError, " was returned by routine",
                    "getSpeciesPropByName while searching equation number ", i, "(of a total of ", n,
                    ") for parameter type ", iParam, ". The name", "\"", Eqn.SpeciesName(l), "\" for species ", l,
                    ", of the total of ", nSpecies, "interacting species for this parameter, could not be found",
                    "in the reference array. The type of the species is ", Eqn.iType(l), " (1",
                    "is a cation, 2 is an anion, and 3 is a neutral species).",
                    "Stop in routine AssignEqns_parts (module", "ParamEquations_reference).");
          break;
        // Any other nonzero code ends the run too, so a code added to the lookup later is not
        // passed over in silence.
        default:
          IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                    "Error: an error code of ", iError, " was returned by routine",
                    "getSpeciesPropByName while searching equation number ", i, "(of a total of ", n,
                    ") for parameter type ", iParam, ". This", "code number has not been recognised. Stop in routine",
                    "routine AssignEqns_parts (module ParamEquations_reference).");
          break;
      }
      // Shared by all four cases: each only writes its message and breaks, and the run ends here
      // with 1.
      FatalStop_routines::PlainStop(1);
    }
  }
}

// The order of the three steps matters, since CopyRows resets each record it writes and
// AssignEqns_parts reads what CopyRows wrote. The section and the table should have the same
// length. The compiler does not compare the two, because both sizes become run-time values at this
// call.
void FillSection(EqnSection Eqns, std::span<const CatalogueRow> Rows, int64 iParam, int64 nSpecies,
                 const FixedArray<int64, 3>& iTypes) {
  SetDefault(Eqns);
  CopyRows(Eqns, Rows);
  AssignEqns_parts(Eqns, iParam, nSpecies, iTypes);
}

// The FixedArray turns into an EqnSection by the view's converting constructor, so the records are
// filled in place. The final 0 in iTypes only pads the array to three places.
void FillParamEqns_BC_ca(FixedArray<ParamEqn, 152>& Eqns) {
  FillSection(Eqns, Rows_BC_ca(), 1, 2, FixedArray<int64, 3>{{1, 2, 0}});
}

void FillParamEqns_theta_cc(FixedArray<ParamEqn, 78>& Eqns) {
  FillSection(Eqns, Rows_theta_cc(), 2, 2, FixedArray<int64, 3>{{1, 1, 0}});
}

// The like-charged pair comes first and the ion of opposite charge last, matching the symbol order
// of the rows; psi_aac mirrors this with 2, 2, 1.
void FillParamEqns_psi_cca(FixedArray<ParamEqn, 197>& Eqns) {
  FillSection(Eqns, Rows_psi_cca(), 3, 3, FixedArray<int64, 3>{{1, 1, 2}});
}

void FillParamEqns_theta_aa(FixedArray<ParamEqn, 30>& Eqns) {
  FillSection(Eqns, Rows_theta_aa(), 4, 2, FixedArray<int64, 3>{{2, 2, 0}});
}

void FillParamEqns_psi_aac(FixedArray<ParamEqn, 99>& Eqns) {
  FillSection(Eqns, Rows_psi_aac(), 5, 3, FixedArray<int64, 3>{{2, 2, 1}});
}

// The steps are written out here because FillSection would default and complete one section before
// touching the other. Each section is completed by its own call, so numbers are compared within
// lambda_n2 and within mu_n3 but not between them, and both may use the same iEqnRef.
void FillParamEqns_lambda_n2_mu_n3(FixedArray<ParamEqn, 3>& lambda_n2, FixedArray<ParamEqn, 3>& mu_n3) {
  SetDefault(lambda_n2);
  SetDefault(mu_n3);
  CopyRows(lambda_n2, Rows_lambda_n2());
  AssignEqns_parts(lambda_n2, 6, 1, FixedArray<int64, 3>{{3, 0, 0}});
  CopyRows(mu_n3, Rows_mu_n3());
  AssignEqns_parts(mu_n3, 7, 1, FixedArray<int64, 3>{{3, 0, 0}});
}

// The parameter type is 9 and not 8, which belongs to lambda_nn at the end of the file. The
// numbers are fixed per builder and do not follow the order of the functions.
void FillParamEqns_lambda_nc(FixedArray<ParamEqn, 42>& Eqns) {
  FillSection(Eqns, Rows_lambda_nc(), 9, 2, FixedArray<int64, 3>{{3, 1, 0}});
}

void FillParamEqns_lambda_na(FixedArray<ParamEqn, 28>& Eqns) {
  FillSection(Eqns, Rows_lambda_na(), 10, 2, FixedArray<int64, 3>{{3, 2, 0}});
}

// The neutral species comes first, then the cation and the anion, so the rows must list their
// symbols in that order for each to be looked up under its own type.
void FillParamEqns_eta_nca(FixedArray<ParamEqn, 55>& Eqns) {
  FillSection(Eqns, Rows_eta_nca(), 11, 3, FixedArray<int64, 3>{{3, 1, 2}});
}

// FixedArray keeps one element of storage even for N = 0, but the view takes its size from N, so
// every loop of the scheme ends at once. Adding records would need a table, a new array size here
// and in the declaration, and the table passed in place of the empty span.
void FillParamEqns_lambda_nn(FixedArray<ParamEqn, 0>& Eqns) {
  FillSection(Eqns, std::span<const CatalogueRow>(), 8, 2, FixedArray<int64, 3>{{3, 3, 0}});
}

} // namespace FillParamEqns_routines
