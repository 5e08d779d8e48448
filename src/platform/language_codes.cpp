/*
 * Looks up a language identifier's three-letter code in a fixed table by a linear scan.
 */
#include "platform/language_codes.h"

#include <array>
#include <utility>

namespace kenvar::platform {
namespace {

// Each of the 31 identifiers occurs once, so the order of the pairs does not change any result.
constexpr std::array<std::pair<long, std::string_view>, 31> kLanguageCodes{{
    {1028, "CHT"}, {1030, "DAN"}, {1031, "DEU"}, {1034, "ESP"}, {1036, "FRA"}, {1040, "ITA"},
    {1041, "JPN"}, {1042, "KOR"}, {1043, "NLD"}, {1044, "NOR"}, {1046, "PTB"}, {1053, "SVE"},
    {2052, "CHS"}, {2055, "DES"}, {2057, "ENG"}, {2058, "ESM"}, {2060, "FRB"}, {2064, "ITS"},
    {2067, "NLB"}, {2068, "NON"}, {2070, "PTG"}, {3079, "DEA"}, {3081, "ENA"}, {3082, "ESN"},
    {3084, "FRC"}, {4105, "ENC"}, {4108, "FRS"}, {5129, "ENZ"}, {6153, "ENI"}, {-1, "PIG"},
    {1033, "ENU"},
}};

}  // namespace

std::string_view LanguageCodeOf(long language_id) {
  for (const auto& [id, code] : kLanguageCodes) {
    if (id == language_id) return code;
  }
  return "ENU";
}

}  // namespace kenvar::platform
