// ReferenceSpeciesFixture.hpp
// Reference species lists for tests: the species-list sections (10 cations, 11 anions, 12
// neutral species) of a Pitzer.par fixture read into Species_reference's lists by the program's
// own reader, so that tests of the catalogue and the equation list need no whole model file.
#pragma once
#include <string>
#include <vector>

namespace TestSupport {

//! Fills RefCations, RefAnions, RefNeutrals and their counts from the fixture file (relative to
//! tests/fixtures), leaving out every symbol of Omit; reference numbers are the positions in the
//! lists that result.
void LoadReferenceSpecies(const std::vector<std::string>& Omit = {},
                          const std::string& File = "catalogue/reference_species.par");

} // namespace TestSupport
