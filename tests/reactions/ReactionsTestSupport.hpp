// ReactionsTestSupport.hpp
// Shared set-up of the reaction tests: small reference species lists holding the species of the
// built-in reaction equations and a 12-character symbol, a current system chosen by symbol, and
// the capture of the message unit with the run's end.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "modelfiles/Tessel_related.hpp"
#include "species/Species_reference.hpp"
#include "support/TestSupport.hpp"

namespace ReactionsTest {

// Reference lists in an order unlike any system below, so that reference numbers and positions
// in the system differ.
inline const std::initializer_list<std::string_view> kRefCations = {
    "NA", "K", "MG", "CA", "SR", "H", "TRISH", "NH4", "MGOH", "MGF", "CAF", "ABCDEFGHIJKL"};
inline const std::initializer_list<std::string_view> kRefAnions = {"CL", "SO4", "BR", "HSO4", "OH", "CO3",
                                                                   "HCO3", "BOH4", "F"};
inline const std::initializer_list<std::string_view> kRefNeutrals = {"CO2", "BOH3", "HF", "MGCO3", "CACO3",
                                                                     "SRCO3", "NH3", "TRIS"};

inline void fillList(Array1<Species_reference::ReferenceSpecies>& list, int64& n,
                     std::initializer_list<std::string_view> names, int64 charge) {
  list.allocate(static_cast<int64>(names.size()));
  n = 0;
  for (std::string_view name : names) {
    ++n;
    list(n).Name = std::string(name);
    list(n).Charge = charge;
    list(n).iSpeciesRef = n;
    list(n).MolarMass = 1.0Q;
  }
}

//! The reference lists above.
inline void setReferenceLists() {
  fillList(Species_reference::RefCations, Species_reference::nRefCations, kRefCations, 1);
  fillList(Species_reference::RefAnions, Species_reference::nRefAnions, kRefAnions, -1);
  fillList(Species_reference::RefNeutrals, Species_reference::nRefNeutrals, kRefNeutrals, 0);
}

template <int64 N>
inline void setType(int64 iType, int64& n, FixedArray<std::string, N>& names, FixedArray<int64, N>& refs,
                    std::initializer_list<std::string_view> symbols) {
  n = 0;
  for (std::string_view s : symbols) {
    ++n;
    names(n) = std::string(s);
    int64 iError = 0;
    Species_reference::getSpeciesPropByName(nullptr, nullptr, &refs(n), iType, s, &iError);
    EXPECT_EQ(iError, 0) << s;
  }
}

//! The current system, by symbol; reference numbers from the reference lists.
inline void setSystem(std::initializer_list<std::string_view> cations, std::initializer_list<std::string_view> anions,
                      std::initializer_list<std::string_view> neutrals) {
  using namespace Tessel_related;
  setType(1, NC, CatNames, iCatRef, cations);
  setType(2, NA, AnNames, iAnRef, anions);
  setType(3, NN, NeutNames, iNeutRef, neutrals);
  IonsPresent = NC >= 1 || NA >= 1;
  NeutralsPresent = NN >= 1;
}

//! Seawater of built-in model 2 without strontium.
inline void setSeawaterWithoutSr() {
  setSystem({"H", "NA", "K", "MG", "CA", "MGOH", "MGF", "CAF"},
            {"CL", "SO4", "HSO4", "OH", "BR", "HCO3", "CO3", "BOH4", "F"}, {"CO2", "BOH3", "HF", "MGCO3", "CACO3"});
}

//! Connects the message unit to a file; text() gives what was written.
class MessageCapture {
 public:
  MessageCapture() {
    IO::open(kUnit, (dir_ / "messages.txt").string(), "REPLACE");
    FatalStop_routines::iMsgUnit = kUnit;
  }
  std::string text() {
    IO::close(kUnit);
    return TestSupport::readFile(dir_ / "messages.txt");
  }

 private:
  static constexpr int64 kUnit = 61;
  TestSupport::ScratchDir dir_;
};

//! Runs f, which must end the run; returns its exit status (-1 when it returned).
template <typename F>
int exitStatusOf(F&& f) {
  try {
    f();
  } catch (const FatalStop_routines::RunStop& s) {
    return s.exitStatus;
  }
  return -1;
}

//! The start of the closing paragraph that the fatal stop writes after a message.
inline const std::string kParagraphStart = "\n Brinova cannot continue";

//! f must end the run with exit status 1 after writing exactly message and the closing paragraph.
template <typename F>
void expectFatal(F&& f, const std::string& message) {
  MessageCapture capture;
  EXPECT_EQ(exitStatusOf(f), 1);
  const std::string text = capture.text();
  ASSERT_GE(text.size(), message.size()) << text;
  EXPECT_EQ(text.substr(0, message.size()), message);
  EXPECT_EQ(text.substr(message.size(), kParagraphStart.size()), kParagraphStart);
}

//! f must end the run with exit status 1 after writing exactly message, without the paragraph.
template <typename F>
void expectPlainStop(F&& f, const std::string& message) {
  MessageCapture capture;
  EXPECT_EQ(exitStatusOf(f), 1);
  EXPECT_EQ(capture.text(), message);
}

} // namespace ReactionsTest
