// ExcessHessian_routines.hpp
// The second derivatives of the Pitzer model's Gex/RT with respect to the molalities, that is
// d ln(gamma_i)/d m_j, in closed form and in double, for Newton steps of the solver.
#pragma once
#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ExcessHessian_routines {

//! Position of a species in the combined index of CalcExcessHessian: cations 1..NC, then the
//! anions, then the neutrals.
inline int64 CationIndex(int64 c) { return c; }
int64 AnionIndex(int64 a);
int64 NeutralIndex(int64 n);

//! Hm(i, j) = d^2 (Gex/RT) / dm_i dm_j = d ln(gamma_i) / dm_j [kg/mol] at the molalities given,
//! for every pair of species of the system in the combined index (NC + NA + NN square, both
//! triangles; Hm must be at least that large). Species with a molality not above 0 count as absent
//! and contribute nothing, as in the model. The double instance of the model must have been
//! evaluated at the temperature of the call (its copies of the parameters are read); the call
//! allocates nothing.
void CalcExcessHessian(const Array1<double>& mCat, const Array1<double>& mAn, const Array1<double>& mNeut,
                       Array2<double>& Hm);

} // namespace ExcessHessian_routines
