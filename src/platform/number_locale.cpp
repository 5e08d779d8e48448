/*
 * Works out the decimal separator and a numeric locale identifier. The sources are the environment
 * variables the C library consults, a prefix table, the C library's own radix character and two
 * override variables. The result is derived lazily on the first read and published through two
 * atomics. PinNumberLocale replaces it, UnpinNumberLocale makes the next read derive it again, and
 * ScopedNumberLocale pins for its lifetime and then puts back the earlier pin.
 */
#include "platform/number_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

namespace kenvar::platform {
namespace {

struct PosixLocaleInfo {
  std::string_view prefix;  // "de_CH" or just "de"; longest match wins
  long locale_id;
  char decimal_separator;
};

// Territory entries come before their language's fallback entry.
constexpr std::array<PosixLocaleInfo, 44> kPosixLocales{{
    {"en_GB", 2057, '.'}, {"en_AU", 3081, '.'}, {"en_CA", 4105, '.'}, {"en_NZ", 5129, '.'},
    {"en_IE", 6153, '.'}, {"en", 1033, '.'},    {"de_CH", 2055, '.'}, {"de_AT", 3079, ','},
    {"de", 1031, ','},    {"fr_BE", 2060, ','}, {"fr_CA", 3084, ','}, {"fr_CH", 4108, '.'},
    {"fr", 1036, ','},    {"es_MX", 2058, '.'}, {"es", 3082, ','},    {"it_CH", 2064, '.'},
    {"it", 1040, ','},    {"ja", 1041, '.'},    {"ko", 1042, '.'},    {"nl_BE", 2067, ','},
    {"nl", 1043, ','},    {"nb", 1044, ','},    {"no", 1044, ','},    {"nn", 2068, ','},
    {"pt_BR", 1046, ','}, {"pt", 2070, ','},    {"sv", 1053, ','},    {"da", 1030, ','},
    {"zh_TW", 1028, '.'}, {"zh_HK", 1028, '.'}, {"zh", 2052, '.'},    {"fi", 1035, ','},
    {"pl", 1045, ','},    {"cs", 1029, ','},    {"hu", 1038, ','},    {"ru", 1049, ','},
    {"tr", 1055, ','},    {"el", 1032, ','},    {"sk", 1051, ','},    {"sl", 1060, ','},
    {"hr", 1050, ','},    {"ro", 1048, ','},    {"C", 1033, '.'},     {"POSIX", 1033, '.'},
}};

// Table order decides, which is how the longest prefix wins: "de_CH.UTF-8" stops at "de_CH" before
// reaching "de". A prefix must end the name or be followed by "_", "." or "@", so "dev" matches
// nothing.
const PosixLocaleInfo* FindPosixLocale(std::string_view name) {
  for (const auto& info : kPosixLocales) {
    if (name.substr(0, info.prefix.size()) != info.prefix) continue;
    const bool whole = name.size() == info.prefix.size();
    const char next = whole ? '\0' : name[info.prefix.size()];
    if (whole || next == '_' || next == '.' || next == '@') return &info;
  }
  return nullptr;
}

// The locale name the C library would use for `category`.
std::string_view EnvironmentLocaleName(const char* category_variable) {
  // LC_ALL outranks the category variable, which outranks LANG; empty values are skipped, and none
  // set gives "C".
  for (const char* variable : {"LC_ALL", category_variable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

char SeparatorFromCLibrary(char fallback) {
  // "" asks the C library for the environment's numeric locale. When that locale is not installed
  // the call fails and the table's separator stays.
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return fallback;
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  // A multi-byte separator cannot serve as one typed character: keep the fallback.
  const char separator = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : fallback;
  freelocale(locale);
  return separator;
}

NumberLocale ReadEnvironmentLocale() {
  NumberLocale result;
  const PosixLocaleInfo* info = FindPosixLocale(EnvironmentLocaleName("LC_NUMERIC"));
  // The table supplies only the fallback; a single-byte radix from the C library wins over it.
  result.decimal_separator = SeparatorFromCLibrary(info != nullptr ? info->decimal_separator : '.');
  // One character set here overrides both; an empty or longer value is ignored.
  if (const char* pinned = std::getenv("KENVAR_DECIMAL_SEPARATOR");
      pinned != nullptr && std::strlen(pinned) == 1) {
    result.decimal_separator = pinned[0];
  }
  // The identifier follows the LC_CTYPE chain, not LC_NUMERIC, and an unmatched name gives 1033.
  result.locale_id = LocaleIdOfPosixName(std::string(EnvironmentLocaleName("LC_CTYPE")).c_str());
  if (const char* pinned = std::getenv("KENVAR_LOCALE_ID"); pinned != nullptr) {
    long id = 0;
    const char* end = pinned + std::strlen(pinned);
    // The whole value must be a decimal number: "12x" or "" leaves the derived identifier in
    // place.
    if (auto [ptr, ec] = std::from_chars(pinned, end, id); ec == std::errc() && ptr == end) {
      result.locale_id = id;
    }
  }
  return result;
}

// The hot path (every regional conversion) reads two atomics; the mutex only
// guards filling them.
struct LocaleState {
  std::mutex mutex;
  std::atomic<bool> ready{false};
  std::atomic<char> separator{'.'};
  std::atomic<long> locale_id{1033};
  std::optional<NumberLocale> pin;
};

LocaleState& State() {
  static LocaleState state;
  return state;
}

void Publish(LocaleState& state, const NumberLocale& locale) {
  state.separator.store(locale.decimal_separator, std::memory_order_relaxed);
  state.locale_id.store(locale.locale_id, std::memory_order_relaxed);
  // The release store after the relaxed ones makes both values visible to any reader whose acquire
  // load sees ready.
  state.ready.store(true, std::memory_order_release);
}

LocaleState& ReadyState() {
  LocaleState& state = State();
  if (!state.ready.load(std::memory_order_acquire)) {
    std::lock_guard lock(state.mutex);
    // Checked again under the mutex so that threads racing on first use read the environment only
    // once.
    if (!state.ready.load(std::memory_order_relaxed)) {
      // Environment changes after this are not seen until UnpinNumberLocale clears ready.
      Publish(state, state.pin ? *state.pin : ReadEnvironmentLocale());
    }
  }
  return state;
}

}  // namespace

long LocaleIdOfPosixName(const char* name) {
  if (name == nullptr) return 1033;
  const PosixLocaleInfo* info = FindPosixLocale(name);
  return info != nullptr ? info->locale_id : 1033;
}

char DecimalSeparator() {
  return ReadyState().separator.load(std::memory_order_relaxed);
}

long UserLocaleId() {
  return ReadyState().locale_id.load(std::memory_order_relaxed);
}

NumberLocale CurrentNumberLocale() {
  return NumberLocale{DecimalSeparator(), UserLocaleId()};
}

void PinNumberLocale(const NumberLocale& locale) {
  LocaleState& state = State();
  std::lock_guard lock(state.mutex);
  state.pin = locale;
  Publish(state, locale);
}

void UnpinNumberLocale() {
  LocaleState& state = State();
  std::lock_guard lock(state.mutex);
  state.pin.reset();
  // The published values stay in place; the next read sees ready false and refills them from the
  // environment.
  state.ready.store(false, std::memory_order_release);
}

ScopedNumberLocale::ScopedNumberLocale(const NumberLocale& locale) {
  {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    previous_pin_ = state.pin;
  }
  PinNumberLocale(locale);
}

ScopedNumberLocale::~ScopedNumberLocale() {
  // Restores the pin that was active at construction, so nested scopes end with the right pin when
  // they close in reverse order.
  if (previous_pin_) {
    PinNumberLocale(*previous_pin_);
  } else {
    UnpinNumberLocale();
  }
}

}  // namespace kenvar::platform
