#include "results/number_text.h"

#include <fmt/format.h>

#include <iterator>

namespace kenvar::results {

void AppendNumber(std::string& out, double value) {
  const std::size_t start = out.size();
  fmt::format_to(std::back_inserter(out), "{:.10f}", value);
  std::size_t end = out.size();
  while (out[end - 1] == '0') --end;
  if (out[end - 1] == '.') --end;
  out.resize(end);
  if (out.compare(start, std::string::npos, "-0") == 0) out.erase(start, 1);
}

std::string NumberText(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

}  // namespace kenvar::results
