// The options of kenvar scan target | unknown: one table for both commands,
// every value checked before the run starts.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/text_util.h"
#include "results_output.h"
#include "scan_command.h"
#include "sim/machine/part.h"

namespace kenvar::app {
namespace {

using Setter = std::function<std::string(ScanOptions&, const std::string&)>;

enum Commands { kTargetOnly = 1, kUnknownOnly = 2, kBoth = 3 };

struct OptionSpec {
  const char* name;
  bool takes_value;
  Commands commands;
  Setter set;  // "" or why the value is refused
};

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (std::size_t comma; (comma = text.find(',', begin)) != std::string::npos; begin = comma + 1) {
    fields.push_back(text.substr(begin, comma - begin));
  }
  fields.push_back(text.substr(begin));
  return fields;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::string SetTriple(Triple& triple, const std::string& value, const char* what) {
  const auto fields = Fields(value);
  if (fields.size() != 3) return std::string(what) + " is three numbers X,Y,Z";
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Number(fields[i])) return std::string(what) + ": \"" + fields[i] + "\" is not a number";
    triple[i] = fields[i];
  }
  return {};
}

std::string OneOf(std::string& field, const std::string& value,
                  std::initializer_list<const char*> allowed, const char* what) {
  for (const char* name : allowed) {
    if (value == name) {
      field = value;
      return {};
    }
  }
  std::string list;
  for (const char* name : allowed) {
    if (!list.empty()) list += '|';
    list += name;
  }
  return std::string(what) + " is " + list + ", not \"" + value + "\"";
}

// A switch that sets one member.
Setter Flag(bool ScanOptions::*member) {
  return [member](ScanOptions& o, const std::string&) {
    o.*member = true;
    return std::string();
  };
}

// A value taken as given.
template <typename Member>
Setter Text(Member ScanOptions::*member) {
  return [member](ScanOptions& o, const std::string& v) {
    o.*member = v;
    return std::string();
  };
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// A file's full path.
Setter AbsolutePath(std::string ScanOptions::*member) {
  return [member](ScanOptions& o, const std::string& v) {
    o.*member = Absolute(v);
    return std::string();
  };
}

const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--output", true, kBoth, AbsolutePath(&ScanOptions::output)},
      {"--part", true, kBoth,
       [](ScanOptions& o, const std::string& v) {
         try {
           (void)sim::ParsePart(v);
         } catch (const std::exception& error) {
           return "--part: " + std::string(error.what());
         }
         o.part = v;
         return std::string();
       }},
      {"--plane", true, kBoth,
       [](ScanOptions& o, const std::string& v) {
         return OneOf(o.plane, platform::ToUpperAscii(v), {"XY", "YZ", "ZX"}, "--plane");
       }},
      {"--inch", false, kBoth, Flag(&ScanOptions::inch)},
      {"--fit", true, kBoth,
       [](ScanOptions& o, const std::string& v) {
         std::string fit;
         auto why = OneOf(
             fit, v, {"plane", "line", "circle", "sphere", "cylinder", "cone", "ellipse"}, "--fit");
         if (why.empty()) o.fit = fit;
         return why;
       }},
      {"--comp", true, kBoth,
       [](ScanOptions& o, const std::string& v) {
         return OneOf(o.comp, v, {"off", "int", "ext"}, "--comp");
       }},
      {"--transcript", true, kBoth, Text(&ScanOptions::transcript)},
      {"--results", true, kBoth,
       [](ScanOptions& o, const std::string& v) {
         o.results = Absolute(v);
         return ResultsPathError(v);
       }},
      {"--targets", true, kTargetOnly, AbsolutePath(&ScanOptions::targets)},
      {"--finish", true, kTargetOnly,
       [](ScanOptions& o, const std::string& v) {
         return OneOf(o.finish, v, {"report", "fit", "plot"}, "--finish");
       }},
      {"--tol", true, kTargetOnly,
       [](ScanOptions& o, const std::string& v) {
         const auto fields = Fields(v);
         if (fields.size() != 2 || !Number(fields[0]) || !Number(fields[1])) {
           return std::string("--tol is two numbers PLUS,MINUS");
         }
         o.tol = std::make_pair(fields[0], fields[1]);
         return std::string();
       }},
      {"--id", true, kTargetOnly, Text(&ScanOptions::id)},
      {"--nocode", false, kTargetOnly, Flag(&ScanOptions::nocode)},
      {"--start", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) { return SetTriple(o.start, v, "--start"); }},
      {"--normal", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) { return SetTriple(o.normal, v, "--normal"); }},
      {"--end", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) { return SetTriple(o.end, v, "--end"); }},
      {"--increment", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) {
         const auto number = Number(v);
         if (!number || *number <= 0) return "--increment is a length above 0, not \"" + v + "\"";
         o.increment = v;
         return std::string();
       }},
      {"--soft-probe", false, kUnknownOnly, Flag(&ScanOptions::soft_probe)},
      {"--count", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) {
         int count = 0;
         const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), count);
         if (error != std::errc() || end != v.data() + v.size() || count < 1 || count > 600) {
           return "--count is a whole number from 1 to 600, not \"" + v + "\"";
         }
         o.count = v;
         return std::string();
       }},
      {"--altitude", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) {
         if (!Number(v)) return "--altitude is a number, not \"" + v + "\"";
         o.altitude = v;
         return std::string();
       }},
      {"--qdata", true, kUnknownOnly,
       [](ScanOptions& o, const std::string& v) {
         const auto fields = Fields(v);
         if (fields.size() != 3 || !Number(fields[2])) {
           return std::string("--qdata is PART,PIECE,R (R a number)");
         }
         o.qdata = std::array<std::string, 3>{fields[0], fields[1], fields[2]};
         return std::string();
       }},
  };
  return specs;
}

// Upper-cased, without the dot.
std::string Extension(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  return platform::ToUpperAscii(ext.empty() ? ext : ext.substr(1));
}

// What the options say together; "" when they agree.
std::string CheckTarget(const ScanOptions& o, const std::set<std::string>& given) {
  if (!given.contains("--targets")) return "--targets FILE is required";
  const std::string ext = Extension(o.targets);
  if (ext != "TRG" && ext != "CSV") return "--targets names a .trg or .csv file";
  const std::string out = Extension(o.output);
  if (out != "CSV" && out != "CDL" && out != "DXF" && out != "IGS") {
    return "--output names a .csv, .cdl, .dxf or .igs file";
  }
  if (o.finish == "fit" && !o.fit) return "--finish fit needs --fit";
  if (o.finish != "fit" && (o.fit || given.contains("--comp"))) {
    return "--fit and --comp go with --finish fit";
  }
  if (o.finish != "report" && (o.tol || o.id)) return "--tol and --id go with --finish report";
  return {};
}

std::string CheckUnknown(const ScanOptions& o, const std::set<std::string>& given) {
  for (const char* required : {"--start", "--normal", "--end", "--increment"}) {
    if (!given.contains(required)) return std::string(required) + " is required";
  }
  const std::string ending = platform::ToUpperAscii(
      o.output.size() >= 3 ? o.output.substr(o.output.size() - 3) : o.output);
  static const std::set<std::string> endings = {"CSV", "DXF", "IGS", "DAT", "CDL"};
  if (!endings.contains(ending)) return "--output ends in csv, dxf, igs, dat or cdl";
  if (o.qdata && ending != "DAT") return "--qdata goes with a .dat output file";
  if (o.count && !o.soft_probe) return "--count goes with --soft-probe";
  if (given.contains("--comp") && !o.fit) return "--comp goes with --fit";
  return {};
}

std::string CheckTogether(const ScanOptions& o, const std::set<std::string>& given) {
  if (!given.contains("--output")) return "--output FILE is required";
  // The files travel in comma-separated fields of host commands.
  if (o.output.find(',') != std::string::npos || o.targets.find(',') != std::string::npos) {
    return "a file name must not contain ','";
  }
  if (o.results && (*o.results == o.output || *o.results == o.targets)) {
    return "--results must name a file of its own";
  }
  const bool line_or_plane = o.fit == "line" || o.fit == "plane";
  if (line_or_plane && o.comp != "off") return "--fit line and plane take --comp off only";
  return o.kind == ScanKind::kTarget ? CheckTarget(o, given) : CheckUnknown(o, given);
}

}  // namespace

std::optional<ScanOptions> ParseScanOptions(ScanKind kind, const std::vector<std::string>& args,
                                            std::string& error) {
  ScanOptions options;
  options.kind = kind;
  const Commands mine = kind == ScanKind::kTarget ? kTargetOnly : kUnknownOnly;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& specs = Specs();
    const auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) {
      return args[i] == s.name && (s.commands & mine) != 0;
    });
    if (spec == specs.end()) {
      error = "unexpected argument '" + args[i] + "'";
      return std::nullopt;
    }
    if (!given.insert(spec->name).second) {
      error = "option '" + args[i] + "' given twice";
      return std::nullopt;
    }
    std::string value;
    if (spec->takes_value) {
      if (++i == args.size()) {
        error = "option '" + args[i - 1] + "' needs a value";
        return std::nullopt;
      }
      value = args[i];
    }
    if (error = spec->set(options, value); !error.empty()) return std::nullopt;
  }
  if (error = CheckTogether(options, given); !error.empty()) return std::nullopt;
  return options;
}

}  // namespace kenvar::app
