#include "sim/screen/settings_dialog.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(SettingsDialog, ChecksOnEnterLastFailingDecides) {
  struct Case {
    uint8_t method;
    float tolerance, step, t0, tK;
    int error;
  } cases[] = {
      {4, 0.01f, 0.0f, 0, 1, 112}, {3, 0.0f, 0.01f, 0, 1, 0},    {2, 0.0f, 0.01f, 0, 1, 113},
      {1, 0.01f, 0.0f, 0, 1, 0},   {2, 0.01f, 0.01f, 1, 1, 114}, {4, 0.01f, 0.0f, 1, 1, 114},
      {2, 0.01f, 0.01f, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SimSettings s;
    s.integrationMethod = c.method;
    s.errorTolerance = c.tolerance;
    s.fixedStep = c.step;
    s.t0 = c.t0;
    s.tK = c.tK;
    EXPECT_EQ(settingsError(s), c.error) << int(c.method) << " " << c.t0 << " " << c.tK;
  }
}

}  // namespace
}  // namespace trox
