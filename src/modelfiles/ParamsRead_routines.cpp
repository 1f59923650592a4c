// ParamsRead_routines.cpp
#include "modelfiles/ParamsRead_routines.hpp"

#include <quadmath.h>

#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "species/Utility_routines.hpp"

namespace ParamsRead_routines {

using FatalStop_routines::FatalStop;
using FatalStop_routines::iMsgUnit;
using GeneralRead_routines::ReadLine;
using Strings_routines::padField;
using Strings_routines::trimmed;
using Utility_routines::getSpeciesByName;

namespace {

// This name goes into messages and into the reading helpers as a label only. The data come from
// the unit number that the callers pass in, so changing the name here does not change which file
// is read.
constexpr std::string_view FileName = "Pitzer.par";
//! How many leading characters of a faulty line the messages show.
constexpr int64 nShown = 50;

// The quotes mark where the shown field begins and ends, so that blanks at its edges can be seen.
// Callers write their own explanation first and call FatalStop afterwards, since this function
// only prints.
void writeShownLine(std::string_view Line) {
  IO::write(iMsgUnit, "(/, 1X, 3A)", "\"", padField(Line, nShown), "\"");
}

std::string dq(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

// Brings a species symbol to a width of 12 characters. Each species lookup in the line readers
// passes its symbol through here first, so any new lookup should do the same.
std::string symbol12(const std::string& Item) { return Strings_routines::fitField(Item, 12); }

// ----- kinds ---------------------------------------------------------------------------------

//! The field of a BaseParam that a number of kind strKind fills.
real16 BaseParam::*kindValue(std::string_view strKind) {
  // The comparison is case-sensitive: "k" is a kind, "K" is not. Whatever is not L, J, V or k
  // falls through to Val, which is how kind "R" gets its field. Read_Mu_Nu depends on this,
  // because it calls kindValue for reference values as well.
  if (strKind == "L") return &BaseParam::L;
  if (strKind == "J") return &BaseParam::J;
  if (strKind == "V") return &BaseParam::V;
  if (strKind == "k") return &BaseParam::k;
  return &BaseParam::Val;
}
//! The flag that a number of kind strKind sets, and the name suffix that goes with it.
bool BaseParam::*kindFlag(std::string_view strKind) {
  // L and J share one flag, and so do V and k. A set lParT therefore says that at least one of the
  // two thermal numbers was read, not which one. Kind "R" ends at lVal, matching the fall-through
  // in kindValue.
  if (strKind == "L" || strKind == "J") return &BaseParam::lParT;
  if (strKind == "V" || strKind == "k") return &BaseParam::lParP;
  return &BaseParam::lVal;
}
// The text is only appended to parameter names for messages. Its cases must stay in step with
// kindFlag, or a message would name another flag than the one being set.
std::string kindSuffix(std::string_view strKind) {
  if (strKind == "L" || strKind == "J") return "%lParT";
  if (strKind == "V" || strKind == "k") return "%lParP";
  return "%lVal";
}

// Detaches an entry from any equation for its temperature or pressure dependence. The readers call
// it whenever they store a reference value, so that the number just read is not left beside
// equation settings from before. It handles one entry, so callers repeat it for each duplicate
// position.
void clearEqn(BaseParam& b) {
  b.iEqnRef = 0;
  b.iModel = 0;
  b.lEqnT = false;
  b.lEqnP = false;
}

//! Calls f for (i, j, k) and each further position that a three-index mode names.
template <typename F>
void forModePositions3(std::string_view Mode, int64 i, int64 j, int64 k, F f) {
  // The position as given comes first whatever the mode says, and an unknown mode gets that one
  // alone without complaint; assign3 therefore checks the mode itself. For (1, 2, 3), mode "123"
  // visits all six orders, "12" adds (2, 1, 3) and "23" adds (1, 3, 2). If two indices are equal
  // some positions repeat, so f must tolerate being called twice for the same entry.
  f(i, j, k);
  if (Mode == "123") {
    f(i, k, j);
    f(j, i, k);
    f(j, k, i);
    f(k, i, j);
    f(k, j, i);
  } else if (Mode == "12") {
    f(j, i, k);
  } else if (Mode == "23") {
    f(i, k, j);
  }
}

// ----- messages shared by the readers ---------------------------------------------------------

//! The line ended before its last item (the neutral readers).
[[noreturn]] void stopEndOfLine(std::string_view Name, std::string_view strKind, int64 LineNo, int64 iSection,
                                int64 ios, std::string_view Routine, std::string_view Line) {
  // Reached for a negative read status, which means that the line ran out of items before all
  // targets were filled. A typical cause is an entry in parentheses that lacks its value, because
  // the number of expected items follows from the number of entries.
  IO::write(iMsgUnit,
            "(/, 1X, A, /, 1X, 5A, /, 1X, A, I0, 3A, I0, A, /, 1X, A, I0, A, /, 1X, 3A, /, 1X, A, I0, A, /, 1X, A)",
            "Error: reached the end of the line while trying to read", "species names and/or ", trimmed(Name),
            " parameters of type ", dq(strKind), " from", "line ", LineNo, " of file ", FileName,
            ". The section number is ", iSection, ".", "Check the entries on the line. The value of IOSTAT is ", ios,
            ".", "Stop in routine ", Routine, " (module ParamsRead_routines). The", "first ", nShown,
            " characters of the line of data, which has been", "stripped of any parentheses, are shown below:");
  writeShownLine(Line);
  FatalStop();
}

//! An item that does not convert (the pair, eta and mu/nu readers); Tail1 and Tail2 end it.
[[noreturn]] void stopReadFailure(std::string_view Name, std::string_view strKind, int64 LineNo, int64 iSection,
                                  int64 ios, std::string_view Routine, std::string_view Line,
                                  std::string_view CheckText, std::string_view Tail1, std::string_view Tail2) {
  // Reached for a positive read status, which means that an item was there but could not be
  // converted, for example a name where a number is due. The callers supply CheckText, Tail1 and
  // Tail2 because their wording and line breaks differ slightly.
  IO::write(iMsgUnit,
            "(/, 1X, 2A, /, 1X, 3A, I0, A, /, 1X, 2A, I0, A, /, 1X, A, I0, A, /, 1X, 2A, I0, /, 1X, A, /, 1X, A)",
            "Error: failed to read species names and/or ", trimmed(Name), "parameters of type ", dq(strKind),
            " from line ", LineNo, " of file", FileName, ". The section number is ", iSection, CheckText,
            "the line. The value of IOSTAT is ", ios, ". Stop in routine", Routine,
            " (module ParamsRead_routines). The first ", nShown, Tail1, Tail2);
  writeShownLine(Line);
  FatalStop();
}

//! A derivative value before the base value, for two species. Tail holds the closing lines.
[[noreturn]] void stopNoBase2(std::string_view strKind, std::string_view Name, std::string_view Species1,
                              std::string_view Species2, int64 LineNo, int64 iSection, std::string_view Routine,
                              std::string_view Line, bool lStrippedTail) {
  // A thermal or volumetric number only describes how a parameter changes away from its reference
  // value, so it is refused as long as the pair's lVal flag is unset. CheckSectionOrder makes the
  // same demand for whole sections; this message covers a single pair that the reference section
  // did not give.
  IO::write(iMsgUnit,
            "(/, 1X, 3A, /, 1X, 7A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A, I0, 3A, /, 1X, A, I0, A)",
            "Error: a thermal or volumetric parameter (type ", strKind, ") is", "being read for parameter ",
            trimmed(Name), " (species ", trimmed(Species1), " and ", trimmed(Species2), ")", "from line ", LineNo,
            " of file ", FileName, " before the base value at the",
            "reference temperature and pressure (usually 25 oC and 1 atm)",
            "has been assigned. This is not permitted. The section number", "is ", iSection, ". Stop in routine ",
            Routine, " (module", "ParamsRead_routines). The first ", nShown, " characters of the");
  // The flag changes nothing but the wording and layout of the closing lines. Read_Lambda_ij and
  // Read_Mu_Nu pass true, Read_ThetaPsi_iij passes false.
  if (lStrippedTail)
    IO::write(iMsgUnit, "(1X, A, /, 1X, A)", "line of data, which has been stripped of any parentheses,",
              "are shown below:");
  else
    IO::write(iMsgUnit, "(1X, A)", "current line of data are shown below:");
  writeShownLine(Line);
  FatalStop();
}

//! A derivative value before the base value, for three species.
[[noreturn]] void stopNoBase3(std::string_view strKind, std::string_view Name, std::string_view Species1,
                              std::string_view Species2, std::string_view Species3, int64 LineNo, int64 iSection,
                              std::string_view Routine, std::string_view Line) {
  // The three-species counterpart of stopNoBase2, used for psi, eta and the three-index mu and nu
  // entries. The species are printed in the order of the array indices that were tested.
  IO::write(iMsgUnit,
            "(/, 1X, 3A, /, 1X, 7A, /, 1X, 2A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A, I0, 3A, /, 1X, A, I0, A, /, "
            "1X, A)",
            "Error: a thermal or volumetric parameter (type ", strKind, ") is", "being read for parameter ",
            trimmed(Name), " (species ", trimmed(Species1), ", ", trimmed(Species2), " and ", trimmed(Species3),
            ") from line ", LineNo, " of file ", FileName, " before the base value at",
            "the reference temperature and pressure (usually 25 oC and",
            "1 atm) has been assigned. This is not permitted. The section", "number is ", iSection,
            ". Stop in routine ", Routine, " (module", "ParamsRead_routines). The first ", nShown,
            " characters of the", "current line of data are shown below:");
  writeShownLine(Line);
  FatalStop();
}

//! Reads Line free-format into targets; returns the status.
int64 readItems(std::string_view Line, std::vector<IO::Target>& targets) { return IO::readListTargets(Line, targets); }

//! Reads a line of one neutral species followed by n entries of two symbols and a value, as the
//! eta, mu and nu lines hold them; a failed read stops the run in Routine.
void readNeutralTriples(std::string_view Line, size_t n, std::string& Neutral, std::vector<std::string>& First,
                        std::vector<std::string>& Second, std::vector<real16>& Values, std::string_view Name,
                        std::string_view strKind, int64 LineNo, int64 iSection, std::string_view Routine) {
  // The vectors get their final size before the targets are built, because each target refers to
  // an element inside them. Growing a vector after that could move its elements and leave the
  // targets pointing at freed memory.
  First.assign(n, "");
  Second.assign(n, "");
  Values.assign(n, 0);
  // The order of the targets is the order of the items on the line: the neutral, then symbol,
  // symbol, value for each entry. With n = 2 that makes 1 + 2 * 3 = 7 items; with n = 0 only the
  // neutral is read and the callers' loops do nothing.
  std::vector<IO::Target> targets = {IO::target(Neutral)};
  for (size_t e = 0; e < n; ++e) {
    targets.push_back(IO::target(First[e]));
    targets.push_back(IO::target(Second[e]));
    targets.push_back(IO::target(Values[e]));
  }
  const int64 ios = readItems(Line, targets);
  // Neither stop routine returns, so a caller that gets control back can rely on all items having
  // been filled.
  if (ios < 0) stopEndOfLine(Name, strKind, LineNo, iSection, ios, Routine, Line);
  if (ios > 0)
    stopReadFailure(Name, strKind, LineNo, iSection, ios, Routine, Line, ". Check the entries on",
                    "characters of the current line of data, which has been",
                    "stripped of any parentheses, are shown below:");
}

} // namespace

// ----- assignment with duplicate modes -------------------------------------------------------

void AssignParam_1(Array1<BaseParam>& Values, real16 BaseParam::*Field, real16 Value, int64 i) {
  // One index has no other order, so there is no duplicate mode to apply and nothing that can fail
  // here. The caller has already made sure that i is a species number other than 0.
  Values(i).*Field = Value;
}

// The flag version of AssignParam_1. The readers call the two in turn, first the number and then
// the flag that declares it present.
void AssignParam_L_1(Array1<BaseParam>& Values, bool BaseParam::*Field, bool Value, int64 i) {
  Values(i).*Field = Value;
}

namespace {

// Shared by the number and the flag version, with T being real16 or bool. Routine is passed along
// so that the message names the public function that was called.
template <typename T>
void assign2(Array2<BaseParam>& Values, T BaseParam::*Field, T Value, int64 i, int64 j, std::string_view strDuplicate,
             std::string_view ParamName, std::string_view Routine) {
  Values(i, j).*Field = Value;
  // Trimming lets a mode that is padded with blanks match as well.
  const std::string_view mode = trimmed(strDuplicate);
  // Mode "12" is for pairs whose order has no meaning. Both (i, j) and (j, i) get the value, so
  // later code may look the pair up in either order.
  if (mode == "12") {
    Values(j, i).*Field = Value;
    return;
  }
  // "NO" leaves the mirrored position alone. That is needed when the two indices count different
  // kinds of species: for neutral 2 with cation 5, the position (5, 2) would belong to another
  // pair.
  if (mode == "NO") return;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 2A, /, 1X, A, I0, A, I0, A, /, 1X, 2A)",
            "Error: the value of argument strDuplicate (", dq(mode), ") is not",
            "recognised (while assigning the value of parameter ", trimmed(ParamName), "for species numbers ", i,
            " and ", j, "). Stop in routine", Routine, " (module ParamsRead_routines).");
  FatalStop();
}

// The three-index form of assign2. The permutations themselves come from forModePositions3, so
// that values, flags and the equation reset all reach the same set of positions.
template <typename T>
void assign3(Array3<BaseParam>& Values, T BaseParam::*Field, T Value, int64 i, int64 j, int64 k,
             std::string_view strDuplicate, std::string_view ParamName, std::string_view Routine) {
  const std::string_view mode = trimmed(strDuplicate);
  // The modes are listed here because forModePositions3 treats an unknown one like "NO". Without
  // this test a misspelt mode would store one position and leave its duplicates unset, with no
  // message. A new mode has to be added in both places.
  if (mode == "123" || mode == "12" || mode == "23" || mode == "NO") {
    forModePositions3(mode, i, j, k, [&](int64 a, int64 b, int64 c) { Values(a, b, c).*Field = Value; });
    return;
  }
  Values(i, j, k).*Field = Value;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 2A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, 3A)",
            "Error: the value of argument strDuplicate (", dq(mode), ") is not",
            "recognised (while assigning the value of parameter ", trimmed(ParamName), "for species numbers ", i, ", ",
            j, " and ", k, "). Stop in", "routine ", Routine, " (module ParamsRead_routines).");
  FatalStop();
}

} // namespace

// Stores a number in the chosen field at (i, j) and, for mode "12", at (j, i). ParamName appears
// only in the message for an unknown mode.
void AssignParam_2(Array2<BaseParam>& Values, real16 BaseParam::*Field, real16 Value, int64 i, int64 j,
                   std::string_view strDuplicate, std::string_view ParamName) {
  assign2(Values, Field, Value, i, j, strDuplicate, ParamName, "AssignParam_2");
}

// Must be called with the same indices and mode as the matching AssignParam_2 call. Otherwise a
// position could hold a value without its flag, or a flag without its value.
void AssignParam_L_2(Array2<BaseParam>& Values, bool BaseParam::*Field, bool Value, int64 i, int64 j,
                     std::string_view strDuplicate, std::string_view ParamName) {
  assign2(Values, Field, Value, i, j, strDuplicate, ParamName, "AssignParam_L_2");
}

// Stores a number at (i, j, k) and at the further positions of the mode: six in all for "123", two
// for "12" or "23", one for "NO", if the indices differ.
void AssignParam_3(Array3<BaseParam>& Values, real16 BaseParam::*Field, real16 Value, int64 i, int64 j, int64 k,
                   std::string_view strDuplicate, std::string_view ParamName) {
  assign3(Values, Field, Value, i, j, k, strDuplicate, ParamName, "AssignParam_3");
}

// The flag counterpart of AssignParam_3, and tied to it in the same way: same indices, same mode,
// so that value and flag agree at each permutation.
void AssignParam_L_3(Array3<BaseParam>& Values, bool BaseParam::*Field, bool Value, int64 i, int64 j, int64 k,
                     std::string_view strDuplicate, std::string_view ParamName) {
  assign3(Values, Field, Value, i, j, k, strDuplicate, ParamName, "AssignParam_L_3");
}

// ----- the frame -----------------------------------------------------------------------------

int64 getAbsSectionNumber(std::string_view strKind, int64 iRel, int64 LineNo) {
  // The thousands give the kind and the remainder the parameter group, so kind "V" in group 7 is
  // section 4007. ReadPitzerParams splits section numbers by the same scheme in the other
  // direction, and the two must be changed together.
  if (strKind == "R") return 1000 + iRel;
  if (strKind == "L") return 2000 + iRel;
  if (strKind == "J") return 3000 + iRel;
  if (strKind == "V") return 4000 + iRel;
  if (strKind == "k") return 5000 + iRel;
  IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I0, A, /, 1X, 3A, /, 1X, A)", "Error: parameter type (",
            dq(trimmed(strKind)), ") not recognised (it is", "associated with the data section at or about line ",
            LineNo, " of", "the parameter file ", FileName, "). Stop in routine",
            "getAbsSectionNumber (module ParamsRead_routines).");
  // An unknown kind ends the run here, which is why no value is returned on this path.
  FatalStop();
}

// The answer depends on the group and on which species and parameter sets the run uses, never on
// strKind. A thermal or volumetric section is therefore skipped exactly when its reference section
// is, and the order checks do not trip over a reference section that was passed over.
bool needThisSection(int64 iRel, std::string_view strKind) {
  (void)strKind;
  using namespace Tessel_related;
  switch (iRel) {
    case 1: case 4: case 5: return IonsPresent;
    // Groups 2 and 3 hold the theta and psi values with the symmetrical-mixing term, so they also
    // need that option to be on. With it off, the plain groups 4 and 5 supply the ion pairs alone.
    case 2: case 3: return IonsPresent && SymmetricalMixTerms;
    case 6: case 7: case 8: return NeutralsPresent;
    case 9: case 10: case 11: return IonsPresent && NeutralsPresent;
    case 12: return NeutralsPresent && ExtendedBinaryParams;
    case 13: case 14: return IonsPresent && NeutralsPresent && ExtendedBinaryParams;
    case 15: return NeutralsPresent && ExtendedTernaryParams;
    // Takes groups 16 to 19. Any other number would land here as well, so the range 1 to 19 has to
    // be checked before the call, as ReadPitzerParams does.
    default: return IonsPresent && NeutralsPresent && ExtendedTernaryParams;
  }
}

// Enforces the order of sections in the parameter file, using the list SectionsRead that grows
// with each call. It is called only for sections the run needs, so skipped sections neither
// satisfy nor break a rule.
void CheckSectionOrder(int64 iRel, int64 iBase, int64 LineNo) {
  // The section is recorded before the tests on purpose. A size of 1 then means that this is the
  // first one, and a reference section finds itself in the search below and so passes.
  SectionsRead.push_back({iBase, iRel});
  const int64 iSection = iBase + iRel;
  // The first section that is used must be in the 1001 to 1019 range. If sections 1001 and 2001
  // are both needed, 2001 cannot open the list.
  if (SectionsRead.size() == 1 && iBase != 1000) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
              "Error: the first data section containing Pitzer parameters", "to be read from the file ", FileName,
              " must contain values at the", "reference T and P (and not thermal or volumetric values).",
              "The data section that has been found on line ", LineNo, " is", "numbered ", iSection,
              ". (Sections containing the required", "parameter values are numbered from ", static_cast<int64>(1001),
              " to ", static_cast<int64>(1019), ".) Stop", "in routine CheckSectionOrder (module ParamsRead_routines).");
    FatalStop();
  }
  // Looks for the reference section of the same group. Section 2004 passes once 1004 has been
  // read, but not on the strength of 1002, although both of those fill the same arrays.
  bool lHaveR = false;
  for (const SectionRead& s : SectionsRead) lHaveR = lHaveR || (s.iBase == 1000 && s.iRel == iRel);
  if (!lHaveR) {
    IO::write(iMsgUnit,
              "(/, 1X, A, I0, A, /, 1X, 2A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, "
              "1X, A, I0, A, I0, A, /, 1X, A)",
              "Error: the data section that begins on line ", LineNo, " of file", FileName, " (number ", iSection,
              ") contains thermal or volumetric Pitzer", "parameters belonging to group ", iRel,
              ". However, the parameter", "values at the reference temperature and pressure (data", "section ",
              1000 + iRel, ") have not yet been read. This is not",
              "permitted. The first data section in the file, for each type",
              "of parameter, must contain values at the reference T and P.", "These sections are numbered from ",
              static_cast<int64>(1001), " to ", static_cast<int64>(1019), ".) Stop",
              "in routine CheckSectionOrder (module ParamsRead_routines).");
    FatalStop();
  }
  // The remaining rule concerns only reference sections with the symmetrical-mixing term. Thermal
  // and volumetric sections of groups 2 and 3 may follow the plain ones.
  if (iBase != 1000 || (iRel != 2 && iRel != 3)) return;
  // Group 2 is paired with 4 for cations and group 3 with 5 for anions, since each pair of groups
  // shares its arrays. Read_ThetaPsi_iij ignores a plain line for an ion pair already marked lSym,
  // and that works only if the sections with the extra term come first. So 1002 followed by 1004
  // is accepted, and 1004 followed by 1002 stops the run.
  const int64 iPlain = iRel == 2 ? 4 : 5;
  // Writing the bound as n + 1 < size leaves out the section just recorded and avoids subtracting
  // from an unsigned size.
  for (size_t n = 0; n + 1 < SectionsRead.size(); ++n)
    if (SectionsRead[n].iBase == 1000 && SectionsRead[n].iRel == iPlain) {
      IO::write(iMsgUnit,
                "(/, 1X, A, I0, A, /, 1X, I0, 5A, /, 1X, 2A, /, 1X, A, /, 1X, A, /, 1X, I0, A, /, 1X, A, /, 1X, A, /, "
                "1X, A)",
                "Error: the data section (number ", iSection, ") that begins on line", LineNo, " of file ", FileName,
                "  contains parameters for ", iRel == 2 ? "Theta(cc)" : "Theta(aa)", " and",
                iRel == 2 ? "Psi(cca)" : "Psi(aac)", " interactions that include an additional mixing",
                "term. However, the data section containing the equivalent",
                "parameters without the additional term (section number", 1000 + iPlain,
                ") has already been read. This is not permitted. If the",
                "parameters with the additional term are being used, the",
                "data section containing them must be read first. Stop",
                "in routine CheckSectionOrder (module ParamsRead_routines).");
      FatalStop();
    }
}

// Works through section 1000, which must be the next section on the unit and must hold a
// temperature line, a pressure line and the end marker, in that order. It has to run before
// ReadPitzerParams: that routine takes section 1000 as group 0 and stops on it.
void ReadReferenceTP(int64& LineNo, int64 iUnit) {
  std::string Line;
  int64 iSection = 0;
  bool lFinish = false;
  GeneralRead_routines::SectionStart(LineNo, iUnit, FileName, iSection, lFinish);
  // The end-of-data marker is tested before the section number, because iSection need not mean
  // anything once the data have ended.
  if (lFinish) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the end-of-data marker has been found on line ", LineNo, "of file ", FileName,
              " while searching for the data section that", "contains the reference temperature and pressure of the",
              "parameters. Stop in routine ReadReferenceTP", "(module ParamsRead_routines).");
    FatalStop();
  }
  if (iSection != 1000) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, 3A, I0, A, /, 1X, A, /, 1X, A, /, 1X, A)",
              "Error: the start of data section (", iSection, ") has been found on", "line ", LineNo, " of file ",
              FileName, " when section ", static_cast<int64>(1000), " is expected",
              "(the section containing the reference temperatures and",
              "pressures for the parameters). Stop in routine", "ReadReferenceTP (module ParamsRead_routines).");
    FatalStop();
  }
  const char* Descriptions[2] = {"temperature", "pressure"};
  const char* Markers[2] = {"TREF:", "PREF:"};
  // The two lines are read in fixed order, so a pressure line in front of the temperature line
  // stops the run: its text does not contain the marker expected in the first pass.
  for (int d = 0; d < 2; ++d) {
    const std::string_view desc = Descriptions[d], marker = Markers[d];
    int64 iEnd = 0;
    ReadLine(Line, ReferenceLineLength, LineNo, iUnit, FileName, &iEnd);
    if (iEnd != 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, 2A, /, 1X, A, /, 1X, 2A, I0, A, /, 1X, A)",
                "Error: end-of-file encountered at line ", LineNo, " of file ", FileName,
                "when trying to read a line of data (containing the reference", desc, " within data section ",
                static_cast<int64>(1000), "). Stop in routine", "ReadreferenceTP (module ParamsRead_routines).");
      FatalStop();
    }
    // A continuation line is refused here as well, since each reference value has to fit on one
    // physical line.
    if (GeneralRead_routines::getTypeLine(Line, LineNo, FileName) != GeneralRead_routines::DataLine) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, /, 1X, 3A, I0, A, /, 1X, 3A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: the non-blank, non-comment, line in section ", static_cast<int64>(1000), "of file ", FileName,
                " (at line number ", LineNo, ") does not appear to", "contain data. The reference ", desc,
                " is being searched for.", "Stop in routine ReadReferenceTP (module ParamsRead_routines).",
                "The first ", nShown, " characters of the line are shown", "below:");
      writeShownLine(Line);
      FatalStop();
    }
    // The marker may stand anywhere on the line, but it must match in capitals and include the
    // colon.
    const size_t at = Line.find(marker);
    if (at == std::string::npos) {
      IO::write(iMsgUnit, "(/, 1X, 3A, I0, A, /, 1X, 3A, I0, A, /, 1X, 3A, /, 1X, A, /, 1X, A, I0, A)",
                "Error: the data marker ", marker, " is expected on line ", LineNo, " of", "file ", FileName,
                " (section ", static_cast<int64>(1000), "), but has not been found. This",
                "marker precedes the value of the reference ", desc, ". Stop in",
                "routine ReadReferenceTP (module ParamsRead_routines). The", "first ", nShown,
                " characters of the line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    real16 value = 0;
    // Reading starts right behind the marker. For a line "TREF: 298.15" the marker is found at 0
    // and is 5 characters long, so the read sees " 298.15".
    const int64 ios = IO::readList(std::string_view(Line).substr(at + marker.size()), value);
    // Negative means that nothing follows the marker; the positive case further down means that
    // something follows but is not a number.
    if (ios < 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 3A, I0, A, /, 1X, 3A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: there has been an end-of-line error (IOSTAT = ", ios, ")",
                "while trying to read the reference ", desc, " from line ", LineNo, " of", "file ", FileName,
                ". Stop in routine ReadReferenceTP (module", "ParamsRead_routines). The first ", nShown,
                " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    if (ios > 0) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 3A, I0, A, /, 1X, 2A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: there has been an error (IOSTAT = ", ios, ") while", "trying to read the reference ", desc,
                " from line ", LineNo, " of file", FileName, ". Stop in routine ReadReferenceTP (module",
                "ParamsRead_routines). The first ", nShown, " characters of the", "line are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
  }
  int64 iEnd = 0;
  ReadLine(Line, ReferenceLineLength, LineNo, iUnit, FileName, &iEnd);
  if (iEnd != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, 2A, /, 1X, 2A, /, 1X, A, I0, A, /, 1X, 2A, /, 1X, A)",
              "Error: end-of-file encountered at line ", LineNo, " of file ", FileName,
              "when trying to read a line that contains the marker ", dq("END"), "for the end of data section ",
              static_cast<int64>(1000), " (containing the reference", "pressure",
              "). Stop in routine ReadreferenceTP (module", "ParamsRead_routines).");
    FatalStop();
  }
  // The end marker must come directly after the pressure line. A further data line at this point
  // is an error and is not skipped.
  if (GeneralRead_routines::getTypeLine(Line, LineNo, FileName) != GeneralRead_routines::SectionEndLine) {
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: failed to find the end section marker ", dq("END"), " for", "data section ",
              static_cast<int64>(1000), " in file ", FileName, ". This marker should be",
              "on the first non-blank, non-comment, line following the", "data. Stop in routine ReadReferenceTP (module",
              "ParamsRead_routines). The first ", nShown, " characters of the", "line are shown below:");
    writeShownLine(Line);
    FatalStop();
  }
}

// Reads section after section until the end-of-data marker. Inside a section, physical lines are
// gathered into logical lines, and a logical line is handed to ReadParamsFromLine only when the
// next data line or the section end shows that it is complete. Species symbols are looked up
// during this, so the species of the run must be set up before the call.
void ReadPitzerParams(int64& LineNo, int64 iUnit) {
  for (;;) {
    int64 iSection = 0;
    bool lFinish = false;
    GeneralRead_routines::SectionStart(LineNo, iUnit, FileName, iSection, lFinish);
    if (lFinish) return;
    // Integer division drops the remainder: 4007 gives base 4000 and group 7. Section 1000 gives
    // group 0 and 1020 gives group 20, and both are rejected below.
    const int64 iBase = (iSection / 1000) * 1000;
    const int64 iRel = iSection - iBase;
    // This test also protects the array access that follows, because it keeps iBase / 1000 - 1
    // between 0 and 4.
    if (iBase < 1000 || iBase > 5000 || iRel < 1 || iRel > 19) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, I2, A, /, 1X, A, /, 1X, A)",
                "Error: failed to recognise the data section number (", iSection, ")", "on line ", LineNo,
                " of file ", FileName, ". The section number consists",
                "of a base component, that indicates the parameter type,", "plus an additional value of 1 - ",
                static_cast<int64>(19), " that identifies", "the Pitzer parameter. Stop in routine ReadPitzerParams",
                "(module ParamsRead_routines).");
      FatalStop();
    }
    const char* Kinds[5] = {"R", "L", "J", "V", "k"};
    // The order of Kinds must match the bases in getAbsSectionNumber: base 4000 gives index 3 and
    // so "V".
    strKindCurrent = Kinds[iBase / 1000 - 1];
    // An unneeded section is passed over before CheckSectionOrder sees it, so it is not recorded.
    // A file may therefore hold sections for species types that this run does not have, wherever
    // they stand.
    if (!needThisSection(iRel, strKindCurrent)) {
      GeneralRead_routines::SectionEnd(LineNo, iUnit, FileName, iSection);
      continue;
    }
    CheckSectionOrder(iRel, iBase, LineNo);
    // Starting empty keeps the last line of the section before from being read again under the new
    // section's group and kind. It also lets a continuation line at the top of a section be
    // recognised as having nothing to continue.
    LogicalLine.clear();
    int64 nContinuation = 0;
    // Messages about a logical line name its first physical line.
    int64 iFirstLine = LineNo;
    // Goes through the lines of one section. It is left only by the section end marker; running
    // out of file or meeting an unknown line type stops the run.
    for (;;) {
      int64 iEnd = 0;
      ReadLine(PhysicalLine, PhysicalLineLength, LineNo, iUnit, FileName, &iEnd);
      if (iEnd != 0) {
        IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, 2A, /, 1X, A, I0, A, /, 1X, A)",
                  "Error: end-of-file encountered at line ", LineNo, " of file", FileName,
                  "when trying to read a line of data (containing Pitzer", "parameters) within data section ",
                  iSection, ". Stop in routine", "ReadPitzerParams (module ParamsRead_routines).");
        FatalStop();
      }
      const int64 iType = GeneralRead_routines::getTypeLine(PhysicalLine, LineNo, FileName);
      if (iType == GeneralRead_routines::DataLine) {
        // A new data line proves that the one held so far has no more continuations, so that one
        // is processed now, before it is overwritten. For the first data line of a section nothing
        // is held yet and the call is skipped.
        if (!trimmed(LogicalLine).empty()) ReadParamsFromLine(LogicalLine, iFirstLine, iRel, strKindCurrent);
        LogicalLine = PhysicalLine;
        iFirstLine = LineNo;
        // The limit on continuation lines applies to each logical line separately, so the count
        // starts again here.
        nContinuation = 0;
      } else if (iType == GeneralRead_routines::ContinuationLine) {
        ++nContinuation;
        // A continuation needs a data line before it in the same section. Without this stop, its
        // items would be taken as the start of a line, and values could be read as belonging to
        // other species.
        if (trimmed(LogicalLine).empty()) {
          IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, A, /, 1X, 3A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
                    "Error: string ", dq("Line"), " is empty (it should contain a line of",
                    "data, or the first part of a line if it is continued over",
                    "multiple lines). The current position in file ", FileName, " is line", "number ", LineNo,
                    " and section number ", iSection, ". Stop in routine ",
                    "ReadPitzerParams (module ParamsRead_routines).");
          FatalStop();
        }
        // The current line is already counted, so exactly maxContinuationLines are allowed and the
        // next one stops the run.
        if (nContinuation > maxContinuationLines) {
          IO::write(iMsgUnit, "(/, 1X, A, I2, A, /, 1X, 3A, /, 1X, A, /, 1X, 3A, I0, A, I0, A, /, 1X, A, /, 1X, A)",
                    "Error: the maximum number of continuation lines (", maxContinuationLines, ") has",
                    "been exceeded. (These are indicated by an ", dq("&"), " as the",
                    "first non-blank character on a line.) The current position", "in file ", FileName,
                    " is line number ", LineNo, " and section number ", iSection, ".",
                    "Stop in routine ReadPitzerParams (module", "ParamsRead_routines).");
          FatalStop();
        }
        // The marker goes: kept, it would stand among the items of the joined line.
        std::string_view Rest = std::string_view(PhysicalLine).substr(1);
        // If only blanks follow the marker, Rest becomes empty, and the line adds no items
        // although it still counts towards the limit. Rest is a view into PhysicalLine, so it must
        // be used before the next ReadLine call.
        const size_t first = Rest.find_first_not_of(' ');
        Rest = first == std::string_view::npos ? std::string_view() : trimmed(Rest.substr(first));
        // The 1 stands for the blank that is put between the two parts when they are joined. Held
        // text of 70 characters and a rest of 30 give 101. Testing before the join means that
        // LogicalLine never exceeds its limit through a continuation.
        const int64 Length = static_cast<int64>(trimmed(LogicalLine).size() + 1 + Rest.size());
        if (Length > LogicalLineLength) {
          IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, 3A, I0, A, /, 1X, A, I0, A, /, 1X, A)",
                    "Error: the line of data (including any continuation lines)", "is too long (", Length,
                    " characters). The maximum total length", "of a line of parameters is ", LogicalLineLength,
                    " characters. The current", "position in file ", FileName, " is line number ", LineNo,
                    " and section", "number ", iSection, ". Stop in routine ReadPitzerParams (module",
                    "ParamsRead_routines).");
          FatalStop();
        }
        // The blank keeps the last item of one line and the first item of the next from running
        // together into one. It also means that an item cannot be split across two physical lines.
        LogicalLine = std::string(trimmed(LogicalLine)) + " " + std::string(Rest);
      } else if (iType == GeneralRead_routines::SectionEndLine) {
        break;
      } else {
        IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, /, 1X, 3A, I0, A, I0, A, /, 1X, A)",
                  "Error: routine getTypeLine has returned a status value", "(", iType,
                  ") which is not recognised. The current position in", "file ", FileName, " is line number ", LineNo,
                  " and section number ", iSection, ".", "Stop in routine ReadPitzerParams (module ParamsRead_routines).");
        FatalStop();
      }
    }
    // The last logical line of a section has no data line after it to trigger its processing, so
    // it is handled here. Without this call each section would lose its final line. A section with
    // no data leaves the string empty and nothing is done.
    if (!trimmed(LogicalLine).empty()) ReadParamsFromLine(LogicalLine, iFirstLine, iRel, strKindCurrent);
  }
}

// Prepares one complete logical line and passes it to the reader for its group. Line is changed in
// place: after the call its parentheses are gone, so the caller must not expect the original text.
void ReadParamsFromLine(std::string& Line, int64 LineNo, int64 iRel, std::string_view strKind) {
  using namespace ParamsBase_routines;
  // The pairs have to be counted before they are blanked, since afterwards nothing marks where an
  // entry begins. The count tells the readers how many entries to expect: two names, a number,
  // then "(X 0.1) (Y 0.2)" gives 2.
  const int64 nPairs = GeneralRead_routines::numPairsParentheses(Line, LineNo, FileName);
  if (nPairs >= 1) Strings_routines::BlankParentheses(Line);
  // ReadPitzerParams has already skipped unneeded sections. Repeating the test keeps the same rule
  // for a direct call to this function.
  if (!needThisSection(iRel, strKind)) return;
  // The kind does not influence the choice: all five kinds of a group go to the same reader and
  // arrays, and the reader picks the field. Groups 2 and 4 share their arrays, as do 3 and 5.
  // Groups 15 to 19 get two arrays each, because an entry may turn out to need two or three
  // indices.
  switch (iRel) {
    case 1: Read_BC_ca(Line, LineNo, iRel, BC_ca, strKind); break;
    case 2: Read_ThetaPsi_iij(Line, LineNo, iRel, Base_Theta_cc, Base_Psi_cca, nPairs, strKind, "theta_cc(S)", "psi_cca"); break;
    case 3: Read_ThetaPsi_iij(Line, LineNo, iRel, Base_Theta_aa, Base_Psi_aac, nPairs, strKind, "theta_aa(S)", "psi_aac"); break;
    case 4: Read_ThetaPsi_iij(Line, LineNo, iRel, Base_Theta_cc, Base_Psi_cca, nPairs, strKind, "theta_cc", "psi_cca"); break;
    case 5: Read_ThetaPsi_iij(Line, LineNo, iRel, Base_Theta_aa, Base_Psi_aac, nPairs, strKind, "theta_aa", "psi_aac"); break;
    case 6: Read_Lambda_n2_Mu_n3(Line, LineNo, iRel, Base_Lambda_n2, nPairs, strKind, "lambda_n2"); break;
    case 7: Read_Lambda_ij(Line, LineNo, iRel, Base_Lambda_nn, nPairs, strKind, "lambda_nn"); break;
    case 8: Read_Lambda_n2_Mu_n3(Line, LineNo, iRel, Base_Mu__n3, nPairs, strKind, "mu_n3"); break;
    case 9: Read_Lambda_ij(Line, LineNo, iRel, Base_Lambda_nc, nPairs, strKind, "lambda_nc"); break;
    case 10: Read_Lambda_ij(Line, LineNo, iRel, Base_Lambda_na, nPairs, strKind, "lambda_na"); break;
    case 11: Read_Eta_nca(Line, LineNo, iRel, Base_Eta_nca, nPairs, strKind, "eta_nca"); break;
    case 12: Read_Lambda_n2_Mu_n3(Line, LineNo, iRel, Base_LambdaStar_n2, nPairs, strKind, "lambdaStar_n2"); break;
    case 13: Read_Lambda_ij(Line, LineNo, iRel, Base_LambdaStar_nc, nPairs, strKind, "lambdaStar_nc"); break;
    case 14: Read_Lambda_ij(Line, LineNo, iRel, Base_LambdaStar_na, nPairs, strKind, "lambdaStar_na"); break;
    case 15: Read_Mu_Nu(Line, LineNo, iRel, Base_Mu_n2n, Base_Mu_nnn, nPairs, strKind, "mu_n2n and mu_nnn"); break;
    case 16: Read_Mu_Nu(Line, LineNo, iRel, Base_Mu_n2c, Base_Mu_nnc, nPairs, strKind, "mu_n2c and mu_nnc"); break;
    case 17: Read_Mu_Nu(Line, LineNo, iRel, Base_Mu_n2a, Base_Mu_nna, nPairs, strKind, "mu_n2a and mu_nna"); break;
    case 18: Read_Mu_Nu(Line, LineNo, iRel, Base_Nu_nc2, Base_Nu_ncc, nPairs, strKind, "nu_nc2 and nu_ncc"); break;
    case 19: Read_Mu_Nu(Line, LineNo, iRel, Base_Nu_na2, Base_Nu_naa, nPairs, strKind, "nu_na2 and nu_naa"); break;
    default: break;
  }
}

// ----- the line readers ----------------------------------------------------------------------

void Read_BC_ca(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParamBC>& BC, std::string_view strKind) {
  // Reads one cation-anion pair for each line. The item count is fixed by the kind, which is why
  // this reader takes no number of entries, unlike the others. Syntax is checked before the ions
  // are looked up, so a faulty line stops the run even if its ions are not in use.
  const int64 iSection = getAbsSectionNumber(strKind, iRel, LineNo);
  const bool lR = strKind == "R";
  std::string Cation, Anion;
  FixedArray<real16, 9> x;
  std::vector<IO::Target> targets = {IO::target(Cation), IO::target(Anion)};
  // A reference line has nine numbers after the two names: five coefficients, two alphas, omega
  // and mMax. The other kinds have only the five coefficients, so there the last four elements of
  // x are not read.
  for (int64 n = 1; n <= (lR ? 9 : 5); ++n) targets.push_back(IO::target(x(n)));
  const int64 ios = readItems(Line, targets);
  if (ios < 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 3A, /, 1X, I0, 3A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, I0, A, /, 1X, A)",
              "Error: reached the end of the line while trying to read ion",
              "names and/or beta and C parameters of type ", dq(strKind), " from line", LineNo, " of file ", FileName,
              ". The section number is ", iSection, ". Check the", "entries on the line. The value of IOSTAT is ", ios,
              ". Stop in", "routine Read_BC_ca (module ParamsRead_routines). The first", nShown,
              " characters of the line of data, which has been stripped", "of any parentheses, are shown below:");
    writeShownLine(Line);
    FatalStop();
  }
  if (ios > 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 2A, A, I0, 3A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
              "Error: failed to read ion names and/or beta and C parameters", "of type ", dq(strKind), " from line ",
              LineNo, " of file ", FileName, ". The section", "number is ", iSection,
              ". Check the entries on the line. The value", "of IOSTAT is ", ios,
              ". Stop in routine Read_BC_ca (module", "ParamsRead_routines). The first ", nShown, " characters of the",
              "current line of data, which has been stripped of any", "parentheses, are shown below:");
    writeShownLine(Line);
    FatalStop();
  }
  const int64 ic = getSpeciesByName(symbol12(Cation), 1);
  const int64 ia = getSpeciesByName(symbol12(Anion), 2);
  // A lookup result of 0 means that the ion is not among the species of this run. The line is then
  // dropped quietly, as a parameter file may cover more species than one run uses.
  if (ic == 0 || ia == 0) return;
  BaseParamBC& b = BC(ic, ia);
  // The order here is the order of the numbers on the line. x counts from 1 and terms from 0,
  // hence the n + 1 below: beta2 is terms[2] and takes x(3).
  ParamsBase_routines::ParamTerms* terms[5] = {&b.beta0, &b.beta1, &b.beta2, &b.C0, &b.C1};
  if (lR) {
    for (int n = 0; n < 5; ++n) terms[n]->Val = x(n + 1);
    b.alpha = x(6);
    b.alpha2 = x(7);
    b.omega = x(8);
    b.mMax = x(9);
    b.lVal = true;
    // The same reset that clearEqn makes for the other parameters: a directly read value replaces
    // any link to an equation. One position is enough, since the array is always indexed cation
    // first, anion second.
    b.iEqnRef = 0;
    b.iModel = 0;
    b.lEqnT = false;
    b.lEqnP = false;
    return;
  }
  // L serves as the starting choice and is replaced for the other three kinds. The pointer lets a
  // single loop fill the same field in all five coefficients.
  real16 ParamsBase_routines::ParamTerms::*member = &ParamsBase_routines::ParamTerms::L;
  if (strKind == "J") member = &ParamsBase_routines::ParamTerms::J;
  if (strKind == "V") member = &ParamsBase_routines::ParamTerms::V;
  if (strKind == "k") member = &ParamsBase_routines::ParamTerms::k;
  for (int n = 0; n < 5; ++n) terms[n]->*member = x(n + 1);
  // One flag covers both kinds of the group, as in kindFlag. The reference values and alphas set
  // earlier stay as they are.
  if (strKind == "L" || strKind == "J") b.lParT = true;
  else b.lParP = true;
}

void Read_ThetaPsi_iij(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParam>& Theta,
                       Array3<BaseParam>& Psi, int64 nPairs, std::string_view strKind, std::string_view ThetaName,
                       std::string_view PsiName) {
  using Tessel_related::AnCHRG;
  using Tessel_related::CatCHRG;
  constexpr std::string_view Routine = "Read_ThetaPsi_iij";
  // A line names two ions of like sign, then optionally their theta, then one psi entry for each
  // ion of opposite sign. Groups 2 and 4 have cations in front and groups 3 and 5 anions. The
  // steps run from reading and charge check to the theta part and then the psi entries.
  const int64 iSection = getAbsSectionNumber(strKind, iRel, LineNo);
  const bool lSymmSection = iRel == 2 || iRel == 3;
  const int64 iLikeType = iRel == 2 || iRel == 4 ? 1 : 2;
  // The species types of cations and anions are 1 and 2, so 3 minus one gives the other.
  const int64 iPartnerType = 3 - iLikeType;

  // ReadThetaPsiLine: theta stands on the line when its third item reads as a number.
  std::string Ion1, Ion2;
  real16 theta = 0, alpha = 0;
  bool lThetaOnLine = false;
  {
    std::string a, b;
    real16 x = 0;
    // A trial read of two names and one number, whose results are thrown away; only the status
    // counts. "A B 0.05 C 0.01" succeeds, so theta is present. "A B C 0.01" fails at C, so the
    // line holds psi values only. A line with just two names ends early and also counts as having
    // no theta.
    lThetaOnLine = IO::readList(Line, a, b, x) == 0;
  }
  // Sized once, before the targets take references to the elements, and not resized later.
  std::vector<std::string> Partners(static_cast<size_t>(nPairs));
  std::vector<real16> PsiValues(static_cast<size_t>(nPairs), 0);
  std::vector<IO::Target> targets = {IO::target(Ion1), IO::target(Ion2)};
  if (lThetaOnLine) {
    targets.push_back(IO::target(theta));
    // In the sections with the symmetrical-mixing term an alpha follows theta for each kind, so it
    // has to be read to keep the later items in step. It is stored only for kind "R".
    if (lSymmSection) targets.push_back(IO::target(alpha));
  }
  for (size_t n = 0; n < Partners.size(); ++n) {
    targets.push_back(IO::target(Partners[n]));
    targets.push_back(IO::target(PsiValues[n]));
  }
  const int64 ios = readItems(Line, targets);
  if (ios < 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, 6A, /, 1X, A, I0, 3A, I0, A, /, 1X, A, /, 1X, I0, 3A, /, 1X, A, I0, A, /, 1X, A)",
              "Error: reached the end of the line while trying to read", "species names and/or ", trimmed(ThetaName),
              " and ", trimmed(PsiName), " parameters of type ", dq(strKind), "from line ", LineNo, " of file ",
              FileName, ". The section number is ", iSection, ".", "Check the entries on the line. The value of IOSTAT is ",
              ios, ". Stop in routine ", Routine, " (module ParamsRead_routines).", "The first ", nShown,
              " characters of the line of data, which has", "been stripped of any parentheses, are shown below:");
    writeShownLine(Line);
    FatalStop();
  }
  if (ios > 0) {
    IO::write(iMsgUnit, "(/, 1X, 4A, /, 1X, 3A, I0, A, /, 1X, 2A, I0, A, /, 1X, A, I0, A, /, 1X, 2A, I0, /, 1X, A, /, 1X, A)",
              "Error: failed to read species names and/or ", trimmed(ThetaName), " and ", trimmed(PsiName),
              "parameters of type ", dq(strKind), " from line ", LineNo, " of file", FileName,
              ". The section number is ", iSection, ". Check the entries on", "the line. The value of IOSTAT is ", ios,
              ". Stop in routine", Routine, " (module ParamsRead_routines). The first ", nShown,
              "characters of the current line of data, which has been", "stripped of any parentheses, are shown below:");
    writeShownLine(Line);
    FatalStop();
  }
  Ion1 = symbol12(Ion1);
  Ion2 = symbol12(Ion2);
  const int64 i1 = getSpeciesByName(Ion1, iLikeType);
  const int64 i2 = getSpeciesByName(Ion2, iLikeType);
  // If either like ion is not in the run, theta and all psi entries of the line concern an absent
  // pair, so the whole line is left.
  if (i1 == 0 || i2 == 0) return;

  // TestIonChargesSymm: the symmetrical-mixing term is defined for ions of one charge only.
  if (lSymmSection) {
    const real16 z1 = iRel == 2 ? CatCHRG(i1) : AnCHRG(i1);
    const real16 z2 = iRel == 2 ? CatCHRG(i2) : AnCHRG(i2);
    // Charges are held as floating-point numbers, so they are rounded to whole numbers before the
    // comparison. Charges of 1 and 2 stop the run, while tiny rounding differences do not matter.
    // The test comes before anything is stored.
    if (llroundq(z1) != llroundq(z2)) {
      const char* like = iRel == 2 ? "cations" : "anions";
      const char* partner = iRel == 2 ? "anions" : "cations";
      IO::write(iMsgUnit,
                "(/, 1X, 7A, I0, /, 1X, 3A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, /, 1X, 3A, /, 1X, 2A, /, 1X, A, /, "
                "1X, A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: the first two ", like, " (", trimmed(Ion1), " and ", trimmed(Ion2), ") on line ", LineNo,
                "of file ", FileName, " have different charge magnitudes. This", "section (no. ", iRel,
                ") is only for theta(ii) and psi(iij)", "parameters that include the additional term for symmetrical",
                "mixing (for two ions of the same charge type and same charge", "magnitude). The two ", like,
                " specified at the beginning of all", "lines in this section, and the corresponding one for ", partner,
                "must therefore have the same charge magnitude. Stop in",
                "routine TestIonChargesSymm (module ParamsRead_routines). The", "first ", nShown,
                " characters of the current line of data are", "shown below:");
      writeShownLine(Line);
      FatalStop();
    }
  }
  // A pair that carries the symmetrical-mixing term takes nothing from a plain line.
  if (!lSymmSection && Theta(i1, i2).lSym) return;
  // The test does not depend on whether theta stands on this line: a thermal or volumetric line
  // with psi entries only also needs a reference theta for its pair.
  if (strKind != "R" && !Theta(i1, i2).lVal)
    stopNoBase2(strKind, ThetaName, Ion1, Ion2, LineNo, iSection, Routine, Line, false);

  const std::string theta_(trimmed(ThetaName)), psi_(trimmed(PsiName));
  if (lThetaOnLine) {
    if (strKind == "R") {
      // A plain section stores alpha as 0, so the field is defined for both sorts of section. Mode
      // "12" writes both orders of the two like ions, which lets the line name them in either
      // order.
      AssignParam_2(Theta, &BaseParam::alpha, lSymmSection ? alpha : 0, i1, i2, "12", theta_ + "%alpha_ii");
      AssignParam_L_2(Theta, &BaseParam::lSym, lSymmSection, i1, i2, "12", theta_ + "%lSym");
      AssignParam_2(Theta, &BaseParam::Val, theta, i1, i2, "12", theta_);
      AssignParam_L_2(Theta, &BaseParam::lVal, true, i1, i2, "12", theta_ + "%lVal");
      // The assign functions write a single field, so the equation reset has to be made for both
      // orders by hand. Skipping the second would leave (i1, i2) and (i2, i1) in different states.
      clearEqn(Theta(i1, i2));
      clearEqn(Theta(i2, i1));
    } else {
      // Only the one derivative and its flag are written. Reference value, alpha, lSym and
      // equation settings stay as the reference section left them.
      AssignParam_2(Theta, kindValue(strKind), theta, i1, i2, "12", theta_);
      AssignParam_L_2(Theta, kindFlag(strKind), true, i1, i2, "12", theta_ + kindSuffix(strKind));
    }
  }
  for (size_t n = 0; n < Partners.size(); ++n) {
    const std::string Partner = symbol12(Partners[n]);
    const int64 ip = getSpeciesByName(Partner, iPartnerType);
    // An absent partner costs only its own entry; the following ones are still read. This differs
    // from an absent like ion, which ends the whole line.
    if (ip == 0) continue;
    // Each psi entry is tested for itself, because the reference section may have given some
    // partners of a pair and not others.
    if (strKind != "R" && !Psi(i1, i2, ip).lVal)
      stopNoBase3(strKind, PsiName, Ion1, Ion2, Partner, LineNo, iSection, Routine, Line);
    if (strKind == "R") {
      // The partner stays in the third index and mode "12" swaps only the two like ions. With ions
      // 1 and 2 and partner 4, the positions (1, 2, 4) and (2, 1, 4) are filled.
      AssignParam_L_3(Psi, &BaseParam::lSym, lSymmSection, i1, i2, ip, "12", psi_ + "%lSym");
      AssignParam_3(Psi, &BaseParam::Val, PsiValues[n], i1, i2, ip, "12", psi_);
      AssignParam_L_3(Psi, &BaseParam::lVal, true, i1, i2, ip, "12", psi_ + "%lVal");
      // Both orders again, for the same reason as with theta.
      clearEqn(Psi(i1, i2, ip));
      clearEqn(Psi(i2, i1, ip));
    } else {
      AssignParam_3(Psi, kindValue(strKind), PsiValues[n], i1, i2, ip, "12", psi_);
      AssignParam_L_3(Psi, kindFlag(strKind), true, i1, i2, ip, "12", psi_ + kindSuffix(strKind));
    }
  }
}

void Read_Lambda_n2_Mu_n3(std::string_view Line, int64 LineNo, int64 iRel, Array1<BaseParam>& Base, int64 nEntries,
                          std::string_view strKind, std::string_view ParamName) {
  constexpr std::string_view Routine = "Read_Lambda_n2_Mu_n3";
  // These parameters involve one neutral with itself, so an entry needs a single symbol and the
  // line has no leading species that applies to all entries. One line can thus hold values for
  // several unrelated neutrals.
  const int64 iSection = getAbsSectionNumber(strKind, iRel, LineNo);
  const bool lAlpha = iRel == 12;
  const size_t n = static_cast<size_t>(nEntries);
  std::vector<std::string> Symbols(n);
  std::vector<real16> Values(n, 0), Alphas(n, 0);
  std::vector<IO::Target> targets;
  for (size_t e = 0; e < n; ++e) {
    targets.push_back(IO::target(Symbols[e]));
    targets.push_back(IO::target(Values[e]));
    // Group 12 has three items for each entry: symbol, value, alpha. Alpha is expected for all
    // kinds, although only reference lines store it. For groups 6 and 8 an entry has two items.
    if (lAlpha) targets.push_back(IO::target(Alphas[e]));
  }
  const int64 ios = readItems(Line, targets);
  if (ios < 0) stopEndOfLine(ParamName, strKind, LineNo, iSection, ios, Routine, Line);
  if (ios > 0) {
    IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 2A, A, I0, 3A, /, 1X, A, I0, A, /, 1X, A, I0, 3A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A)",
              "Error: failed to read species names and/or ", trimmed(ParamName), " parameters", "of type ",
              dq(strKind), " from line ", LineNo, " of file ", FileName, ". The section", "number is ", iSection,
              ". Check the entries on the line. The value", "of IOSTAT is ", ios, ". Stop in routine ", Routine,
              " (module", "ParamsRead_routines). The first ", nShown, " characters of the",
              "current line of data, which has been stripped of any", "parentheses, are shown below:");
    writeShownLine(Line);
    FatalStop();
  }
  const std::string name(trimmed(ParamName));
  for (size_t e = 0; e < n; ++e) {
    const std::string Symbol = symbol12(Symbols[e]);
    const int64 i = getSpeciesByName(Symbol, 3);
    // Species type 3 stands for neutrals. An unknown one skips this entry only, since the entries
    // are independent of each other.
    if (i == 0) continue;
    // Entries handled before this one have already been stored when the stop occurs; that has no
    // effect, as the run ends.
    if (strKind != "R" && !Base(i).lVal) {
      IO::write(iMsgUnit, "(/, 1X, 3A, /, 1X, 5A, /, 1X, A, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A, I0, 3A, /, 1X, A, I0, A, /, 1X, A)",
                "Error: a thermal or volumetric parameter (type ", strKind, ") is", "being read for parameter ", name,
                " (species ", trimmed(Symbol), ") from", "line ", LineNo, " of file ", FileName,
                " before the base value at the", "reference temperature and pressure (usually 25 oC and 1 atm)",
                "has been assigned. This is not permitted. The section number", "is ", iSection,
                ". Stop in routine ", Routine, " (module", "ParamsRead_routines). The first ", nShown,
                " characters of the", "current line of data are shown below:");
      writeShownLine(Line);
      FatalStop();
    }
    if (strKind == "R") {
      if (lAlpha) AssignParam_1(Base, &BaseParam::alpha, Alphas[e], i);
      AssignParam_1(Base, &BaseParam::Val, Values[e], i);
      AssignParam_L_1(Base, &BaseParam::lVal, true, i);
      clearEqn(Base(i));
    } else {
      // Kind "R" has its own branch above because it also resets the equation settings and may
      // carry an alpha; the other kinds touch just one number and one flag.
      AssignParam_1(Base, kindValue(strKind), Values[e], i);
      AssignParam_L_1(Base, kindFlag(strKind), true, i);
    }
  }
}

void Read_Lambda_ij(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParam>& Base, int64 nEntries,
                    std::string_view strKind, std::string_view ParamName) {
  constexpr std::string_view Routine = "Read_Lambda_ij";
  // The line starts with a neutral that applies to all its entries, each of which names a partner
  // and a value. Groups 7, 9, 10, 13 and 14 differ only in the partner's type, the duplicate mode
  // and whether an alpha is present, and the next lines settle these three points.
  const int64 iSection = getAbsSectionNumber(strKind, iRel, LineNo);
  // Group 7 pairs neutrals with neutrals, groups 9 and 13 with cations, and the remaining groups
  // 10 and 14 with anions.
  const int64 iPartnerType = iRel == 7 ? 3 : (iRel == 9 || iRel == 13) ? 1 : 2;
  // Two neutrals can be named in either order, so group 7 fills both positions. In the other
  // groups the second index counts ions, and swapping the indices would address an unrelated
  // entry.
  const std::string_view Mode = iRel == 7 ? "12" : "NO";
  const bool lAlpha = iRel == 13 || iRel == 14;
  const size_t n = static_cast<size_t>(nEntries);
  std::string Neutral;
  std::vector<std::string> Partners(n);
  std::vector<real16> Values(n, 0), Alphas(n, 0);
  std::vector<IO::Target> targets = {IO::target(Neutral)};
  for (size_t e = 0; e < n; ++e) {
    targets.push_back(IO::target(Partners[e]));
    targets.push_back(IO::target(Values[e]));
    // Without this target the alpha of one entry would be taken for the next entry's partner name,
    // and all later items would shift by one.
    if (lAlpha) targets.push_back(IO::target(Alphas[e]));
  }
  const int64 ios = readItems(Line, targets);
  if (ios < 0) stopEndOfLine(ParamName, strKind, LineNo, iSection, ios, Routine, Line);
  if (ios > 0)
    stopReadFailure(ParamName, strKind, LineNo, iSection, ios, Routine, Line, ".  Check the entries on",
                    "characters of the line of data, which has been stripped", "of any parentheses, are shown below:");
  Neutral = symbol12(Neutral);
  const int64 in = getSpeciesByName(Neutral, 3);
  // No entry can be used without the leading neutral, so the whole line is dropped; an absent
  // partner further down skips only its own entry.
  if (in == 0) return;
  const std::string name(trimmed(ParamName));
  for (size_t e = 0; e < n; ++e) {
    const std::string Partner = symbol12(Partners[e]);
    const int64 ip = getSpeciesByName(Partner, iPartnerType);
    if (ip == 0) continue;
    // For group 7 this also accepts a reference value that was given with the two neutrals in the
    // other order, because both positions were filled then.
    if (strKind != "R" && !Base(in, ip).lVal)
      stopNoBase2(strKind, ParamName, Neutral, Partner, LineNo, iSection, Routine, Line, true);
    if (strKind == "R") {
      if (lAlpha) AssignParam_2(Base, &BaseParam::alpha, Alphas[e], in, ip, Mode, name + "%alpha_ij");
      AssignParam_2(Base, &BaseParam::Val, Values[e], in, ip, Mode, name);
      AssignParam_L_2(Base, &BaseParam::lVal, true, in, ip, Mode, name + "%lVal");
      clearEqn(Base(in, ip));
      // The mirrored entry exists only for neutral pairs. With mode "NO" the swapped indices would
      // reset the equation settings of a different pair.
      if (Mode == "12") clearEqn(Base(ip, in));
    } else {
      AssignParam_2(Base, kindValue(strKind), Values[e], in, ip, Mode, name);
      AssignParam_L_2(Base, kindFlag(strKind), true, in, ip, Mode, name + kindSuffix(strKind));
    }
  }
}

void Read_Eta_nca(std::string_view Line, int64 LineNo, int64 iRel, Array3<BaseParam>& Base, int64 nEntries,
                  std::string_view strKind, std::string_view ParamName) {
  constexpr std::string_view Routine = "Read_Eta_nca";
  // The line holds one neutral, then a cation, an anion and a value for each entry. The entry
  // count must match the number of parentheses pairs, since it fixes how many items are read.
  const int64 iSection = getAbsSectionNumber(strKind, iRel, LineNo);
  const size_t n = static_cast<size_t>(nEntries);
  std::string Neutral;
  std::vector<std::string> Cations, Anions;
  std::vector<real16> Values;
  readNeutralTriples(Line, n, Neutral, Cations, Anions, Values, ParamName, strKind, LineNo, iSection, Routine);
  Neutral = symbol12(Neutral);
  const int64 in = getSpeciesByName(Neutral, 3);
  if (in == 0) return;
  const std::string name(trimmed(ParamName));
  for (size_t e = 0; e < n; ++e) {
    const std::string Cation = symbol12(Cations[e]), Anion = symbol12(Anions[e]);
    const int64 ic = getSpeciesByName(Cation, 1);
    const int64 ia = getSpeciesByName(Anion, 2);
    // Both ions have to be in the run, as the parameter describes the three species together. The
    // remaining entries of the line are still looked at.
    if (ic == 0 || ia == 0) continue;
    if (strKind != "R" && !Base(in, ic, ia).lVal)
      stopNoBase3(strKind, ParamName, Neutral, Cation, Anion, LineNo, iSection, Routine, Line);
    if (strKind == "R") {
      // The three indices stand for neutral, cation and anion, each with its own numbering, so no
      // order other than this one is meaningful and the mode is "NO". For the same reason one
      // clearEqn call is enough.
      AssignParam_3(Base, &BaseParam::Val, Values[e], in, ic, ia, "NO", name);
      AssignParam_L_3(Base, &BaseParam::lVal, true, in, ic, ia, "NO", name + "%lVal");
      clearEqn(Base(in, ic, ia));
    } else {
      AssignParam_3(Base, kindValue(strKind), Values[e], in, ic, ia, "NO", name);
      AssignParam_L_3(Base, kindFlag(strKind), true, in, ic, ia, "NO", name + kindSuffix(strKind));
    }
  }
}

void Read_Mu_Nu(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParam>& Base2, Array3<BaseParam>& Base3,
                int64 nEntries, std::string_view strKind, std::string_view SectionNames) {
  constexpr std::string_view Routine = "Read_Mu_Nu";
  // Handles the five groups in which a repeated species turns a three-species parameter into a
  // two-index one. Each entry is judged separately, so a single line may fill both Base2 and
  // Base3.
  const int64 iSection = getAbsSectionNumber(strKind, iRel, LineNo);
  // Species types of the entry's two symbols (the line's species is always a neutral).
  const int64 iType2 = iRel <= 17 ? 3 : iRel == 18 ? 1 : 2;
  // Together with iType2 this gives the pattern of an entry: neutral and neutral for group 15,
  // neutral and cation for 16, neutral and anion for 17, two cations for 18 and two anions for 19.
  const int64 iType3 = iRel == 15 ? 3 : (iRel == 16 || iRel == 18) ? 1 : 2;
  const size_t n = static_cast<size_t>(nEntries);
  std::string Neutral;
  std::vector<std::string> First, Second;
  std::vector<real16> Values;
  readNeutralTriples(Line, n, Neutral, First, Second, Values, SectionNames, strKind, LineNo, iSection, Routine);
  Neutral = symbol12(Neutral);
  const int64 p1 = getSpeciesByName(Neutral, 3);
  if (p1 == 0) return;
  for (size_t e = 0; e < n; ++e) {
    const std::string S2 = symbol12(First[e]), S3 = symbol12(Second[e]);
    const int64 p2 = getSpeciesByName(S2, iType2);
    const int64 p3 = getSpeciesByName(S3, iType3);
    // This comes before the comparison of species numbers below. Otherwise two absent species,
    // both 0, would look like the same species.
    if (p2 == 0 || p3 == 0) continue;

    // SetDimDuplName: the entry's species decide between the two-index and three-index type.
    int64 iDim = 3;
    std::string Mode, Name;
    // Sets the array, mode and name together so that they cannot disagree. The two-index form uses
    // "NO" because the two places have different roles: neutral 1 twice with neutral 2 is not the
    // same parameter as neutral 2 twice with neutral 1.
    auto choose = [&](bool lTwo, const char* Name2, const char* Mode3, const char* Name3) {
      iDim = lTwo ? 2 : 3;
      Mode = lTwo ? "NO" : Mode3;
      Name = lTwo ? Name2 : Name3;
    };
    switch (iRel) {
      case 15:
        // A repeated neutral is accepted only in the first two places. Species 1, 1, 2 pass as
        // mu_n2n and 1, 2, 3 pass as mu_nnn, while 1, 2, 1 and 1, 2, 2 stop the run. The order
        // matters because the two-index form takes the first species as the doubled one.
        if (p2 != p1 && (p3 == p1 || p2 == p3)) {
          IO::write(iMsgUnit, "(/, 1X, 6A, /, 1X, A, I0, A, /, 1X, I0, 3A, /, 1X, A, /, 1X, A, /, 1X, A)",
                    "Error: the three neutral species ", trimmed(Neutral), ", ", trimmed(S2), " and ", trimmed(S3),
                    "for parameter mu_n2n or mu_nnn at line ", LineNo, " of section", iSection, " of file ", FileName,
                    " appear to be out of order. Either the", "first two should be the same (for mu_n2n), or all should be",
                    "different (for mu_nnn). Stop in routine SetDimDuplName",
                    "within Read_Mu_Nu (module ReadParams_routines).");
          FatalStop();
        }
        // Three different neutrals may be named in any order later, so mode "123" fills all six
        // permutations.
        choose(p2 == p1, "mu_n2n", "123", "mu_nnn");
        break;
      // Here the neutrals are in the first two places, so equal ones give the two-index form and
      // different ones are stored in both orders by "12". The ion keeps the third place.
      case 16: choose(p2 == p1, "mu_n2c", "12", "mu_nnc"); break;
      case 17: choose(p2 == p1, "mu_n2a", "12", "mu_nna"); break;
      // Now the two ions are the places that may coincide, so the test compares the second with
      // the third species, and different ions are swapped by "23".
      case 18: choose(p3 == p2, "nu_nc2", "23", "nu_ncc"); break;
      default: choose(p3 == p2, "nu_na2", "23", "nu_naa"); break;
    }

    if (iDim == 2) {
      // The indices p1 and p3 suit both two-index patterns. If the neutral is doubled, p2 equals
      // p1; if the ion is doubled, p2 equals p3. Either way p1 and p3 are the doubled species and
      // the other one, with the neutral of the line first.
      if (strKind != "R" && !Base2(p1, p3).lVal)
        stopNoBase2(strKind, Name, Neutral, S3, LineNo, iSection, Routine, Line, true);
      // One pair of calls serves all five kinds, because kindValue and kindFlag return Val and
      // lVal for "R". Only the equation reset needs its own test for reference values.
      AssignParam_2(Base2, kindValue(strKind), Values[e], p1, p3, Mode, Name);
      AssignParam_L_2(Base2, kindFlag(strKind), true, p1, p3, Mode, Name + kindSuffix(strKind));
      if (strKind == "R") clearEqn(Base2(p1, p3));
    } else {
      // Testing the order given on the line is enough, since a reference value was stored at each
      // permutation of its mode.
      if (strKind != "R" && !Base3(p1, p2, p3).lVal)
        stopNoBase3(strKind, Name, Neutral, S2, S3, LineNo, iSection, Routine, Line);
      AssignParam_3(Base3, kindValue(strKind), Values[e], p1, p2, p3, Mode, Name);
      AssignParam_L_3(Base3, kindFlag(strKind), true, p1, p2, p3, Mode, Name + kindSuffix(strKind));
      // Goes over the same positions that the assignments above wrote, by using the same Mode. For
      // neutrals 1, 2, 3 in group 15 that is six entries. A reset of the given order alone would
      // leave the other five tied to an earlier equation.
      if (strKind == "R")
        forModePositions3(Mode, p1, p2, p3, [&](int64 a, int64 b, int64 c) { clearEqn(Base3(a, b, c)); });
    }
  }
}

} // namespace ParamsRead_routines
