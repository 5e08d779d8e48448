#pragma once
// The agent's use of the string tables, held from Initialize to Terminate.
//
// MARKED SPOT: the counted tables (i18n::UseStrings() returning an
// i18n::StringsUse) are not on main yet. Until they are, a use selects the
// language and never releases the process-wide tables, so one agent's end
// cannot blank another's texts. Replace this header by i18n::StringsUse.

#include "i18n/string_resources.h"

namespace kenvar::agent {

class StringsUse {
 public:
  StringsUse() = default;
  // Takes a use and selects the language for `language` (0: the default).
  static StringsUse Take(long language) {
    StringsUse use;
    if (!i18n::StringsReady()) i18n::ResetStrings();
    i18n::SelectLanguage(language);
    use.held_ = true;
    return use;
  }
  bool Held() const { return held_; }
  void Drop() { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace kenvar::agent
