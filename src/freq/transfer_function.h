// Transfer functions W(s) = N(s) / D(s): the value type, the transfer function
// of each linear block, and the algebra that combines two of them.
#pragma once

#include <array>
#include <cstdint>

namespace trox {

struct Engine;

// Room for a block's own transfer function taken whole.
constexpr int tfCapacity = 51;
// The most coefficients the algebra ever produces (degree 30).
constexpr int tfCombinedLimit = 31;

// Coefficients in ascending powers: num[k] is the coefficient of s^k. Only the
// first numCount and denCount entries mean anything. The default value is 0 / 1.
struct TransferFunction {
  int16_t numCount = 1;
  std::array<float, tfCapacity> num{};
  int16_t denCount = 1;
  std::array<float, tfCapacity> den{1};
};

// Operator codes of the combination, as the command language numbers them.
enum TfOperator : uint8_t { tfAdd = 1, tfSubtract = 2, tfMultiply = 3, tfDivide = 4 };

// The block types that have a transfer function (type 11 has none).
constexpr std::array<int8_t, 12> TfBlockTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 43};

// Whether the type is one of TfBlockTypes.
bool isTfBlockType(int type);

// The transfer function of block n (1-based) from its type and current params.
// A block of another type gives 0 / 1. A type-1 block's counts are kept within
// 1 to tfCapacity whatever its params hold; coefficients it lacks count as 0.
TransferFunction blockTransferFunction(Engine& engine, int block);

// True when every coefficient in use is finite: a NaN or an infinity would make the
// response meaningless, so such a function is refused wherever it is taken.
bool isFiniteTransferFunction(const TransferFunction& w);

// N = c, D = 1.
TransferFunction constantTransferFunction(float c);

// result = w1 op w2 (op 1 to 4), then common factors s are cancelled. A result
// polynomial beyond 31 coefficients reports error 37 and returns false with
// result untouched. result may be w1 or w2.
bool combineTransferFunctions(Engine& engine, const TransferFunction& w1, int op,
                              const TransferFunction& w2, TransferFunction& result);

}  // namespace trox
