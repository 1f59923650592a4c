// ParamsRead_routines.hpp
// The part of Pitzer.par after the species lists: the reference conditions (section 1000) and
// the parameter sections, each of one interaction class (relative number 1..19) and one kind
// (R values at the reference temperature and pressure, base 1000; L 2000, J 3000, V 4000, k
// 5000). The frame skips the sections the system does not need, enforces their order, joins
// continuation lines and hands each logical line to the reader of its class, which stores it in
// the Base records of ParamsBase_routines. A value of kind R detaches its record from any
// built-in equation; the L, J, V and k quantities are kept in the records but no evaluation uses
// them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Array.hpp"
#include "core/Real.hpp"
#include "species/ParamsBase_routines.hpp"

namespace ParamsRead_routines {

using ParamsBase_routines::BaseParam;
using ParamsBase_routines::BaseParamBC;

//! Length of a physical line of the parameter sections, and of a line joined with its
//! continuation lines.
constexpr int64 PhysicalLineLength = 750;
constexpr int64 LogicalLineLength = 1500;
//! Most continuation lines after one data line.
constexpr int64 maxContinuationLines = 5;
//! Length of the lines of section 1000.
constexpr int64 ReferenceLineLength = 250;

//! One parameter section read, for the order rules: its base (1000..5000) and relative number.
struct SectionRead {
  int64 iBase = 0;
  int64 iRel = 0;
};
//! The needed sections read so far, in file order (skipped ones never enter); grows with the
//! file. Written by CheckSectionOrder.
inline std::vector<SectionRead> SectionsRead;

//! The logical line being gathered, the last physical line and the kind ("R", "L", "J", "V",
//! "k") of the section being read; written by ReadPitzerParams.
inline std::string LogicalLine;
inline std::string PhysicalLine;
inline std::string strKindCurrent;

//! Reads section 1000 (the "TREF:" and "PREF:" lines); the values are checked, not kept.
//!   LineNo  in/out  line counter of Pitzer.par, continued from the species lists
void ReadReferenceTP(int64& LineNo, int64 iUnit);
//! Reads the parameter sections up to "FINISH" (which closes the unit).
void ReadPitzerParams(int64& LineNo, int64 iUnit);
//! Base plus relative number for kind "R", "L", "J", "V" or "k"; another kind is fatal. LineNo
//! serves the message.
int64 getAbsSectionNumber(std::string_view strKind, int64 iRel, int64 LineNo);
//! Does the current system need relative section iRel (1..19)? The kind does not enter.
bool needThisSection(int64 iRel, std::string_view strKind);
//! Records section (iBase, iRel) and stops the run when the order rules fail.
void CheckSectionOrder(int64 iRel, int64 iBase, int64 LineNo);
//! Counts and blanks the parentheses of a logical line and hands it to the reader of section
//! iRel. LineNo is the number of its first physical line.
void ReadParamsFromLine(std::string& Line, int64 LineNo, int64 iRel, std::string_view strKind);

// Readers of the logical lines; Line has its parentheses blanked, nPairs / nEntries is the
// number of parenthesis pairs it held, LineNo the line shown in messages.
void Read_BC_ca(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParamBC>& BC, std::string_view strKind);
void Read_ThetaPsi_iij(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParam>& Theta,
                       Array3<BaseParam>& Psi, int64 nPairs, std::string_view strKind, std::string_view ThetaName,
                       std::string_view PsiName);
void Read_Lambda_n2_Mu_n3(std::string_view Line, int64 LineNo, int64 iRel, Array1<BaseParam>& Base, int64 nEntries,
                          std::string_view strKind, std::string_view ParamName);
void Read_Lambda_ij(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParam>& Base, int64 nEntries,
                    std::string_view strKind, std::string_view ParamName);
void Read_Eta_nca(std::string_view Line, int64 LineNo, int64 iRel, Array3<BaseParam>& Base, int64 nEntries,
                  std::string_view strKind, std::string_view ParamName);
void Read_Mu_Nu(std::string_view Line, int64 LineNo, int64 iRel, Array2<BaseParam>& Base2, Array3<BaseParam>& Base3,
                int64 nEntries, std::string_view strKind, std::string_view SectionNames);

// Stores of one value into one field of a Base array, at (i, j[, k]) and at the further
// positions that strDuplicate names: "12" the first two indices swapped, "23" the last two
// swapped (three indices only), "123" every order (three indices only), "NO" none. Any other
// mode, compared without trailing blanks and case-sensitive, is fatal after the first store.
// ParamName serves the message.
void AssignParam_1(Array1<BaseParam>& Values, real16 BaseParam::*Field, real16 Value, int64 i);
void AssignParam_L_1(Array1<BaseParam>& Values, bool BaseParam::*Field, bool Value, int64 i);
void AssignParam_2(Array2<BaseParam>& Values, real16 BaseParam::*Field, real16 Value, int64 i, int64 j,
                   std::string_view strDuplicate, std::string_view ParamName);
void AssignParam_L_2(Array2<BaseParam>& Values, bool BaseParam::*Field, bool Value, int64 i, int64 j,
                     std::string_view strDuplicate, std::string_view ParamName);
void AssignParam_3(Array3<BaseParam>& Values, real16 BaseParam::*Field, real16 Value, int64 i, int64 j, int64 k,
                   std::string_view strDuplicate, std::string_view ParamName);
void AssignParam_L_3(Array3<BaseParam>& Values, bool BaseParam::*Field, bool Value, int64 i, int64 j, int64 k,
                     std::string_view strDuplicate, std::string_view ParamName);

} // namespace ParamsRead_routines
