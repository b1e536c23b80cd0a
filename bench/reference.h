// Hand-written float loops of the shapes' equations, the same source compiled
// at -O2 (referenceO2) and at -O3 (referenceO3).
#pragma once

#include "shapes.h"

namespace trox {

namespace referenceO2 {
// Integrates the shape of n blocks over [0, endTime] with `steps` steps of
// equal size (for the adaptive methods: attempts, each with its error
// estimate and step-size rule); returns a sum of the final states.
float runReference(shapes::Shape shape, shapes::Method method, int n, int steps);
}  // namespace referenceO2

namespace referenceO3 {
float runReference(shapes::Shape shape, shapes::Method method, int n, int steps);
}  // namespace referenceO3

}  // namespace trox
