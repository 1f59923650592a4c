// ParamModels_reference.hpp
// The built-in parameter models: for each of models 1 to 4 the list of catalogue equations it
// brings (parameter type and absolute number) and its Debye-Hueckel code; the model code of the
// run; and the description texts of the model codes.
#pragma once
#include <string>

#include "core/Array.hpp"
#include "core/Real.hpp"

namespace ParamModels_reference {

//! Capacity of a model list (entries).
constexpr int64 MaxModelEntries = 350;

//! One model list. Entries beyond nEntries hold 0 and 0.
struct ParamModel {
  int64 nEntries = 0;   //!< number of entries in use
  int64 Reserved1 = 0;  //!< reserved, 0 in every model
  int64 Reserved2 = 0;  //!< reserved, 0 in every model
  int64 DHCode = 0;     //!< Debye-Hueckel formulation that the model sets (iDH)
  FixedArray<int64, MaxModelEntries> iParam;   //!< parameter type of each entry
  FixedArray<int64, MaxModelEntries> iEqnRef;  //!< absolute equation number of each entry
};

//! Models 1 to 3 as constant data; model 4 empty (count 0) until BuildParamModel4 assembles it.
FixedArray<ParamModel, 4> InitialParamModels();
//! The four model lists, 1..4.
inline FixedArray<ParamModel, 4> ParamModels = InitialParamModels();

//! Model code of the run: 1..4 a built-in model, 0 files, -1..-3 the other source combinations;
//! 0 at start; written once by SetParamModel.
inline int64 iCurrentModel = 0;

//! Description of a model code, printed by the check listing; texts without trailing blanks.
struct ModelDescription {
  std::string Title;    //!< 70 characters
  std::string Note;     //!< 70 characters
  std::string Version;  //!< 50 characters
};
//! The product's web address that the note of the built-in models names (a setting).
constexpr const char* ProductWebAddress = "https://www.brinova.org";
//! Descriptions of the model codes -4..4.
extern const FixedArray<ModelDescription, 9, -4> ModelDescriptions;

//! Stores the run's model code; no check.
void SetParamModel(int64 iModel);

//! Model 4: the whole list of model 2, then the trace-species ranges; 301 entries.
void BuildParamModel4();

//! Appends entries (iParam, First), ..., (iParam, Last) to model iModel after position Index;
//! Index returns the position of the last entry written. The entry count is not changed.
void addModelRange(int64& Index, int64 First, int64 Last, int64 iModel, int64 iParam);

//! Parameter type and absolute number of entry j of model iModel.
void getModelEntry(int64& iParam, int64& iEqnRef, int64 iModel, int64 j);

//! Each output that is given receives the entry count, the reserved integers and the
//! Debye-Hueckel code of model iModel.
void getModelHeader(int64* nEntries, int64* Reserved1, int64* Reserved2, int64* DHCode, int64 iModel);

//! First model (1, 2, 3, 4 in turn) whose list holds (iParam, iEqnRef); -99 when none does.
int64 findModel(int64 iParam, int64 iEqnRef);

} // namespace ParamModels_reference
