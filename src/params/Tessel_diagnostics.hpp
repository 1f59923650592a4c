// Tessel_diagnostics.hpp
// Diagnostic prints to BRN.dia: the stored Base_ descriptions of every interaction of the current
// system after loading, and the parameter values with their non-zero masks and all-zero flags
// after each evaluation. No state of its own; reads the current system, the Base_ records and the
// parameter arrays, which exist for every class whose switches hold.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/Tessel_related.hpp"
#include "species/ParamsBase_routines.hpp"

namespace Tessel_diagnostics {

//! Writes the heading and the Base_ records of every class whose switches hold.
void PrintBaseStructures();

//! One block per element of each array; every index over its full range, the last innermost.
void PrintBaseBC(std::string_view Label, const Array2<ParamsBase_routines::BaseParamBC>& Records);
void PrintBase1D(std::string_view Label, const Array1<ParamsBase_routines::BaseParam>& Records);
void PrintBase2D(std::string_view Label, const int64 (&iTypes)[2], const Array2<ParamsBase_routines::BaseParam>& Records);
void PrintBase3D(std::string_view Label, const int64 (&iTypes)[3], const Array3<ParamsBase_routines::BaseParam>& Records);

//! Count, symbol (12 characters) and reference number of current species i of type iType (1
//! cation, 2 anion, 3 neutral); any other type writes its message to BRN.dia and stops the run.
//! Label names the class in the message only.
int64 numSpecies(std::string_view Label, int64 iType);
std::string nameSpecies(std::string_view Label, int64 iType, int64 i);
int64 refNumSpecies(std::string_view Label, int64 iType, int64 i);

//! Writes the heading for T [K] and P [atm] and the values, masks and all-zero flags of every
//! class whose switches hold, as the arrays stand.
void PrintParamValues(real16 T, real16 P);

//! The printers of one class. Names lists hold the symbols of an index type's species, element k
//! the symbol of species k (the first Count of a system list, through FixedArray::first).
using NameList = std::span<const std::string>;
void PrintValuesBC(std::string_view Label, const Array2<real16>& Beta0, const Array2<real16>& Beta1,
                   const Array2<real16>& Beta2, const Array2<real16>& C0, const Array2<real16>& C1,
                   const Array2<real16>& Alpha, const Array2<real16>& Alpha2, const Array2<real16>& Omega,
                   NameList RowNames, NameList ColNames, int64 nRows, int64 nCols, const Array2<bool>& Beta2Mask,
                   const Array2<bool>& C1Mask);
void PrintValues1D(std::string_view Label, const Array1<real16>& Values, NameList Names, int64 Count,
                   const Array1<bool>& Mask, bool AllZero);
void PrintValues1DAlpha(std::string_view Label, const Array1<real16>& Values, const Array1<real16>& Alphas,
                        NameList Names, int64 Count, const Array1<bool>& Mask, bool AllZero);
//! AllZero null: the heading carries no flag.
void PrintValues2D(std::string_view Label, const Array2<real16>& Values, NameList Names1, NameList Names2, int64 Count1,
                   int64 Count2, const Array2<bool>& Mask, const bool* AllZero = nullptr);
void PrintValues2DAlpha(std::string_view Label, const Array2<real16>& Values, const Array2<real16>& Alphas,
                        NameList Names1, NameList Names2, int64 Count1, int64 Count2, const Array2<bool>& Mask,
                        bool AllZero);
void PrintValues3D(std::string_view Label, const Array3<real16>& Values, NameList Names1, NameList Names2, NameList Names3,
                   int64 Count1, int64 Count2, int64 Count3, const Array3<bool>& Mask, const bool* AllZero = nullptr);

} // namespace Tessel_diagnostics
