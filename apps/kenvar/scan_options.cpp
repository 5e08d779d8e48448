// The options of kenvar scan target | unknown: one table for both commands
// in the shared parser, every value checked before the run starts.
#include <cctype>
#include <charconv>
#include <filesystem>
#include <set>

#include "command_line.h"
#include "option_values.h"
#include "platform/text_util.h"
#include "results_output.h"
#include "scan_command.h"
#include "sim/machine/part.h"
#include "store/database_location.h"
#include "wizard/file_names.h"

namespace kenvar::app {
namespace {

// The increment's and altitude's largest value: a machine's travel.
constexpr double kLongestLength = kCoordinate.high;
// The most targets --count accepts; TakeCount's message spells out the same 600.
constexpr int kMostTargets = 600;

// Each of exactly three fields must be a coordinate; the first that fails names the option in the
// message, and fields before it may already have been written into triple.
std::string SetTriple(Triple& triple, const std::string& value, const char* what) {
  const auto fields = Fields(value);
  if (fields.size() != 3) return std::string(what) + " is three numbers X,Y,Z";
  for (std::size_t i = 0; i < 3; ++i) {
    if (auto why = TakeNumber(fields[i], kCoordinate, triple[i]); !why.empty()) {
      return std::string(what) + ": " + why;
    }
  }
  return {};
}

// When absolute fails the path stays as typed; otherwise it is normalized lexically, so
// "a/../b.csv" becomes the working directory plus "b.csv" without touching the disk.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Taken as the file's full path.
ValueTaker AbsolutePath(std::string& field) {
  // The lambda holds a reference to field, so the ScanOptions must outlive the parser; it never
  // rejects a value.
  return [&field](const std::string& v) {
    field = Absolute(v);
    return std::string();
  };
}

// Stores the raw value into any field that takes a std::string, optionals such as id included.
template <typename Field>
ValueTaker Text(Field& field) {
  return [&field](const std::string& v) {
    field = v;
    return std::string();
  };
}

// What the Q-Data PART and PIECE fields keep of a key: letters, digits,
// blanks, the point and a leading minus.
bool FieldKeepsText(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    // A minus counts only at position 0, so "-12" passes and "1-2" fails; an empty field passes
    // too.
    const bool kept = std::isalnum(ch) != 0 || ch == ' ' || ch == '.' || (ch == '-' && i == 0);
    if (!kept) return false;
  }
  return true;
}

std::string TakeQData(ScanOptions& o, const std::string& v) {
  const auto fields = Fields(v);
  std::array<std::string, 3> typed;
  if (fields.size() != 3) return "--qdata is PART,PIECE,R (R a number)";
  for (int i = 0; i < 2; ++i) {
    if (!FieldKeepsText(fields[i])) {
      return "--qdata: PART and PIECE hold letters, digits, blanks and '.', not \"" + fields[i] +
             "\"";
    }
    typed[i] = fields[i];
  }
  // R must be a number from 0 up to a machine's travel.
  if (auto why = TakeNumber(fields[2], {0, kLongestLength}, typed[2]); !why.empty()) {
    return "--qdata: R " + why;
  }
  // qdata is set only when all three fields pass, so a rejected value leaves it empty.
  o.qdata = typed;
  return {};
}

std::string TakeTolerances(ScanOptions& o, const std::string& v) {
  const auto fields = Fields(v);
  if (fields.size() != 2) return "--tol is two numbers PLUS,MINUS";
  std::pair<std::string, std::string> typed;
  if (auto why = TakeNumber(fields[0], kTolerance, typed.first); !why.empty()) {
    return "--tol: PLUS " + why;
  }
  // MINUS has its own check, TakeMinusTolerance, rather than the kTolerance range used for PLUS.
  if (auto why = TakeMinusTolerance(fields[1], typed.second); !why.empty()) {
    return "--tol: MINUS " + why;
  }
  // tol is set only when both numbers pass.
  o.tol = typed;
  return {};
}

std::string TakeCount(ScanOptions& o, const std::string& v) {
  int count = 0;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), count);
  // from_chars must use the whole string, so "12x" stops early and "" and "+5" give an error; the
  // value must then lie from 1 to 600.
  if (error != std::errc() || end != v.data() + v.size() || count < 1 || count > kMostTargets) {
    return "--count is a whole number from 1 to 600, not \"" + v + "\"";
  }
  // The count is stored re-printed from the parsed int, so "007" becomes "7".
  o.count = std::to_string(count);
  return {};
}

void AddCommonOptions(CommandLine& line, ScanOptions& o) {
  AddMachineOptions(line, o.machine);
  line.Value("--output", AbsolutePath(o.output))
      .Value("--part",
             [&o](const std::string& v) {
               // ParsePart is called only to check the spec; its result is dropped and the spec is
               // kept as typed.
               try {
                 (void)sim::ParsePart(v);
               } catch (const std::exception& error) {
                 return "--part: " + std::string(error.what());
               }
               o.part = v;
               return std::string();
             })
      .Value("--plane",
             [&o](const std::string& v) {
               // The value is upper-cased before the check, so "yz" passes as "YZ".
               return OneOf(o.plane, platform::ToUpperAscii(v), {"XY", "YZ", "ZX"}, "--plane");
             })
      .Switch("--inch", [&o] { o.inch = true; })
      .Value("--fit",
             [&o](const std::string& v) {
               // A local takes the value so that o.fit stays unset when the fit is rejected.
               std::string fit;
               auto why = OneOf(
                   fit, v, {"plane", "line", "circle", "sphere", "cylinder", "cone", "ellipse"},
                   "--fit");
               if (why.empty()) o.fit = fit;
               return why;
             })
      .Value("--comp",
             [&o](const std::string& v) {
               return OneOf(o.comp, v, {"off", "int", "ext"}, "--comp");
             })
      .Value("--transcript",
             [&o](const std::string& v) {
               o.transcript = Absolute(v);
               return std::string();
             })
      .Value("--results",
             [&o](const std::string& v) {
               // The path is stored absolute, but the extension is checked on the value as typed.
               o.results = Absolute(v);
               return ResultsPathError(v);
             })
      .Value("--db", [&o](const std::string& v) {
        // The URL is kept as typed, and DatabaseUrlError decides whether it is usable.
        o.db = v;
        return store::DatabaseUrlError(v);
      });
}

void AddTargetOptions(CommandLine& line, ScanOptions& o) {
  line.Value("--targets", AbsolutePath(o.targets))
      .Value("--finish",
             [&o](const std::string& v) {
               return OneOf(o.finish, v, {"report", "fit", "plot"}, "--finish");
             })
      .Value("--tol", [&o](const std::string& v) { return TakeTolerances(o, v); })
      .Value("--id", Text(o.id))
      .Switch("--nocode", [&o] { o.nocode = true; });
}

void AddUnknownOptions(CommandLine& line, ScanOptions& o) {
  line.Value("--start", [&o](const std::string& v) { return SetTriple(o.start, v, "--start"); })
      .Value("--normal", [&o](const std::string& v) { return SetTriple(o.normal, v, "--normal"); })
      .Value("--end", [&o](const std::string& v) { return SetTriple(o.end, v, "--end"); })
      .Value("--increment",
             [&o](const std::string& v) {
               std::string typed;
               // TakeNumber bounds it from 0 to a machine's travel; the exact text "0" is then
               // refused so the increment is above zero.
               if (!TakeNumber(v, {0, kLongestLength}, typed).empty() || typed == "0") {
                 return "--increment is a length above 0, not \"" + v + "\"";
               }
               o.increment = typed;
               return std::string();
             })
      .Switch("--soft-probe", [&o] { o.soft_probe = true; })
      .Value("--count", [&o](const std::string& v) { return TakeCount(o, v); })
      .Value("--altitude",
             [&o](const std::string& v) {
               std::string typed;
               if (auto why = TakeNumber(v, kCoordinate, typed); !why.empty()) {
                 return "--altitude is a number: " + why;
               }
               o.altitude = typed;
               return std::string();
             })
      .Value("--qdata", [&o](const std::string& v) { return TakeQData(o, v); });
}

// Upper-cased, without the dot.
std::string Extension(const std::string& path) {
  // "out.csv" gives "CSV"; a name with no extension gives "".
  const std::string ext = std::filesystem::path(path).extension().string();
  return platform::ToUpperAscii(ext.empty() ? ext : ext.substr(1));
}

// What the options say together; "" when they agree.
std::string CheckTarget(const ScanOptions& o, const CommandLine& given) {
  // Given tells whether the option appeared at all, which the empty default of targets cannot.
  if (!given.Given("--targets")) return "--targets FILE is required";
  const std::string ext = Extension(o.targets);
  if (ext != "TRG" && ext != "CSV") return "--targets names a .trg or .csv file";
  const std::string out = Extension(o.output);
  // A target scan writes csv, cdl, dxf or igs; dat is accepted only for unknown scans.
  if (out != "CSV" && out != "CDL" && out != "DXF" && out != "IGS") {
    return "--output names a .csv, .cdl, .dxf or .igs file";
  }
  if (o.finish == "fit" && !o.fit) return "--finish fit needs --fit";
  // --comp counts once given, even as "off", so it is refused outside the fit finish.
  if (o.finish != "fit" && (o.fit || given.Given("--comp"))) {
    return "--fit and --comp go with --finish fit";
  }
  if (o.finish != "report" && (o.tol || o.id)) return "--tol and --id go with --finish report";
  return {};
}

std::string CheckUnknown(const ScanOptions& o, const CommandLine& given) {
  for (const char* required : {"--start", "--normal", "--end", "--increment"}) {
    if (!given.Given(required)) return std::string(required) + " is required";
  }
  // The last three characters are compared, not a dotted extension, so "scan.csv" ends in CSV; a
  // name shorter than three is upper-cased whole.
  const std::string ending = platform::ToUpperAscii(
      o.output.size() >= 3 ? o.output.substr(o.output.size() - 3) : o.output);
  static const std::set<std::string> endings = {"CSV", "DXF", "IGS", "DAT", "CDL"};
  if (!endings.contains(ending)) return "--output ends in csv, dxf, igs, dat or cdl";
  // Each of these options needs its partner: --qdata a DAT output, --count --soft-probe, --comp
  // --fit.
  if (o.qdata && ending != "DAT") return "--qdata goes with a .dat output file";
  if (o.count && !o.soft_probe) return "--count goes with --soft-probe";
  if (given.Given("--comp") && !o.fit) return "--comp goes with --fit";
  return {};
}

std::string CheckTogether(ScanOptions& o, const CommandLine& given) {
  // The required output is checked first, before the machine options and the kind's own rules, so
  // its message comes first.
  if (!given.Given("--output")) return "--output FILE is required";
  if (auto why = CheckMachineOptions(o.machine); !why.empty()) return why;
  // The files travel in comma-separated fields of host commands, on one line.
  if (!wizard::FitsCommandField(o.output) || !wizard::FitsCommandField(o.targets)) {
    return "a file name must not contain ',' or a control character";
  }
  // Both sides are absolute, normalized paths, so "./out.csv" and "out.csv" still count as the
  // same file.
  if (o.results && (*o.results == o.output || *o.results == o.targets)) {
    return "--results must name a file of its own";
  }
  const bool line_or_plane = o.fit == "line" || o.fit == "plane";
  // With no --fit, both comparisons are false and any --comp passes this check.
  if (line_or_plane && o.comp != "off") return "--fit line and plane take --comp off only";
  return o.kind == ScanKind::kTarget ? CheckTarget(o, given) : CheckUnknown(o, given);
}

}  // namespace

std::variant<ScanOptions, int> ParseScanOptions(ScanKind kind, const std::vector<std::string>& args,
                                                const std::string& usage) {
  // The registered callbacks hold references into options, so it must stay alive through Parse and
  // the checks before it is returned.
  ScanOptions options;
  options.kind = kind;
  const std::string command = kind == ScanKind::kTarget ? "scan target" : "scan unknown";
  CommandLine line(command, usage);
  AddCommonOptions(line, options);
  if (kind == ScanKind::kTarget) {
    AddTargetOptions(line, options);
  } else {
    AddUnknownOptions(line, options);
  }
  // A status from Parse means help or a usage error was already printed.
  if (const auto status = line.Parse(args)) return *status;
  // The rules across options run only after every single value has been taken.
  if (const auto why = CheckTogether(options, line); !why.empty()) return line.UsageError(why);
  return options;
}

}  // namespace kenvar::app
