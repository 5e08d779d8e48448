#pragma once
// The process-wide string resources: the chosen language, the table of string
// libraries loaded so far (one per range of a thousand numbers, loaded on first
// use and kept until the language changes or the strings are released) and
// the lookups every caption, prompt and message goes through.
//
// Lookups return empty text until an agent has initialised the strings
// (UseStrings, then SelectLanguage). A number missing from its library gives
// the range's base text (the "missing string" message) with the number as %0%;
// a missing library gives kResourceFileNotFound. Malformed table lines are
// reported once, when their library loads, as platform diagnostics.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "i18n/string_search.h"
#include "i18n/string_table.h"

namespace kenvar::i18n {

inline constexpr std::string_view kResourceFileNotFound = "Error: Resource File Not Found";

// Makes the strings ready and forgets the loaded libraries.
void ResetStrings();

// One user's hold on the string tables (see UseStrings). Movable; a default
// or moved-from handle holds nothing. Dropping the last hold releases the
// tables as ReleaseStrings does.
class [[nodiscard]] StringsUse {
 public:
  StringsUse() = default;
  ~StringsUse() { Drop(); }
  StringsUse(StringsUse&& other) noexcept : held_(std::exchange(other.held_, false)) {}
  StringsUse& operator=(StringsUse&& other) noexcept;
  StringsUse(const StringsUse&) = delete;
  StringsUse& operator=(const StringsUse&) = delete;

  bool Held() const { return held_; }

 private:
  friend StringsUse UseStrings();
  explicit StringsUse(bool held) : held_(held) {}
  void Drop() noexcept;

  bool held_ = false;
};

// Takes a hold on the string tables and makes the strings ready; the tables
// load on first lookup and are released when the last hold goes. Every agent
// holds one from Initialize (before SelectLanguage) to Terminate, so one
// agent ending never blanks the texts of another still running.
StringsUse UseStrings();

// Chooses the language by identifier. 0 means the host's default language
// setting (1033 when it is not set); the identifier is replaced by the one
// used. Changing the language frees the loaded libraries. Always true.
bool SelectLanguage(long& language);

std::string LoadResText(long number);

// One argument of FormatResText: a text, an integer, or nothing (skipped, so
// its placeholder stays as it stands).
class ResArg {
 public:
  ResArg(std::string_view text) : text_(text) {}
  ResArg(const char* text) : text_(text) {}
  ResArg(const std::string& text) : text_(text) {}
  ResArg(std::nullopt_t) {}
  template <std::integral T>
  ResArg(T value) : text_(std::to_string(value)) {}
  // Reals need the caller's chosen number format; no silent default here.
  ResArg(double) = delete;

  const std::optional<std::string>& Text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

// The text of `number` with each given argument i put in place of "%i%".
std::string FormatResTextArgs(long number, std::span<const ResArg> args);
std::string FormatResTextArgs(long number, std::span<const std::string> args);

template <typename... Args>
std::string FormatResText(long number, const Args&... args) {
  static_assert(sizeof...(Args) <= 10, "placeholders run from %0% to %9%");
  const ResArg list[] = {ResArg(args)..., ResArg(std::nullopt)};
  return FormatResTextArgs(number, std::span<const ResArg>(list, sizeof...(Args)));
}

// The library holding `number` for the current language, loaded on first use;
// nothing while the strings are not ready or when no library file is found.
std::shared_ptr<const StringTable> ResLibraryFor(long number);

// Every non-overlapping occurrence of `search`, scanning from the left.
std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);

void FreeResLibraries();
// Frees the libraries, forgets the language and stops lookups (what the last
// StringsUse going does).
void ReleaseStrings();

bool StringsReady();
std::string LanguageCode();

// Where libraries are searched; an empty provider restores the default.
void SetStringSearchFolders(SearchFoldersProvider provider);

}  // namespace kenvar::i18n
