// CheckOutputSupport.hpp
// What the check-listing tests share: a model loaded through the start-up, its parameters brought
// to the listing's temperature and pressure as the first problem's solve brings them (through the
// activity entry), and BRN.chk written as the main program writes it at the first problem.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/Real.hpp"

namespace CheckOutputTest {

//! Loads the model files of directory dir through Tessel_Start.
void loadModel(const std::filesystem::path& dir);

//! Evaluates the activity model once at T [K] and P [atm] for a dilute solution of every species,
//! which evaluates every parameter there as the first problem's solve does.
void evaluateAt(real16 T, real16 P);

//! The text of BRN.chk: the main program's banner, then PrintCheckOutput(T, P). The address of
//! the product's web site in the model note is replaced by "<ProductWebAddress>", so that the
//! golden files do not depend on its value.
std::string checkListing(real16 T, real16 P);

//! The text with the web note written with the placeholder in its 70-character field.
std::string withAddressPlaceholder(const std::string& Text);

std::vector<std::string> linesOf(const std::string& Text);

} // namespace CheckOutputTest
