// CheckOutputSupport.cpp
#include "CheckOutputSupport.hpp"

#include <gtest/gtest.h>

#include "activity/ActCoeffCalcs_routines.hpp"
#include "core/Array.hpp"
#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "core/Strings_routines.hpp"
#include "driver/Tessel_Main.hpp"
#include "params/ParamModels_reference.hpp"
#include "reports/CheckOutput_routines.hpp"
#include "species/Tessel_related.hpp"
#include "support/TestSupport.hpp"

namespace CheckOutputTest {

void loadModel(const std::filesystem::path& dir) {
  // The path must be in place before the start-up, which takes no argument; the slash lets file
  // names be appended to it directly.
  Tessel_Main::PathModel = dir.string() + "/";
  Tessel_Main::Tessel_Start();
}

void evaluateAt(real16 T, real16 P) {
  using namespace Tessel_related;
  // All of these are locals that are dropped on return: the call matters only for the parameters
  // it leaves evaluated in the shared model state, so a model must be loaded first.
  Array1<real16> mCat, mAn, mNeut, lnCat, lnAn, lnNeut, user;
  Array1<int64> iCat, iAn, iNeut, iUser;
  for (Array1<real16>* a : {&mCat, &lnCat}) a->allocate(NCmax);
  for (Array1<real16>* a : {&mAn, &lnAn}) a->allocate(NAmax);
  for (Array1<real16>* a : {&mNeut, &lnNeut}) a->allocate(NNmax);
  user.allocate(10);
  iCat.allocate(NCmax);
  iAn.allocate(NAmax);
  iNeut.allocate(NNmax);
  iUser.allocate(10);
  // The comma joins both assignments into the one loop statement, so each species gets its
  // molality and its flag; charge balance is not enforced.
  for (int64 i = 1; i <= NC; ++i) mCat(i) = 0.01Q, iCat(i) = 1;
  for (int64 i = 1; i <= NA; ++i) mAn(i) = 0.01Q, iAn(i) = 1;
  for (int64 i = 1; i <= NN; ++i) mNeut(i) = 0.001Q, iNeut(i) = 1;
  real16 OsmCoeff = 0, lnAw = 0, GexRT = 0;
  const int64 one = 1;
  ActCoeffCalcs_routines::CalcActCoeffs(T, P, mCat, mAn, mNeut, lnCat, lnAn, lnNeut, OsmCoeff, lnAw, GexRT, iCat, iAn,
                                        iNeut, one, one, one, iUser, user);
}

std::string withAddressPlaceholder(const std::string& Text) {
  const std::string note = "(For details, see website " + std::string(ParamModels_reference::ProductWebAddress) + ")";
  const std::string placeholder = "(For details, see website <ProductWebAddress>)";
  // Both texts are padded to the same 70-character field, so the swap shifts no later column. The
  // placeholder has 46 characters and gets 24 blanks.
  const std::string from = Strings_routines::padField(note, 70);
  const std::string to = Strings_routines::padField(placeholder, 70);
  std::string out = Text;
  // The search resumes behind the inserted text, so the loop ends even if both texts are equal.
  for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
    out.replace(at, from.size(), to);
  return out;
}

std::string checkListing(real16 T, real16 P) {
  using FatalStop_routines::iChkUnit;
  TestSupport::ScratchDir dir;
  const std::string path = (dir / "BRN.chk").string();
  // A failed open is recorded but does not end the function, since gtest's ASSERT macros need a
  // void return.
  EXPECT_EQ(IO::open(iChkUnit, path, "UNKNOWN"), 0);
  // The main program's banner, written just before the listing.
  IO::write(iChkUnit, "(/, 1X, 43('*'), T62, 43('*'), /, 1X, 43('*'), T48, 'Brinova', T62, 43('*'), /, 1X, "
                      "43('*'), T47, 'Model Details', T62, 43('*'), /)");
  CheckOutput_routines::PrintCheckOutput(T, P);
  // Closed before the file is read back, so that the text is complete.
  IO::close(iChkUnit);
  return withAddressPlaceholder(TestSupport::readFile(path));
}

std::vector<std::string> linesOf(const std::string& Text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = Text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(Text.substr(start, nl - start));
  // Keeps a last line without a newline: "a\n\nb" gives "a", "", "b", while "a\n" gives only "a"
  // and an empty text gives no lines.
  if (start < Text.size()) out.push_back(Text.substr(start));
  return out;
}

} // namespace CheckOutputTest
