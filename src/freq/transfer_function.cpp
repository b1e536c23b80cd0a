// Block transfer functions from their params and the four-operator algebra
// with the cancellation of common factors s.
#include "freq/transfer_function.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "engine/engine.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "model/numeric.h"

namespace trox {
namespace {

// Parameter at 0-based position i; a position the block lacks reads as 0, so a
// short params array cannot read out of bounds.
float paramAt(const BlockNode& block, int i) {
  return i >= 0 && i < static_cast<int>(block.params.size()) ? block.params[i] : 0.0f;
}

void setNum(TransferFunction& w, std::initializer_list<double> coefficients) {
  w.numCount = static_cast<int16_t>(coefficients.size());
  int k = 0;
  for (double c : coefficients) w.num[k++] = toStored(c);
}

void setDen(TransferFunction& w, std::initializer_list<double> coefficients) {
  w.denCount = static_cast<int16_t>(coefficients.size());
  int k = 0;
  for (double c : coefficients) w.den[k++] = toStored(c);
}

// Type 1: params are nb, K, b0..b(nb), a0..a(na), Y0..; b0 and a0 belong to
// the highest powers. nb is rounded and both degrees are held to what the
// arrays take, so garbage params give a bounded (if meaningless) result.
TransferFunction polynomialBlock(const BlockNode& block) {
  TransferFunction w;
  const float nbValue = paramAt(block, 0);
  const float nbBounded =
      std::isnan(nbValue) ? 0.0f : std::clamp(nbValue, 0.0f, float(tfCapacity - 1));
  const int nb = static_cast<int>(std::lround(nbBounded));
  const int na = std::clamp((block.paramCount() - nb - 5) / 2, 0, tfCapacity - 1);
  const float k = paramAt(block, 1);
  w.numCount = static_cast<int16_t>(nb + 1);
  for (int i = 0; i <= nb; ++i) w.num[i] = toStored(double(k) * paramAt(block, 2 + nb - i));
  w.denCount = static_cast<int16_t>(na + 1);
  for (int i = 0; i <= na; ++i) w.den[i] = paramAt(block, nb + 3 + na - i);
  return w;
}

// A result coefficient beyond the 32-bit range is held at the largest 32-bit
// real instead of becoming infinite, which would turn every later value into NaN.
float storeCoefficient(double c) {
  return toStored(std::clamp(c, double(-FLT_MAX), double(FLT_MAX)));
}

// c = p * q; false when the product would exceed the combined limit.
bool multiply(const float* p, int pCount, const float* q, int qCount, float* c, int& cCount) {
  if (pCount + qCount - 2 > tfCombinedLimit - 1) return false;
  cCount = pCount + qCount - 1;
  std::fill(c, c + cCount, 0.0f);
  for (int j = 0; j < pCount; ++j) {
    for (int k = 0; k < qCount; ++k)
      c[j + k] = storeCoefficient(double(c[j + k]) + double(p[j]) * q[k]);
  }
  return true;
}

// c = p + sign * q; the shorter operand's missing coefficients count as 0.
bool addScaled(const float* p, int pCount, float sign, const float* q, int qCount, float* c,
               int& cCount) {
  cCount = std::max(pCount, qCount);
  if (cCount - 1 > tfCombinedLimit - 1) return false;
  for (int k = 0; k < cCount; ++k) {
    const double a = k < pCount ? p[k] : 0.0;
    const double b = k < qCount ? q[k] : 0.0;
    c[k] = storeCoefficient(a + sign * b);
  }
  return true;
}

bool combinePolynomials(const TransferFunction& w1, int op, const TransferFunction& w2,
                        TransferFunction& r) {
  int numCount = 0, denCount = 0;
  switch (op) {
    case tfAdd:
    case tfSubtract: {
      std::array<float, tfCombinedLimit> left{}, right{};
      int leftCount = 0, rightCount = 0;
      if (!multiply(w1.num.data(), w1.numCount, w2.den.data(), w2.denCount, left.data(),
                    leftCount) ||
          !multiply(w1.den.data(), w1.denCount, w2.num.data(), w2.numCount, right.data(),
                    rightCount) ||
          !addScaled(left.data(), leftCount, op == tfAdd ? 1.0f : -1.0f, right.data(), rightCount,
                     r.num.data(), numCount) ||
          !multiply(w1.den.data(), w1.denCount, w2.den.data(), w2.denCount, r.den.data(),
                    denCount)) {
        return false;
      }
      break;
    }
    case tfMultiply:
      if (!multiply(w1.num.data(), w1.numCount, w2.num.data(), w2.numCount, r.num.data(),
                    numCount) ||
          !multiply(w1.den.data(), w1.denCount, w2.den.data(), w2.denCount, r.den.data(),
                    denCount)) {
        return false;
      }
      break;
    case tfDivide:
      if (!multiply(w1.num.data(), w1.numCount, w2.den.data(), w2.denCount, r.num.data(),
                    numCount) ||
          !multiply(w1.den.data(), w1.denCount, w2.num.data(), w2.numCount, r.den.data(),
                    denCount)) {
        return false;
      }
      break;
    default:
      return false;
  }
  r.numCount = static_cast<int16_t>(numCount);
  r.denCount = static_cast<int16_t>(denCount);
  return true;
}

// Only exact zeros at the bottom of both polynomials go; nothing else is
// cancelled or scaled, and zeros at the top stay and count.
void cancelCommonS(TransferFunction& w) {
  int shift = 0;
  while (w.num[shift] == 0 && w.den[shift] == 0 && w.numCount - shift > 1 &&
         w.denCount - shift > 1) {
    ++shift;
  }
  if (shift == 0) return;
  w.numCount = static_cast<int16_t>(w.numCount - shift);
  w.denCount = static_cast<int16_t>(w.denCount - shift);
  std::copy(w.num.begin() + shift, w.num.begin() + shift + w.numCount, w.num.begin());
  std::copy(w.den.begin() + shift, w.den.begin() + shift + w.denCount, w.den.begin());
  std::fill(w.num.begin() + w.numCount, w.num.end(), 0.0f);
  std::fill(w.den.begin() + w.denCount, w.den.end(), 0.0f);
}

}  // namespace

bool isTfBlockType(int type) {
  return std::find(TfBlockTypes.begin(), TfBlockTypes.end(), type) != TfBlockTypes.end();
}

TransferFunction blockTransferFunction(Engine& engine, int block) {
  const BlockNode& b = getBlock(engine, block);
  TransferFunction w;
  const double k = paramAt(b, 0);
  const double p2 = paramAt(b, 1);
  const double p3 = paramAt(b, 2);
  const double p4 = paramAt(b, 3);
  switch (b.type) {
    case 1:
      return polynomialBlock(b);
    case 2:  // K / s
      setNum(w, {k});
      setDen(w, {0, 1});
      break;
    case 3:  // K / (T s + 1)
      setNum(w, {k});
      setDen(w, {1, p2});
      break;
    case 4:  // K / (T^2 s^2 + 2 D T s + 1)
      setNum(w, {k});
      setDen(w, {1, 2 * p3 * p2, p2 * p2});
      break;
    case 5:  // (K T1 s + K) / (T2 s + 1)
      setNum(w, {k, k * p2});
      setDen(w, {1, p3});
      break;
    case 6:  // K (2 - T s) / (2 + T s)
      setNum(w, {2 * k, -k * p2});
      setDen(w, {2, p2});
      break;
    case 7:  // K / (T1 T2 s^2 + (T1 + T2) s + 1)
      setNum(w, {k});
      setDen(w, {1, p2 + p3, p2 * p3});
      break;
    case 8:  // K / (T s^2 + s)
      setNum(w, {k});
      setDen(w, {0, 1, p2});
      break;
    case 9:  // K / (T^2 s^3 + 2 D T s^2 + s)
      setNum(w, {k});
      setDen(w, {0, 1, 2 * p3 * p2, p2 * p2});
      break;
    case 10:  // (K T1 s + K) / (T^2 s^2 + 2 D T s + 1)
      setNum(w, {k, k * p2});
      setDen(w, {1, 2 * p4 * p3, p3 * p3});
      break;
    case 12:  // K s / (T s + 1)
      setNum(w, {0, k});
      setDen(w, {1, p2});
      break;
    case 43:  // K
      setNum(w, {k});
      break;
    default:
      break;
  }
  return w;
}

bool isFiniteTransferFunction(const TransferFunction& w) {
  for (int k = 0; k < w.numCount; ++k)
    if (!std::isfinite(w.num[k])) return false;
  for (int k = 0; k < w.denCount; ++k)
    if (!std::isfinite(w.den[k])) return false;
  return true;
}

TransferFunction constantTransferFunction(float c) {
  TransferFunction w;
  w.num[0] = c;
  return w;
}

bool combineTransferFunctions(Engine& engine, const TransferFunction& w1, int op,
                              const TransferFunction& w2, TransferFunction& result) {
  assert(w1.numCount >= 1 && w1.numCount <= tfCapacity && w1.denCount >= 1 &&
         w1.denCount <= tfCapacity);
  assert(w2.numCount >= 1 && w2.numCount <= tfCapacity && w2.denCount >= 1 &&
         w2.denCount <= tfCapacity);
  if (op < tfAdd || op > tfDivide) {
    assert(false && "operator code out of range");
    return false;
  }
  TransferFunction combined;
  if (!combinePolynomials(w1, op, w2, combined)) {
    engine.host.reportError(37);
    return false;
  }
  cancelCommonS(combined);
  result = combined;
  return true;
}

}  // namespace trox
