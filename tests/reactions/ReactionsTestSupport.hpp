// ReactionsTestSupport.hpp
// Shared set-up of the reaction tests: small reference species lists holding the species of the
// built-in reaction equations and a 12-character symbol, a current system chosen by symbol, and
// checks of the message that ends a run.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "species/Tessel_related.hpp"
#include "species/Species_reference.hpp"
#include "support/CurrentSystem.hpp"
#include "support/StopCapture.hpp"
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

//! The current system, by symbol; every symbol must stand in the reference lists.
inline void setSystem(const std::vector<std::string>& cations, const std::vector<std::string>& anions,
                      const std::vector<std::string>& neutrals) {
  using namespace Tessel_related;
  TestSupport::setSystem(cations, anions, neutrals);
  for (int64 i = 1; i <= NC; ++i) EXPECT_NE(iCatRef(i), 0) << CatNames(i);
  for (int64 i = 1; i <= NA; ++i) EXPECT_NE(iAnRef(i), 0) << AnNames(i);
  for (int64 i = 1; i <= NN; ++i) EXPECT_NE(iNeutRef(i), 0) << NeutNames(i);
}

//! Seawater of built-in model 2 without strontium.
inline void setSeawaterWithoutSr() {
  setSystem({"H", "NA", "K", "MG", "CA", "MGOH", "MGF", "CAF"},
            {"CL", "SO4", "HSO4", "OH", "BR", "HCO3", "CO3", "BOH4", "F"}, {"CO2", "BOH3", "HF", "MGCO3", "CACO3"});
}

//! The start of the closing paragraph that the fatal stop writes after a message.
inline const std::string kParagraphStart = "\n Brinova cannot continue";

//! f must end the run with exit status 1 after writing exactly message and the closing paragraph.
template <typename F>
void expectFatal(F&& f, const std::string& message) {
  const std::string text = TestSupport::stopOutput(f);
  ASSERT_GE(text.size(), message.size()) << text;
  EXPECT_EQ(text.substr(0, message.size()), message);
  EXPECT_EQ(text.substr(message.size(), kParagraphStart.size()), kParagraphStart);
}

//! f must end the run with exit status 1 after writing exactly message, without the paragraph.
template <typename F>
void expectPlainStop(F&& f, const std::string& message) {
  EXPECT_EQ(TestSupport::stopOutput(f), message);
}

} // namespace ReactionsTest
