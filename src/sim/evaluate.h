// Evaluation of the prepared model: every block output at time t into
// engine.runState.blockOutputs and every state derivative into dx.
#pragma once

namespace trox {

struct Engine;

// Memory of the polar-method noise source, shared by all type-22 blocks for
// the whole program; never reset by a run. The pending deviate is kept in its
// parts until a block takes it (blockEquations::spareDeviate): the pair's
// second coordinate and squared radius, the mean of the block that drew it,
// and the pair's factor, or 0 (which no factor is) until known, so that an
// evaluation that only draws need not take the logarithm.
struct NoiseMemory {
  bool gaussPending = false;
  float spareR2 = 0;
  float spareS = 0;
  float spareFactor = 0;
  float spareMean = 0;
};

// Forgets the pending deviate (tests only).
void resetNoiseMemory(Engine& engine);

struct PreparedModel;
struct RandomGenerator;

// What the random sources draw from: the engine's generator and noise memory.
struct NoiseSource {
  RandomGenerator& random;
  NoiseMemory& memory;
};

// Which outputs an evaluation must leave in out: every block's, or only those
// the evaluation itself reads (a stage inside a step, or any evaluation whose
// outputs nobody sees: a later one gives them all). The second skips
// the blocks whose outputs reach no derivative or memory, and of the random
// sources among them computes only the draws; the derivatives, the draws, the
// pending spare deviate and the memories are the same either way.
enum class Outputs { all, read };

// Chooses the functions the main pass calls for the runs of model.evalRuns;
// buildEvaluationPlan calls it as it lays the runs out.
void bindRunCalls(PreparedModel& model);

// The outputs of every block into out (indexed by block number) and the
// derivatives of every state into dx for the prepared model at time t.
void evaluatePrepared(PreparedModel& model, NoiseSource noise, float* out, float t, const float* x,
                      float* dx, Outputs outputs = Outputs::all);

// The same, computing each block on its own in evaluation order after the
// outputs that the states give: what evaluatePrepared's runs must match bit
// for bit (a check for tests, not a path of the program).
void evaluatePlain(PreparedModel& model, NoiseSource noise, float* out, float t, const float* x,
                   float* dx);

// evaluatePrepared of the engine's prepared model into engine.runState.blockOutputs.
// Requires modelPrepared and blockOutputs sized. x and dx have stateCount
// elements, 0-based: state k of the block list is x[k - 1].
void evaluateModel(Engine& engine, float t, const float* x, float* dx);

// evaluateModel for an evaluation whose outputs nobody sees, a stage inside a
// step above all: Outputs::read.
void evaluateStage(Engine& engine, float t, const float* x, float* dx);

}  // namespace trox
