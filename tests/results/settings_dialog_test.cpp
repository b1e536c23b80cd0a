#include "results/settings_dialog.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(SettingsDialog, TypedTextsConvertAsTheFieldRulesSay) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"5.", true, 5.0f},  {".5", true, 0.5f}, {"-2.5E-3", true, -0.0025f},
      {"1e3", true, 1000}, {"+7", true, 7},    {"abc", false, 0},
      {"5x", false, 0},    {"", false, 0},     {".", true, 0},
      {"1E", false, 0},    {"1E99", false, 0}, {" 5", false, 0},
  };
  for (const Case& c : cases) {
    float value = -99;
    EXPECT_EQ(parseSettingText(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(SettingsDialog, ChecksOnEnterLastFailingDecides) {
  struct Case {
    uint8_t method;
    float tolerance, step, t0, tK;
    // With method 4, a zero step alone gives 112, but equal start and end times as well give 114.
    // An end before the start passes.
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
