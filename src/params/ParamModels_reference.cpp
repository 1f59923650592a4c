// ParamModels_reference.cpp
#include "params/ParamModels_reference.hpp"

#include <initializer_list>

namespace ParamModels_reference {

namespace {

// Parameter types that the models name.
constexpr int64 BC_ca = 1, theta_cc = 2, psi_cca = 3, theta_aa = 4, psi_aac = 5, lambda_n2 = 6, mu_n3 = 7,
                lambda_nc = 9, lambda_na = 10, eta_nca = 11;

struct Range {
  int64 iParam, First, Last;
};

//! A model list is its ranges of equation numbers, each number one entry, in the order given.
void fillModel(ParamModel& m, int64 DHCode, std::initializer_list<Range> ranges) {
  m.DHCode = DHCode;
  int64 Index = 0;
  for (const Range& r : ranges)
    for (int64 n = r.First; n <= r.Last; ++n) {
      ++Index;
      m.iParam(Index) = r.iParam;
      m.iEqnRef(Index) = n;
    }
  m.nEntries = Index;
}

} // namespace

FixedArray<ParamModel, 4> InitialParamModels() {
  FixedArray<ParamModel, 4> models;
  // 1 "Artificial seawater": 158 entries.
  fillModel(models(1), 2,
            {{BC_ca, 1, 26}, {theta_cc, 1, 20}, {psi_cca, 1, 56}, {theta_aa, 1, 5}, {psi_aac, 1, 29},
             {lambda_n2, 1, 1}, {mu_n3, 1, 1}, {lambda_nc, 1, 6}, {lambda_na, 1, 3}, {eta_nca, 1, 11}});
  // 2 "Seawater": 194 entries.
  fillModel(models(2), 2,
            {{BC_ca, 35, 92}, {theta_cc, 35, 53}, {psi_cca, 65, 106}, {theta_aa, 10, 23}, {psi_aac, 45, 69},
             {lambda_nc, 10, 21}, {lambda_na, 10, 24}, {eta_nca, 15, 23}});
  // 3 "Artificial seawater inc. NH4+ and NH3": 227 entries. lambda_nc 52 is deliberately absent.
  fillModel(models(3), 1,
            {{BC_ca, 115, 142}, {theta_cc, 85, 111}, {psi_cca, 130, 214}, {theta_aa, 61, 65}, {psi_aac, 101, 133},
             {lambda_n2, 15, 16}, {mu_n3, 5, 6}, {lambda_nc, 40, 51}, {lambda_na, 50, 55}, {eta_nca, 40, 66}});
  return models;
}

namespace {
const std::string NotUsedNote = "(See manual for details of this mode of use)";
const std::string WebNote = std::string("(For details, see website ") + ProductWebAddress + ")";
const std::string Version = "Version  1.00  (01-Dec-2022)";
} // namespace

const FixedArray<ModelDescription, 9, -4> ModelDescriptions = {{
    {"Model not used (special case -4)", NotUsedNote, ""},
    {"Model not used (special case -3)", NotUsedNote, ""},
    {"Model not used (special case -2)", NotUsedNote, ""},
    {"Model not used (special case -1)", NotUsedNote, ""},
    {"Model not used", "(Parameters and eql. constants read from files, see manual)", ""},
    {"Artificial seawater (model no. 1)", WebNote, Version},
    {"Seawater (model no. 2)", WebNote, Version},
    {"Artificial seawater inc. NH4+ and NH3 (model no. 3)", WebNote, Version},
    {"Seawater inc. trace species (model no. 4)", WebNote, Version},
}};

void SetParamModel(int64 iModel) { iCurrentModel = iModel; }

void BuildParamModel4() {
  // The length of model 2's list, where the trace-species entries begin.
  constexpr int64 nModel2 = 194;
  ParamModels(4) = ParamModels(2);
  ParamModels(4).nEntries = 301;
  int64 Index = nModel2;
  addModelRange(Index, 165, 204, 4, BC_ca);
  addModelRange(Index, 135, 146, 4, theta_cc);
  addModelRange(Index, 235, 248, 4, psi_cca);
  addModelRange(Index, 95, 100, 4, theta_aa);
  addModelRange(Index, 165, 176, 4, psi_aac);
  addModelRange(Index, 75, 85, 4, lambda_nc);
  addModelRange(Index, 75, 78, 4, lambda_na);
  addModelRange(Index, 85, 92, 4, eta_nca);
}

void addModelRange(int64& Index, int64 First, int64 Last, int64 iModel, int64 iParam) {
  ParamModel& m = ParamModels(iModel);
  for (int64 n = First; n <= Last; ++n) {
    ++Index;
    m.iParam(Index) = iParam;
    m.iEqnRef(Index) = n;
  }
}

void getModelEntry(int64& iParam, int64& iEqnRef, int64 iModel, int64 j) {
  iParam = ParamModels(iModel).iParam(j);
  iEqnRef = ParamModels(iModel).iEqnRef(j);
}

void getModelHeader(int64* nEntries, int64* Reserved1, int64* Reserved2, int64* DHCode, int64 iModel) {
  const ParamModel& m = ParamModels(iModel);
  if (nEntries) *nEntries = m.nEntries;
  if (Reserved1) *Reserved1 = m.Reserved1;
  if (Reserved2) *Reserved2 = m.Reserved2;
  if (DHCode) *DHCode = m.DHCode;
}

int64 findModel(int64 iParam, int64 iEqnRef) {
  for (int64 iModel = 1; iModel <= 4; ++iModel) {
    const ParamModel& m = ParamModels(iModel);
    for (int64 j = 1; j <= m.nEntries; ++j)
      if (m.iParam(j) == iParam && m.iEqnRef(j) == iEqnRef) return iModel;
  }
  return -99;
}

} // namespace ParamModels_reference
