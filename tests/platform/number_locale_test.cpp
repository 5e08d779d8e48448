/*
 * Checks how the decimal separator and locale id are chosen. Pins in KENVAR_DECIMAL_SEPARATOR and
 * KENVAR_LOCALE_ID win; otherwise the POSIX locale name decides; and ScopedNumberLocale overrides
 * both for a scope and nests. The values are read once and kept, so each environment test calls
 * UnpinNumberLocale after setting its variables to force a fresh read.
 */
#include "platform/number_locale.h"

#include <gtest/gtest.h>

#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

// Restores the environment and forgets the locale read from it.
class LocaleEnvironment : public testing::ScopedEnvironment {
 public:
  // Unpinning on destruction keeps a locale read from this test's variables from staying in use
  // after the base class restores them.
  ~LocaleEnvironment() { UnpinNumberLocale(); }
};

TEST(NumberLocaleTest, EnvironmentVariablesPinSeparatorAndLocaleId) {
  LocaleEnvironment environment;
  environment.Set("KENVAR_DECIMAL_SEPARATOR", ",");
  environment.Set("KENVAR_LOCALE_ID", "1041");
  // Without this call, values read earlier in the process would still be returned.
  UnpinNumberLocale();
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(UserLocaleId(), 1041);
}

TEST(NumberLocaleTest, LocaleIdFollowsTheLocaleNameWhenNotPinned) {
  LocaleEnvironment environment;
  environment.Set("KENVAR_DECIMAL_SEPARATOR", nullptr);
  environment.Set("KENVAR_LOCALE_ID", nullptr);
  environment.Set("LC_ALL", "de_DE.UTF-8");
  UnpinNumberLocale();
  EXPECT_EQ(UserLocaleId(), 1031);
  EXPECT_EQ(DecimalSeparator(), ',');
}

TEST(NumberLocaleTest, BadPinsAreIgnored) {
  LocaleEnvironment environment;
  environment.Set("LC_ALL", "C");
  // A two-character separator and an id with trailing letters are both rejected, so the results
  // fall back to those derived from LC_ALL=C.
  environment.Set("KENVAR_DECIMAL_SEPARATOR", ",,");
  environment.Set("KENVAR_LOCALE_ID", "12ab");
  UnpinNumberLocale();
  EXPECT_EQ(DecimalSeparator(), '.');
  EXPECT_EQ(UserLocaleId(), 1033);
}

TEST(NumberLocaleTest, PosixNamesMapToLocaleIds) {
  const std::pair<const char*, long> cases[] = {
      {"en_US.UTF-8", 1033}, {"en_GB", 2057},      {"de_CH.UTF-8", 2055}, {"de", 1031},
      {"ja_JP.UTF-8", 1041}, {"zh_TW.Big5", 1028}, {"zh_CN", 2052},       {"ko_KR", 1042},
      {"C", 1033},           {"POSIX", 1033},      {"xx_YY", 1033},       {"dev", 1033},
  };
  // Unknown names get the same id as C, including "dev", which only begins like "de".
  for (const auto& [name, id] : cases) EXPECT_EQ(LocaleIdOfPosixName(name), id) << name;
}

TEST(NumberLocaleTest, ScopedPinsNestAndRestore) {
  ScopedNumberLocale outer(',', 1031);
  {
    ScopedNumberLocale inner('.', 1041);
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(UserLocaleId(), 1041);
  }
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(UserLocaleId(), 1031);
}

}  // namespace
}  // namespace kenvar::platform
