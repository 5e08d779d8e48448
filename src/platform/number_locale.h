#pragma once
// The user's regional number settings: the decimal separator operators read
// and type, and the user locale id (a Windows-style language identifier such
// as 1033 or 1041) that picks fonts and language defaults.
//
// Both come from the environment once and are cached. KENVAR_DECIMAL_SEPARATOR
// (one character) and KENVAR_LOCALE_ID (a number) override what the C library
// locale says, so scripted runs and tests see the same values everywhere;
// PinNumberLocale overrides both from code (tests use ScopedNumberLocale).
//
// Texts for other programs (host commands, files) never use these: they always
// use "." (see number_text.h).

#include <optional>

namespace kenvar::platform {

struct NumberLocale {
  char decimal_separator = '.';
  long locale_id = 1033;
};

// The regional decimal separator ("." or "," in practice).
char DecimalSeparator();
// The user's default locale id.
long UserLocaleId();
NumberLocale CurrentNumberLocale();

// Replaces the environment's values until UnpinNumberLocale; used by tests
// and by front ends that let the operator choose.
void PinNumberLocale(const NumberLocale& locale);
// Drops the pin and forgets the cached environment values, so the next call
// reads the environment again.
void UnpinNumberLocale();

// Pins a locale for one scope and restores the previous state after it.
class ScopedNumberLocale {
 public:
  explicit ScopedNumberLocale(const NumberLocale& locale);
  ScopedNumberLocale(char decimal_separator, long locale_id = 1033)
      : ScopedNumberLocale(NumberLocale{decimal_separator, locale_id}) {}
  ~ScopedNumberLocale();
  ScopedNumberLocale(const ScopedNumberLocale&) = delete;
  ScopedNumberLocale& operator=(const ScopedNumberLocale&) = delete;

 private:
  std::optional<NumberLocale> previous_pin_;
};

// The locale id of a POSIX locale name such as "de_DE.UTF-8" (1033 for "C",
// "POSIX" and names it does not know).
long LocaleIdOfPosixName(const char* name);

}  // namespace kenvar::platform
