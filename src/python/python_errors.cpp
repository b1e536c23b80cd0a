// The trox errors, built by their Python classes.
#include "python/python_errors.h"

#include <utility>

namespace trox {
namespace py = pybind11;
namespace {

template <class... Args>
[[noreturn]] void raise(const char* name, Args&&... args) {
  const py::object type = py::module_::import("trox.errors").attr(name);
  const py::object error = type(std::forward<Args>(args)...);
  PyErr_SetObject(type.ptr(), error.ptr());
  throw py::error_already_set();
}

}  // namespace

void raiseModelError(const std::string& message, const char* code, int block, int error) {
  raise("ModelError", message, code, block, error);
}

void raisePrepareError(int error, int block) {
  std::string message = "model refused by preparation: error " + std::to_string(error);
  if (block != 0) message += " block " + std::to_string(block);
  raiseModelError(message, "prepare", block, error);
}

void raiseRunError(const std::string& message, int error, int block, float time, py::object t,
                   py::object y, py::object result) {
  raise("RunError", message, error, block, time, t, y, result);
}

void raiseLanguageError(const std::string& message, int code, int position, const std::string& line,
                        const std::string& text) {
  raise("LanguageError", message, code, position, line, text);
}

void raiseValueError(const std::string& message) { throw py::value_error(message); }

std::string errorText(const std::string& reported) {
  std::string text = reported;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.rfind("error: ", 0) == 0) return text.substr(7);
  if (text.rfind("error ", 0) != 0) return text;
  std::size_t end = 6;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end < text.size() && text[end] == ' ' ? text.substr(end + 1) : text;
}

}  // namespace trox
