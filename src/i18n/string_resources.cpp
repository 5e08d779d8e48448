/*
 * Keeps one process-wide, lock-guarded string state and answers every text lookup from it. A
 * lookup takes the number's range of a thousand and loads that range's table on first use, trying
 * each search folder in turn. It caches the table in the library list, then fills "%n%"
 * placeholders from the caller's arguments. SelectLanguage, UseStrings and ResetStrings set the
 * state ready, and ReleaseStrings or the last StringsUse going clears it. A new language, new
 * search folders or FreeResLibraries empties the cache, so the next lookup reads the files again.
 */
#include "i18n/string_resources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <vector>

#include "i18n/platform_services.h"
#include "platform/diagnostics.h"
#include "platform/text_util.h"

namespace kenvar::i18n {

namespace {

// Used by SelectLanguage when the host setting is empty or does not begin with a number.
constexpr long kDefaultLanguage = 1033;

struct Library {
  long range_base;
  // Shared so a table handed out by ResLibraryFor stays valid after the list is cleared.
  std::shared_ptr<const StringTable> table;
};

// One process-wide state. The strings are used from the user-interface
// thread; the lock is recursive so a diagnostic sink or folder provider may
// itself look up a text.
struct State {
  std::recursive_mutex mutex;
  // While false, the public lookups return empty text and LibraryFor returns no library.
  bool ready = false;
  std::string language;
  std::vector<Library> libraries;
  std::vector<long> loading;  // ranges being loaded right now
  SearchFoldersProvider folders;
  long users = 0;  // StringsUse handles holding the tables
};

// Never destroyed, so a text looked up from another object's destructor at
// exit still finds it.
State& Strings() {
  static State* const state = new State;
  return *state;
}

// Frees the libraries, forgets the language and stops lookups; the caller
// holds the lock.
void Release(State& state) {
  state.libraries.clear();
  state.language.clear();
  state.ready = false;
}

// Each problem goes to the platform diagnostics as its "file:line: message" text.
void ReportProblems(const std::vector<TableProblem>& problems) {
  for (const auto& problem : problems) platform::ReportDiagnostic(problem.ToString());
}

std::shared_ptr<const StringTable> LoadLibrary(State& state, long range_base,
                                               std::vector<TableProblem>& problems) {
  const auto relative = StringTablePath(state.language, range_base);
  // The provider is asked again on each load; an empty provider falls back to the default folders.
  const SearchFolders folders = state.folders ? state.folders() : DefaultStringSearchFolders();
  for (const auto& folder : folders) {
    auto table = ReadStringTable(folder / relative, range_base, problems);
    // The first folder whose file can be read wins, even if every line in it was malformed and the
    // table is empty.
    if (table) return std::make_shared<const StringTable>(std::move(*table));
  }
  return nullptr;
}

// Not kept when loading fails, so a library installed later is still found.
// Problems are reported once the table holds the library, and a lookup made
// while its own range is loading (a diagnostic sink showing a text) finds no
// library instead of loading it again without end.
std::shared_ptr<const StringTable> LibraryFor(State& state, long number) {
  // Negative numbers are refused because RangeBase truncates toward zero: -5 would map to range 0.
  if (!state.ready || number < 0) return nullptr;
  const long base = RangeBase(number);
  for (const auto& library : state.libraries) {
    if (library.range_base == base) return library.table;
  }
  if (std::find(state.loading.begin(), state.loading.end(), base) != state.loading.end()) {
    return nullptr;
  }
  state.loading.push_back(base);
  std::vector<TableProblem> problems;
  auto table = LoadLibrary(state, base, problems);
  // The table is listed before its problems are reported, so a sink that looks up a text in this
  // range finds it.
  if (table) state.libraries.push_back({base, table});
  ReportProblems(problems);
  // The base is removed only after reporting, so the guard covers the whole load.
  std::erase(state.loading, base);
  return table;
}

// Scans once from the left. A placeholder is exactly '%', one digit and '%', so only %0% to %9%
// exist. The replacement text is not scanned again, so "%1%" inside an argument stays literal.
// Example: "File %0% not found" with {"a.txt"} gives "File a.txt not found".
std::string FillPlaceholders(std::string_view text, std::span<const ResArg> args) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '%' && i + 2 < text.size() && text[i + 2] == '%' &&
        std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      const auto index = static_cast<std::size_t>(text[i + 1] - '0');
      // If the index has no argument, or its argument holds nothing, the '%' is copied and
      // scanning resumes at the digit, so the placeholder stays as written.
      if (index < args.size() && args[index].Text()) {
        filled += *args[index].Text();
        i += 3;
        continue;
      }
    }
    filled += text[i++];
  }
  return filled;
}

// A number missing from a loaded library falls back to its range's base text, with the number as
// %0%. Example: 113020 is absent, so the text of 113000 is used with "113020" for %0%. The
// recursion stops because a base number takes the not-found branch.
std::string LookUp(State& state, long number) {
  const auto library = LibraryFor(state, number);
  if (library) {
    if (const std::string* text = library->Find(number)) return *text;
    if (number % 1000 != 0) {
      const ResArg missing[] = {ResArg(number)};
      return FillPlaceholders(LookUp(state, RangeBase(number)), missing);
    }
  }
  // Reached when no library exists for the range, when the number is negative, or when the base
  // text itself is missing.
  return std::string(kResourceFileNotFound);
}

}  // namespace

// Keeps the language and the search folders; only the cached tables go.
void ResetStrings() {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  state.ready = true;
  state.libraries.clear();
}

bool SelectLanguage(long& language) {
  if (language == 0) {
    const std::string setting = DefaultLanguageSetting();
    long value = 0;
    const auto* begin = setting.data();
    // Only a leading number is needed: "1031x" gives 1031. An empty or non-numeric setting gives
    // kDefaultLanguage.
    const auto [end, error] = std::from_chars(begin, begin + setting.size(), value);
    language = (error == std::errc{} && end != begin) ? value : kDefaultLanguage;
  }
  const std::string code = LanguageCodeFor(language);
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  // Selecting the language already in use keeps the loaded tables.
  if (code != state.language) {
    state.libraries.clear();
    state.language = code;
  }
  state.ready = true;
  return true;
}

std::string LoadResText(long number) {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  // Before the strings are ready, the result is empty text rather than kResourceFileNotFound.
  if (!state.ready) return {};
  return LookUp(state, number);
}

std::string FormatResTextArgs(long number, std::span<const ResArg> args) {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  if (!state.ready) return {};
  return FillPlaceholders(LookUp(state, number),
                          args.first(std::min<std::size_t>(args.size(), 10)));
}

std::string FormatResTextArgs(long number, std::span<const std::string> args) {
  // Each string becomes a ResArg holding its text, so both overloads share one fill path.
  const std::vector<ResArg> list(args.begin(), args.end());
  return FormatResTextArgs(number, std::span<const ResArg>(list));
}

std::shared_ptr<const StringTable> ResLibraryFor(long number) {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  // May load the range's library, just as a lookup does.
  return LibraryFor(state, number);
}

std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
  return platform::ReplaceText(text, search, replacement);
}

// The language and readiness stay, so the next lookup reads the tables from disk again.
void FreeResLibraries() {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  state.libraries.clear();
}

void ReleaseStrings() {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  Release(state);
}

StringsUse UseStrings() {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  // The first holder starts from an empty cache.
  if (state.users++ == 0) state.libraries.clear();
  state.ready = true;
  return StringsUse(true);
}

StringsUse& StringsUse::operator=(StringsUse&& other) noexcept {
  if (this != &other) {
    // This handle's own hold is given up first, which may release the tables if it was the last,
    // before it takes over the other's hold.
    Drop();
    held_ = std::exchange(other.held_, false);
  }
  return *this;
}

void StringsUse::Drop() noexcept {
  // The exchange makes Drop run only once per hold; a default or moved-from handle does nothing
  // here.
  if (!std::exchange(held_, false)) return;
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  // The last hold going also clears the language and stops lookups.
  if (--state.users == 0) Release(state);
}

bool StringsReady() {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  return state.ready;
}

std::string LanguageCode() {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  return state.language;
}

void SetStringSearchFolders(SearchFoldersProvider provider) {
  State& state = Strings();
  std::lock_guard lock(state.mutex);
  state.folders = std::move(provider);
  // Cached tables are dropped so the next lookup searches the new folders.
  state.libraries.clear();
}

}  // namespace kenvar::i18n
