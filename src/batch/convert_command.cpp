// convert IN OUT: a model file to its JSON form and back, by extension.
#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "batch/commands.h"
#include "batch/model_argument.h"

namespace trox {

int runConvert(const std::string& in, const std::string& out, std::ostream& err) {
  BatchSession session;
  Engine& engine = session.engine;
  if (!loadModelArgument(engine, in, err)) return exitModel;
  return writeModelArgument(engine, out, err);
}

}  // namespace trox
