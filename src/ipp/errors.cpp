/*
 * Holds a fixed table of error definitions sorted by error number. FindErrorDefinition looks a
 * number up by binary search. MakeError builds an ErrorReport from the definition found, together
 * with the method name, and uses a generic entry when the number is not in the table.
 */
#include "ipp/errors.h"

#include <algorithm>
#include <iterator>

namespace kenvar::ipp {
namespace {

// The entries must stay in ascending order of number, because FindErrorDefinition searches with
// lower_bound.
constexpr ErrorDefinition kDefinitions[] = {
    {0, 0, "Buffer full"},
    {1, 2, "Illegal tag"},
    {2, 2, "No space at pos. 6"},
    {3, 2, "Reserved"},
    {4, 2, "Reserved"},
    {5, 2, "Reserved"},
    {6, 2, "Transaction aborted (Use ClearAllErrors To Continue)"},
    {7, 3, "Illegal character"},
    {8, 3, "Protocol error"},
    {500, 3, "Emergency stop"},
    {501, 3, "Unsupported command"},
    {502, 3, "Incorrect arguments"},
    {503, 9, "Controller communications failure"},
    {504, 1, "Argument out of range"},
    {505, 3, "Argument not recognized"},
    {506, 3, "Argument not supported"},
    {507, 3, "Illegal command"},
    {508, 3, "Bad context"},
    {509, 3, "Bad argument"},
    {510, 3, "Bad property"},
    {511, 3, "Error processing method"},
    {512, 1, "No daemons are active"},
    {513, 2, "Daemon does not exist"},
    {514, 2, "Use ClearAllErrors to continue"},
    {515, 2, "Daemon already exists"},
    {1000, 3, "Machine in error state"},
    {1001, 2, "Illegal touch"},
    {1002, 9, "Axis does not exist"},
    {1003, 2, "No touch"},
    {1004, 9, "Number of angles not supported on current device"},
    {1005, 3, "Error during home"},
    {1006, 2, "Surface not found"},
    {1007, 3, "Theta out of range"},
    {1008, 3, "Target position out of machine volume"},
    {1009, 3, "Air pressure out of range"},
    {1010, 2, "Vector has no norm"},
    {1011, 2, "Unable to move"},
    {1012, 2, "Bad lock combinations"},
    {1500, 3, "Failed to re-seat head"},
    {1501, 3, "Probe not armed"},
    {1502, 3, "Tool not found"},
    {1503, 3, "Tool not defined"},
    {2000, 3, "Tool not calibrated"},
    {2001, 2, "Head error excessive force"},
    {2002, 3, "Type of probe does not allow this operation"},
    {2500, 3, "Machine limit encountered [Move Out Of Limits]"},
    {2501, 3, "Axis not active"},
    {2502, 3, "Axis position error"},
    {2503, 9, "Scale read head failure"},
    {2504, 3, "Collision"},
    {2505, 2, "Specified angle out of range"},
    {2506, 2, "Part not aligned"},
};

}  // namespace

// The span covers the whole table in number order.
std::span<const ErrorDefinition> ErrorDefinitions() {
  return kDefinitions;
}

const ErrorDefinition* FindErrorDefinition(int number) {
  // lower_bound stops at the first entry whose number is not below `number`. For 1013 that is the
  // entry for 1500.
  const auto* found =
      std::lower_bound(std::begin(kDefinitions), std::end(kDefinitions), number,
                       [](const ErrorDefinition& d, int n) { return d.number < n; });
  // A stop past the end or at a different number means the number is not defined, and the result
  // is nullptr.
  return found != std::end(kDefinitions) && found->number == number ? found : nullptr;
}

ErrorReport MakeError(int number, std::string_view method) {
  const ErrorDefinition* definition = FindErrorDefinition(number);
  // An unknown number still gives a report that carries the number and the method. It has severity
  // 2 and the text "Error".
  if (definition == nullptr) return {2, number, std::string(method), "Error"};
  return {definition->severity, number, std::string(method), std::string(definition->text)};
}

}  // namespace kenvar::ipp
