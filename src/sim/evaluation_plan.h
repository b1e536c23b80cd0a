// The plan of one evaluation, built from the evaluation order: the pre-pass
// copies, the runs of the main pass and the gathered data of their blocks.
#pragma once

#include "sim/prepare.h"

namespace trox {

// True when the block's main pass writes derivatives only (its output, if
// any, comes from the pre-pass): types with a gatheredParamCount and type 1
// with a numerator of lower degree than the denominator.
bool derivativeOnly(const OrderEntry& e);

// Fills the pre-pass and the runs of model from its evaluation order. Every
// block still reads only what the evaluation order has computed before it,
// and the random sources keep their order, so every output and derivative
// has the bits the plain order gives.
void buildEvaluationPlan(PreparedModel& model);

// Copies the current parameter values into the per-block entries' copies and
// the columns of the gathered runs.
void refreshRunParams(PreparedModel& model);

}  // namespace trox
