// The low-temperature limits of the built-in equations, measured: every catalogue equation of
// every parameter type is swept across the problems' temperatures, and the point from which its
// outputs are smooth must be the limit that the table gives it, or the bottom of the range for an
// equation that the table does not hold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/FatalStop_routines.hpp"
#include "core/IO.hpp"
#include "params/ParamEquations_reference.hpp"
#include "params/ParamEquations_routines.hpp"
#include "params/SmoothnessSweep.hpp"
#include "support/ReferenceSpeciesFixture.hpp"
#include "support/TestSupport.hpp"

namespace PE = ParamEquations_routines;
namespace PR = ParamEquations_reference;
using SmoothnessSweep::kPoints;

namespace {

// Every output of equation iEqnRef of type iParam at every grid point; empty when no routine
// holds the number (the run would stop at its first evaluation).
std::vector<std::vector<real16>> sweep(int64 iParam, int64 iEqnRef) {
  std::vector<std::vector<real16>> out(iParam == 1 ? 8 : 1, std::vector<real16>(kPoints));
  for (int k = 0; k < kPoints; ++k) {
    const real16 T = SmoothnessSweep::T(k);
    real16 o[8] = {};
    try {
      switch (iParam) {
        case 1: PE::CalcEqn_BC_ca(iEqnRef, T, 1, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]); break;
        case 2: case 3: case 4: case 5: PE::CalcEqn_theta_psi(iEqnRef, iParam, T, 1, o[0]); break;
        case 9: case 10: case 11: PE::CalcEqn_lambda_ni_eta_nca(iEqnRef, iParam, T, 1, o[0]); break;
        default: PE::CalcEqn_lambda_mu_all_n(iEqnRef, iParam, T, 1, o[0]); break;
      }
    } catch (const FatalStop_routines::RunStop&) {
      return {};
    }
    for (size_t j = 0; j < out.size(); ++j) out[j][k] = o[j];
  }
  return out;
}

TEST(EquationLimits, EveryCatalogueEquationIsSmoothFromItsLimitUp) {
  TestSupport::LoadReferenceSpecies();
  PR::InitParamEqns();
  TestSupport::ScratchDir dir;
  const int64 saved = FatalStop_routines::iMsgUnit;
  FatalStop_routines::iMsgUnit = 61;
  ASSERT_EQ(IO::open(61, (dir / "messages.txt").string(), "REPLACE"), 0);
  std::set<std::pair<int64, int64>> met, unheld;
  for (int64 iParam = 1; iParam <= 24; ++iParam) {
    const PR::EqnSection section = PR::SectionOf(iParam);
    for (int64 i = 1; i <= section.size(); ++i) {
      const int64 n = section(i).iEqnRef;
      SCOPED_TRACE("type " + std::to_string(iParam) + ", equation " + std::to_string(n));
      const std::vector<std::vector<real16>> values = sweep(iParam, n);
      if (values.empty()) {
        unheld.insert({iParam, n});
        continue;
      }
      const int measured = SmoothnessSweep::firstUsable(values);
      const PE::LowTLimit* l = PE::LowTLimitOf(iParam, n);
      if (l == nullptr) {
        EXPECT_EQ(measured, 1) << "not smooth below " << TestSupport::show(SmoothnessSweep::T(measured)) << " K";
        continue;
      }
      met.insert({iParam, n});
      // The limit is the measured edge itself: the grid point below it fails.
      EXPECT_EQ(measured, SmoothnessSweep::index(l->Tusable));
      EXPECT_ABS_CLOSE(SmoothnessSweep::T(measured), l->Tusable, 1e-30Q);
      EXPECT_GT(l->Tusable, l->Tsingular);
      const PR::ParamEqn r = section(i);
      EXPECT_EQ(r.SpeciesName(1) + ", " + r.SpeciesName(2), std::string(l->Interaction));
    }
  }
  FatalStop_routines::iMsgUnit = saved;
  IO::close(61);
  // Model 3's list leaves lambda_nc 52 out, and its routine does not hold it.
  EXPECT_EQ(unheld, (std::set<std::pair<int64, int64>>{{9, 52}}));
  // Every parameter equation of the table is one of the catalogue's.
  for (const PE::LowTLimit& l : PE::LowTLimits())
    if (l.iParam != 0) {
      EXPECT_TRUE(met.count({l.iParam, l.iEqnRef})) << l.iEqnRef;
    }
}

} // namespace
