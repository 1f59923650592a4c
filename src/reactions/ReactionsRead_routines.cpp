// ReactionsRead_routines.cpp
#include "reactions/ReactionsRead_routines.hpp"

#include <new>
#include <span>

#include "core/FatalStop_routines.hpp"
#include "core/GeneralRead_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "species/Tessel_related.hpp"
#include "reactions/Reactions.hpp"
#include "species/Species_reference.hpp"

namespace ReactionsRead_routines {

using FatalStop_routines::iMsgUnit;
using Strings_routines::padField;

namespace {

// Turns the text of the reaction file into stored reactions and species properties for the current
// system. ReadReactionFile opens sections 10 and 20 in that order through startSection, and
// readSection hands their data lines one at a time to ReadReaction or ReadThermoQuant. Both rely
// on findReactionSpecies, which turns a symbol into a type and list position, and both drop a line
// quietly when a symbol is unknown. What is kept goes to addReaction and assignThermo, and
// checkThermo comes last because it needs both sets. The lists of species names must be filled
// before the file is read.
const std::string FileName = "Pitzer.rcn";
const std::string Quote = "\"";

// Characters 1..75 of the 250-character line, trailing blanks included.
std::string first75(std::string_view Line) { return padField(Line, 75); }

// 1-based position of Sub in Text from position iFrom on; 0 when absent.
int64 position(std::string_view Text, std::string_view Sub, int64 iFrom = 1) {
  // The search itself counts from 0 while positions here count from 1, hence the shift down on
  // entry and up on return: "|" in "A|B" is found at offset 1 and reported as 2. That leaves 0
  // free to mean absent.
  const size_t p = Text.find(Sub, static_cast<size_t>(iFrom - 1));
  return p == std::string_view::npos ? 0 : static_cast<int64>(p) + 1;
}

// Characters i..j (1-based, inclusive) of Text; empty when j < i.
std::string_view part(std::string_view Text, int64 i, int64 j) {
  // An empty range is a normal request: a symbol that starts at position 1 asks for a coefficient
  // in characters 1 to 0. The test also keeps a j further below i from wrapping to a huge length
  // in the cast to size_t.
  return j < i ? std::string_view() : Text.substr(static_cast<size_t>(i - 1), static_cast<size_t>(j - i + 1));
}

// Empty text counts as blank too, because the search then finds no other character.
bool isBlank(std::string_view Text) { return Text.find_first_not_of(' ') == std::string_view::npos; }

// Reads the lines of section iSection up to its "END"; data lines go to readData.
template <typename F>
void readSection(int64 iSection, int64 iUnit, int64& LineNo, std::string& Line, F readData) {
  // The section's end marker is the one way out of this loop; the other non-data lines and the end
  // of the file stop the run. iSection serves the messages alone and has no effect on how a line
  // is treated.
  for (;;) {
    // Reset on each pass, so that the test below sees the outcome of this read and not of an
    // earlier one.
    int64 iEnd = 0;
    GeneralRead_routines::ReadLine(Line, RcnLineLength, LineNo, iUnit, FileName, &iEnd, true);
    if (iEnd == -1) {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, A, /, 1X, A, I0, A, /, 1X, A)", "Error: end-of-file encountered at line ",
                LineNo, " of file ", FileName, "when trying to read a line of data within section ", iSection, ".",
                "Stop in routine ReadReactionFile (module ReactionsRead_routines).");
      FatalStop_routines::FatalStop();
    }
    const int64 iLineType = GeneralRead_routines::getTypeLine(Line, LineNo, FileName);
    if (iLineType == GeneralRead_routines::DataLine) {
      // LineNo is the count kept up by ReadLine, so the handler can name the line in its own
      // messages.
      readData(Line, LineNo);
    } else if (iLineType == GeneralRead_routines::SectionEndLine) {
      // The end marker has been consumed by now, so the next startSection carries on after it.
      return;
    } else if (iLineType == GeneralRead_routines::ContinuationLine) {
      IO::write(iMsgUnit,
                "(/, 1X, A, A, A, /, 1X, A, I0, A, A, A, /, 1X, I4, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, A, //, 1X, A, A, "
                "A)",
                "Error: the marker for a continuation line (", "&", ") has been", "found on line ", LineNo, " of file ",
                FileName, ", within data section", iSection, ". Continuation lines are not permitted within this",
                "file. The first ", 75, " characters of the line are shown",
                "below. Stop in routine ReadReactionFile (module ", "ReactionsRead_routines).", Quote, first75(Line),
                Quote);
      FatalStop_routines::FatalStop();
    } else if (iLineType == GeneralRead_routines::FinishLine) {
      IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, I0, A, /, 1X, A, I0, A, I0, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
                "Error: the end-of-data marker ", "FINISH", " has been found on line", LineNo,
                " while searching for a line of data or end-of-section", "marker within data section ", iSection,
                ". The first ", 75, "characters of the line are shown below. Stop in routine",
                "ReadReactionFile (module ReactionsRead_routines).", Quote, first75(Line), Quote);
      FatalStop_routines::FatalStop();
    } else {
      IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, A, A, /, 1X, A, I0, A, I0, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
                "Error: line ", LineNo, " in section ", iSection, " of file ", FileName, " is of", "type ", iLineType,
                ", with is not expected.  The first ", 75, "characters of the line are shown below. Stop in routine",
                "ReadReactionFile (module ReactionsRead_routines).", Quote, first75(Line), Quote);
      FatalStop_routines::FatalStop();
    }
  }
}

// The next section head must open section iExpected.
void startSection(int64 iExpected, int64 iUnit, int64& LineNo) {
  int64 iSection = 0;
  bool lFinish = false;
  GeneralRead_routines::SectionStart(LineNo, iUnit, FileName, iSection, lFinish);
  if (lFinish) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, I0, A, /, 1X, A, A, A, /, 1X, A)",
              "Error: the end-of-data marker has been found on line ", LineNo,
              "while searching for the first data section (no. ", iExpected, ") in", "file ", FileName,
              ". This should not occur. Stop in routine", "ReadReactionFile in module ReactionsRead_routines.");
    FatalStop_routines::FatalStop();
  }
  // Sections are neither skipped nor reordered: a file that opens with section 20 stops here when
  // 10 is expected.
  if (iSection != iExpected) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, /, 1X, A, I0, A, A, A, I0, A, /, 1X, A, /, 1X, A)",
              "Error: the start of section number ", iSection, " has been found at", "line ", LineNo, " of file ",
              FileName, " when section ", iExpected, " is expected.", "Stop in routine ReadReactionFile (module",
              "ReactionsRead_routines).");
    FatalStop_routines::FatalStop();
  }
}

} // namespace

void ReadReactionFile(int64 iUnit) {
  std::string Line;
  try {
    // One buffer is set up here and reused for the lines of both sections.
    Line.reserve(static_cast<size_t>(RcnLineLength));
  } catch (const std::bad_alloc&) {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, A, /, 1X, A, I0, A, I0, A, /, 1X, A)",
              "Error: unable to allocate character string ", Quote, "Line", Quote, "of length ", RcnLineLength,
              ". The value of iError is ", 1, "). Stop in", "routine ReadReactionFile (module ReactionsRead_routines).");
    FatalStop_routines::FatalStop();
  }
  // The same counter runs through both sections, so messages give a line's place in the whole file
  // and not within its section.
  int64 LineNo = 0;
  startSection(10, iUnit, LineNo);
  readSection(10, iUnit, LineNo, Line, ReadReaction);
  startSection(20, iUnit, LineNo);
  readSection(20, iUnit, LineNo, Line, ReadThermoQuant);
  // Reactions come from section 10 and Gibbs energies from section 20, so the check has to wait
  // for both. With "R" it looks at the reactants; a product without a Gibbs energy does not stop
  // the run here.
  Reactions::checkThermo("R");
}

// Finds the separators first, stops on a line whose layout is wrong, and then cuts out the six
// fields and passes the filled ones to ReadReactionItem. The layout tests run before the species
// are looked up, so a badly laid out line stops the run even if it belongs to another system.
void ReadReaction(std::string_view LineIn, int64 LineNo) {
  // Padding to the full length keeps the ranges cut from the line below inside the string, however
  // short the record was.
  const std::string Line = padField(LineIn, RcnLineLength);

  // Each "|" is searched for after the previous one; the two of "||" count among them.
  const int64 iDouble = position(Line, "||");
  const int64 iEquals = position(Line, "=");
  FixedArray<int64, 4> iBar;
  int64 nBar = 0;
  for (int64 k = 1; k <= 4; ++k) {
    iBar(k) = position(Line, "|", k == 1 ? 1 : iBar(k - 1) + 1);
    // The remaining elements of iBar are left unset by this break; nBar tells how many can be
    // used.
    if (iBar(k) == 0) break;
    ++nBar;
  }

  // nBar is tested first so that iBar(1) is known to hold a real position. This catches a
  // separator in position 1; a first field made of blanks gets through and is skipped later like
  // other blank fields.
  if (nBar >= 1 && iBar(1) == 1) {
    IO::write(iMsgUnit,
              "(/, 1X, A, I0, A, /, 1X, A, A, A, A, A, A, A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, //, 1X, A, A, "
              "A)",
              "Error: the first field of the reaction on line ", LineNo, " of ", "file ", FileName,
              " appears to be empty (the separator ", Quote, "|", Quote, " is in",
              "character position 1 after blanks are removed). This",
              "should not occur. Stop in routine ReadReaction (module", "ReactionsRead_routines). The first ", 75,
              " characters of the", "line are shown below:", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }
  // Has to come before the next test, which reads iBar(4).
  if (nBar < 4) {
    IO::write(iMsgUnit,
              "(/, 1X, A, A, A, A, A, /, 1X, I0, A, A, A, I0, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: the number of field separators ", Quote, "|", Quote, " found on line", LineNo, " of file ",
              FileName, " is fewer than the ", 4, " required. This",
              "should not occur. Stop in routine ReadReaction (module", "ReactionsRead_routines). The first ", 75,
              " characters of the", "line are shown below:", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }
  // The fifth reactant field lies between the fourth "|" and the "=", so an "=" that comes earlier
  // would leave it without a valid range.
  if (iEquals == 0 || iEquals < iBar(4)) {
    // The two forms differ only in the blank before the line number.
    const char* line2 = iEquals == 0 ? "reactant and the product) has not been found on line"
                                     : "reactant and the product) has not been found on line ";
    IO::write(iMsgUnit, "(/, 1X, A, A, A, A, A, /, 1X, A, I0, /, 1X, A, A, A, /, 1X, A, I0, /, 1X, A, //, 1X, A, A, A)",
              "Error: the field separator ", Quote, "=", Quote, " (between the last", line2, LineNo, "of file ",
              FileName, ". This should not occur. Stop in routine",
              "ReadReaction (module ReactionsRead_routines). The first ", 75,
              "characters of the line are shown below:", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }
  // An absent pair gives 0, which is also less than iEquals, so it is dealt with here before the
  // order of the two is compared.
  if (iDouble == 0) {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, A, A, /, 1X, A, /, 1X, A, I0, A, A, A, /, 1X, A, /, 1X, A, I0, A, //, 1X, A, A, A)",
              "Error: the field separator ", Quote, "||", Quote, " (between the reaction",
              "product and the equilibrium constant) has not been found on", "line ", LineNo, " of file ", FileName,
              ". This should not occur. Stop in", "routine ReadReaction (module ReactionsRead_routines). The",
              "first ", 75, " characters of the line are shown below:", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }
  // iDouble is the first "||" in the line, so two separators that touch among the reactant fields
  // are reported here as well. An unused field between two "|" therefore needs at least one blank.
  if (iDouble < iEquals) {
    IO::write(iMsgUnit,
              "(/, 1X, A, A, A, A, A, I0, A, /, 1X, A, A, A, A, A, A, /, 1X, A, /, 1X, A, I0, A, /, 1X, A, //, 1X, A, A, "
              "A)",
              "Error: the field separator ", Quote, "||", Quote, " on line ", LineNo, " of file", FileName,
              " is out of position (it occurs before the ", Quote, "=", Quote, "). This",
              "should not occur. Stop in routine ReadReaction (module ", "ReactionsRead_routines). The first ", 75,
              " characters of the", "line are shown below:", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }

  FixedArray<std::string_view, 6> Field;
  // For "H|SO4| | |=HSO4||" the separators are at 2, 6, 8 and 10, "=" at 11 and "||" at 16. The
  // fields are then characters 1 to 1, 3 to 5, 7 to 7, 9 to 9, an empty fifth field (11 to 10) and
  // the product in 12 to 15.
  Field(1) = part(Line, 1, iBar(1) - 1);
  for (int64 k = 2; k <= 4; ++k) Field(k) = part(Line, iBar(k - 1) + 1, iBar(k) - 1);
  Field(5) = part(Line, iBar(4) + 1, iEquals - 1);
  Field(6) = part(Line, iEquals + 1, iDouble - 1);
  // Reactant fields may be blank, but slot 6 must be filled, since the loop below would skip a
  // blank product and leave the equation without one.
  if (isBlank(Field(6))) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, I0, A, A, A, /, 1X, A, I0, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: no product has been entered for the reaction on line", LineNo, " of file ", FileName,
              ". Stop in routine ReadReaction (module ", "ReactionsRead_routines). The first ", 75,
              " characters of the", "line are shown below:", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }

  // The equation is built up in local arrays and stored by a single call at the end, so a line
  // given up halfway leaves no trace in the reaction table.
  FixedArray<std::string, 6> Name;
  FixedArray<int64, 6> iType, iSpecies;
  FixedArray<real16, 6> Stoich;
  int64 nReactants = 0;
  for (int64 k = 1; k <= 6; ++k) {
    if (isBlank(Field(k))) continue;
    // Filled reactants are packed together: with fields 1 and 3 in use and 2 blank, they take
    // slots 1 and 2 and nReactants ends at 2. The product stays in slot 6 and is not counted.
    const int64 slot = k == 6 ? 6 : ++nReactants;
    bool lFound = false;
    // The field number k is passed on, not the slot, so that a message points to the place in the
    // line even after blank fields were skipped.
    ReadReactionItem(Field(k), k, LineNo, Name(slot), lFound, iType(slot), iSpecies(slot), Stoich(slot));
    // A reaction of another chemical system: the rest of the line is not examined.
    if (!lFound) return;
  }

  real16 Keql = 0, delH = 0;
  FixedArray<real16, 4> delCp;
  // Starts after both characters of "||". If the pair ends the line the range is empty, and the
  // read below reports the missing numbers.
  const std::string_view numbers = part(Line, iDouble + 2, RcnLineLength);
  // Six numbers are needed. The point is reached once the species of the line have been found, so
  // numbers on a line for another system are not examined.
  const int64 iStatus = IO::readList(numbers, Keql, delH, delCp(1), delCp(2), delCp(3), delCp(4));
  if (iStatus != 0) {
    IO::write(iMsgUnit, "(/, 1X, A, A, A, /, 1X, A, I0, A, /, 1X, I0, A, A, A, I0, A, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: ", iStatus < 0 ? "end of line reached" : "an error occurred",
              " when trying to read an equilibrium constant,", "enthalpy change, and ", 4,
              " heat capacity terms from line ", LineNo, " of file ", FileName, ". The value of IOSTAT is ", iStatus,
              " Stop in", "routine ReadReaction (module ReactionsRead_routines). The",
              "relevant section of the line is shown below:", Quote, std::string(part(Line, iDouble + 1, RcnLineLength)),
              Quote);
    FatalStop_routines::FatalStop();
  }
  // The six slots are passed whatever nReactants is, because addReaction insists on arrays of six
  // and on four heat-capacity terms.
  Reactions::addReaction(nReactants, Name.first(6), iType.first(6), iSpecies.first(6), Stoich.first(6), Keql, delH,
                         delCp.first(4));
}

// Splits a field at its first capital letter: what stands before is the coefficient, the rest is
// the symbol. "2SO4" gives 2 and "SO4", and "-CL" gives -1 and "CL".
void ReadReactionItem(std::string_view Field, int64 iField, int64 LineNo, std::string& Name, bool& lFound,
                      int64& iType, int64& iSpecies, real16& Stoich) {
  std::string copy(Field);
  // Blanks go before the split, so "2 CL" and "2CL" are read alike.
  Strings_routines::RemoveChar(copy, ' ');
  const int64 nCopy = static_cast<int64>(copy.size());
  // Shown in messages at the field's full length.
  const std::string shown = padField(copy, static_cast<int64>(Field.size()));

  int64 iStart = 0;
  // The condition on iStart ends the search at the first capital, so digits after it stay in the
  // symbol. It also means that an exponent with a capital E cannot be used in a coefficient:
  // "1E1CL" would give the symbol "E1CL".
  for (int64 k = 1; k <= nCopy && iStart == 0; ++k)
    if (copy[k - 1] >= 'A' && copy[k - 1] <= 'Z') iStart = k;
  if (iStart == 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, I0, A, I0, /, 1X, A, A, A, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: a species name, which must begin with a letter, is", "is expected in field ", iField,
              " of the reaction on line ", LineNo, "of file ", FileName, ". Stop in routine ReadReactionItem (module",
              "ReactionsRead_routines). The content of the field is", "shown below:", Quote, shown, Quote);
    FatalStop_routines::FatalStop();
  }
  const std::string symbol(part(copy, iStart, nCopy));
  // A symbol that is too long stops the run and is not cut, whereas ReadThermoQuant shortens its
  // symbol to 12 characters.
  if (symbol.size() > 12) {
    IO::write(iMsgUnit,
              "(/, 1X, A, A, A, A, A, I0, A, /, 1X, A, I0, A, /, 1X, A, I0, A, I0, A, /, 1X, A, A, /, 1X, A, /, 1X, A, //, "
              "1X, A, A, A)",
              "Error: the length of species name ", Quote, symbol, Quote, " (", static_cast<int64>(symbol.size()),
              ") exceeds", "the maximum allowed length of ", 12, ". The name is present", "in field ", iField,
              " of the reaction on line ", LineNo, " of file", FileName, ". Stop in routine ReadReactionItem (module",
              "ReactionsRead_routines). The content of the field is", "shown below:", Quote, shown, Quote);
    FatalStop_routines::FatalStop();
  }
  Name = symbol;

  // The symbol is looked up before the coefficient is read, so an unreadable coefficient on a
  // species of another system goes unreported.
  findReactionSpecies(Name, lFound, iType, iSpecies);
  if (!lFound) {
    // The -99 left by findReactionSpecies is replaced by 0, which is also the type of water; a
    // caller must therefore go by lFound and not by iType.
    Name.clear();
    iType = 0;
    iSpecies = 0;
    Stoich = 0;
    return;
  }

  std::string coefficient(part(copy, 1, iStart - 1));
  if (coefficient.empty()) {
    Stoich = 1;
  } else if (coefficient.size() == 1) {
    // A lone sign is not a number that could be read, so single characters are sorted out by hand:
    // "+" is 1, "-" is -1 and a digit is its own value. A single "0" is refused.
    const char c = coefficient[0];
    if (c == '+') {
      Stoich = 1;
    } else if (c == '-') {
      Stoich = -1;
    } else if (c >= '1' && c <= '9') {
      Stoich = c - '0';
    } else {
      IO::write(iMsgUnit,
                "(/, 1X, A, A, A, A, A, I0, A, /, 1X, A, I0, A, A, A, /, 1X, A, A, A, A, A, /, 1X, A, A, A, A, A, A, A, A, "
                "A, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
                "Error: the species name ", Quote, padField(Name, 12), Quote, " in field ", iField, " of the",
                "reaction on line ", LineNo, " of file ", FileName, " is preceded by an", "unrecognised character (",
                Quote, coefficient, Quote, "). This character should be", "either ", Quote, "+", Quote, ", ", Quote,
                "-", Quote, ", or a single integer (range 1 - 9). Stop in",
                "routine ReadReactionItem (module ReactionsRead_routines).", "The content of the field is shown below:",
                Quote, shown, Quote);
      FatalStop_routines::FatalStop();
    }
  } else {
    // "2*CL": the "*" would be taken as a repeat count.
    const size_t iStar = coefficient.find('*');
    std::string shownStar = shown;
    // "2*" becomes "2 ", which reads as 2. The copy kept for the message gets the same change, so
    // it shows what was actually read.
    if (iStar != std::string::npos) {
      coefficient[iStar] = ' ';
      shownStar[iStar] = ' ';
    }
    // Longer coefficients, with a sign or a decimal point, are read as real numbers: "-2" gives -2
    // and "0.5" gives 0.5.
    const int64 iStatus = IO::readList(coefficient, Stoich);
    if (iStatus != 0) {
      IO::write(iMsgUnit,
                "(/, 1X, A, A, A, /, 1X, A, I0, A, I0, A, I0, A, /, 1X, A, I0, A, A, A, /, 1X, A, I0, A, /, 1X, A, /, 1X, "
                "A, //, 1X, A, A, A)",
                "Error: ", iStatus < 0 ? "end of substring reached" : "an error occurred", " when trying to read an",
                "integer from positions ", 1, ":", iStart - 1, " of field ", iField, " of the", "reaction on line ",
                LineNo, " of file ", FileName, ". The value of IOSTAT", "is ", iStatus,
                " Stop in routine ReadReactionItem (module", "ReactionsRead_routines). The content of the field is",
                "shown below:", Quote, shownStar, Quote);
      FatalStop_routines::FatalStop();
    }
  }
}

// Scans the name lists from the start and returns at the first match, so a name present twice
// yields the lower position. The -99 values are set first and survive when nothing matches; both
// callers in this namespace test lFound before using them.
void findReactionSpecies(std::string_view Name, bool& lFound, int64& iType, int64& iSpecies) {
  using namespace Tessel_related;
  using Species_reference::equalPadded;
  lFound = false;
  iType = -99;
  iSpecies = -99;
  // Water has no list of its own, so it is recognised by its fixed symbol and given position 1.
  if (equalPadded(Name, "H2O")) {
    lFound = true;
    iType = 0;
    iSpecies = 1;
    return;
  }
  // The index of the match is the position under which ThermoCat holds the same cation, so the
  // order of the name list must not change between reading and use. The same holds for the anions
  // and neutral species below.
  for (int64 i = 1; i <= NC; ++i)
    if (equalPadded(Name, CatNames(i))) {
      lFound = true, iType = 1, iSpecies = i;
      return;
    }
  for (int64 i = 1; i <= NA; ++i)
    if (equalPadded(Name, AnNames(i))) {
      lFound = true, iType = 2, iSpecies = i;
      return;
    }
  for (int64 i = 1; i <= NN; ++i)
    if (equalPadded(Name, NeutNames(i))) {
      lFound = true, iType = 3, iSpecies = i;
      return;
    }
}

// Reads the whole line before it looks the symbol up. Unlike in ReadReaction, faulty numbers
// therefore stop the run even when the species is not part of the current system.
void ReadThermoQuant(std::string_view Line, int64 LineNo) {
  std::string symbol;
  real16 Gf = 0, Hf = 0;
  FixedArray<real16, 4> Cp;
  const int64 iStatus = IO::readList(Line, symbol, Gf, Hf, Cp(1), Cp(2), Cp(3), Cp(4));
  // A negative status means that the line ended before the symbol and six numbers were complete; a
  // positive one, handled next, means that an item could not be read.
  if (iStatus < 0) {
    IO::write(iMsgUnit, "(/, 1X, A, I0, A, A, A, /, 1X, A, /, 1X, A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: the end of line ", LineNo, " of file ", FileName, " has been reached",
              "while trying to read thermdynamic properties of one of the",
              "solution components. This should not occur. The value of", "IOSTAT is ", iStatus, ". The first ", 75,
              " characters of the line", "are printed below. Stop in routine ReadThermoQuant (module",
              "ReactionsRead_routines).", Quote, first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }
  if (iStatus > 0) {
    IO::write(iMsgUnit, "(/, 1X, A, /, 1X, A, /, 1X, A, I0, A, A, A, /, 1X, A, I0, A, I0, A, /, 1X, A, /, 1X, A, //, 1X, A, A, A)",
              "Error: an error has occurred while trying to read",
              "thermdynamic properties of one of the solution components", "from line ", LineNo, " of file ", FileName,
              ". This should not occur. The", "value of IOSTAT is ", iStatus, ". The first ", 75, " characters of",
              "the line are printed below. Stop in routine ReadThermoQuant", "(module ReactionsRead_routines).", Quote,
              first75(Line), Quote);
    FatalStop_routines::FatalStop();
  }
  // The symbol is cut to the field length before the search, so one of 14 characters is matched by
  // its first 12.
  const std::string Name = Strings_routines::fitField(symbol, 12);
  bool lFound = false;
  int64 iType = 0, iSpecies = 0;
  findReactionSpecies(Name, lFound, iType, iSpecies);
  if (!lFound) return;
  // The type and position just found select the record. A second line for the same species
  // replaces the first.
  Reactions::assignThermo(Name, Gf, Hf, Cp, true, iType, iSpecies);
}

} // namespace ReactionsRead_routines
