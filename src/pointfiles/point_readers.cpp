/*
 * Maps each point format to its routine name, its status flag and its record body. It builds a
 * ReadRequest from those and hands it to the reader frame, which runs on a file or on text already
 * in memory. The per-format entry points only fix the format and, for target and IGES files, the
 * starting file units.
 */
#include "pointfiles/point_readers.h"

#include "pointfiles/format_bodies.h"
#include "pointfiles/reader_frame.h"

namespace kenvar::pointfiles {

namespace {

struct FormatInfo {
  const char* routine;
  bool show_status;  // the target reader shows no status line and no progress
  ReadOutcome (*records)(ReaderFrame&);
};

// Every enumerator has a case; the return after the switch gives the CSV reader for a value
// outside the enum.
FormatInfo InfoOf(PointFormat format) {
  switch (format) {
    case PointFormat::kTarget:
      return {"ReadTARGET", false, ReadTargetRecords};
    case PointFormat::kCsv:
      return {"ReadCSV", true, ReadCsvRecords};
    case PointFormat::kDxf:
      return {"ReadDXF", true, ReadDxfRecords};
    case PointFormat::kIges:
      return {"ReadIGES", true, ReadIgesRecords};
    case PointFormat::kCadl:
      return {"ReadCADL", true, ReadCadlRecords};
  }
  return {"ReadCSV", true, ReadCsvRecords};
}

ReadRequest RequestFor(PointFormat format, const std::string& path, bool want_inch, bool file_inch,
                       const std::string& caption) {
  const FormatInfo info = InfoOf(format);
  // Target files carry their own unit lines; until one comes they are taken as they stand.
  if (format == PointFormat::kTarget) file_inch = want_inch;
  // A reader without status also gets an empty caption, whatever the caller passed.
  return {info.routine,    path, want_inch, file_inch, info.show_status ? caption : std::string(),
          info.show_status};
}

}  // namespace

// Matching is exact and case-sensitive, so "CSV" or ".csv" gives nothing.
std::optional<PointFormat> FormatOfExtension(std::string_view extension) {
  if (extension == "cdl") return PointFormat::kCadl;
  if (extension == "csv") return PointFormat::kCsv;
  if (extension == "dxf") return PointFormat::kDxf;
  if (extension == "igs") return PointFormat::kIges;
  if (extension == "trg") return PointFormat::kTarget;
  return std::nullopt;
}

bool ReadPointFile(PointFormat format, const std::string& path, bool want_inch, bool file_inch,
                   const std::string& caption) {
  // InfoOf runs twice, once inside RequestFor and once here for the record body; both come from
  // the same switch.
  return RunReader(RequestFor(format, path, want_inch, file_inch, caption), InfoOf(format).records);
}

bool ReadPointText(PointFormat format, std::string_view text, bool want_inch, bool file_inch,
                   const std::string& name) {
  // A text read never gets a caption, and name fills the path slot of the request.
  return RunReaderOnText(RequestFor(format, name, want_inch, file_inch, {}), text,
                         InfoOf(format).records);
}

bool ReadTARGET(const std::string& path, bool want_inch, const std::string& caption) {
  // want_inch is passed as file_inch, and RequestFor sets it that way for target files in any
  // case.
  return ReadPointFile(PointFormat::kTarget, path, want_inch, want_inch, caption);
}

bool ReadCSV(const std::string& path, bool want_inch, bool file_inch, const std::string& caption) {
  return ReadPointFile(PointFormat::kCsv, path, want_inch, file_inch, caption);
}

bool ReadDXF(const std::string& path, bool want_inch, bool file_inch, const std::string& caption) {
  return ReadPointFile(PointFormat::kDxf, path, want_inch, file_inch, caption);
}

bool ReadIGES(const std::string& path, bool want_inch, const std::string& caption) {
  // The file's units come from its global section; millimetres until then.
  return ReadPointFile(PointFormat::kIges, path, want_inch, false, caption);
}

bool ReadCADL(const std::string& path, bool want_inch, bool file_inch, const std::string& caption) {
  return ReadPointFile(PointFormat::kCadl, path, want_inch, file_inch, caption);
}

}  // namespace kenvar::pointfiles
