/*
 * Turns a run into CSV text for an SPC tool: a header line, then one line per characteristic. Each
 * line is led by the run's id, time, part and operator fields, so every line stands on its own.
 * Fields that hold a separator are quoted, and numbers use the results files' decimal notation.
 */
#include <string_view>

#include "results/characteristics.h"
#include "results/number_text.h"
#include "results/results_file.h"

namespace kenvar::results {
namespace {

// Quoted, its quotes doubled, when the text holds a comma, a quote or a line break.
void AppendField(std::string& out, std::string_view text) {
  // Example: the text a"b holds a quote, so it is written as "a""b", while Bore 1 goes out as it
  // is.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

std::string CsvText(const RunResults& results) {
  std::string out(kCsvHeader);
  out.push_back('\n');
  const char* units = results.run.inch ? "inch" : "mm";
  // Built once, each field followed by its comma, then copied to the head of every line.
  std::string run_fields;
  for (const std::string* field :
       {&results.run.id, &results.run.time, &results.run.part, &results.run.operator_id}) {
    AppendField(run_fields, *field);
    run_fields.push_back(',');
  }
  const auto number = [&out](double value) {
    AppendNumber(out, value);
    out.push_back(',');
  };
  // An absent nominal or actual leaves an empty field, so the columns stay in place.
  const auto optional_number = [&out, &number](const std::optional<double>& value) {
    if (value) {
      number(*value);
    } else {
      out.push_back(',');
    }
  };
  for (const Characteristic& c : Characteristics(results)) {
    out.append(run_fields);
    AppendField(out, c.name);
    out.push_back(',');
    optional_number(c.nominal);
    optional_number(c.actual);
    number(c.deviation);
    number(c.lower_tol);
    number(c.upper_tol);
    out.append(StatusText(c.pass));
    out.push_back(',');
    // The last field, so no comma follows it; angular rows say degree whatever the run's units.
    out.append(c.angular ? "degree" : units);
    out.push_back('\n');
  }
  return out;
}

}  // namespace kenvar::results
