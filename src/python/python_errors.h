// Raising the trox errors (trox/errors.py) from the binding, with the
// interpreter lock held.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace trox {

// ModelError(message, code, block, error).
[[noreturn]] void raiseModelError(const std::string& message, const char* code, int block = 0,
                                  int error = 0);

// ModelError for a model refused by preparation with this error and block.
[[noreturn]] void raisePrepareError(int error, int block);

// RunError(message, error, block, time, t, y, result).
[[noreturn]] void raiseRunError(const std::string& message, int error, int block, float time,
                                pybind11::object t, pybind11::object y, pybind11::object result);

// LanguageError(message, code, position, line, text).
[[noreturn]] void raiseLanguageError(const std::string& message, int code, int position,
                                     const std::string& line, const std::string& text);

// ValueError(message): arguments the engine never gets to see.
[[noreturn]] void raiseValueError(const std::string& message);

// The text of a batch usage or file error without its lead ("error: ", "error 1 ").
std::string errorText(const std::string& reported);

}  // namespace trox
