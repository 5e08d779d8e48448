#pragma once
// The point file readers. Each fills ScanPoints() (target files the target
// table, the others the actual table) and returns true when the read failed;
// a failure has been reported through the file error reporter (titled with
// the reader's name) unless the file merely ended inside a DXF entity.
// Lengths are converted to the wanted units (want_inch); formats without
// units of their own take the file's units from the caller (file_inch).

#include <optional>
#include <string>
#include <string_view>

namespace kenvar::pointfiles {

[[nodiscard]] bool ReadTARGET(const std::string& path, bool want_inch,
                              const std::string& caption = {});
[[nodiscard]] bool ReadCSV(const std::string& path, bool want_inch, bool file_inch,
                           const std::string& caption = {});
[[nodiscard]] bool ReadDXF(const std::string& path, bool want_inch, bool file_inch,
                           const std::string& caption = {});
[[nodiscard]] bool ReadIGES(const std::string& path, bool want_inch,
                            const std::string& caption = {});
[[nodiscard]] bool ReadCADL(const std::string& path, bool want_inch, bool file_inch,
                            const std::string& caption = {});

enum class PointFormat { kTarget, kCsv, kDxf, kIges, kCadl };

// The format of an actual point file by its extension ("cdl", "csv", "dxf",
// "igs"), or a target file ("trg"); nothing for any other extension.
std::optional<PointFormat> FormatOfExtension(std::string_view extension);

// The reader of `format` on a file, or on file content already in memory
// (`name` stands for the path in the status line).
[[nodiscard]] bool ReadPointFile(PointFormat format, const std::string& path, bool want_inch,
                                 bool file_inch, const std::string& caption = {});
[[nodiscard]] bool ReadPointText(PointFormat format, std::string_view text, bool want_inch,
                                 bool file_inch, const std::string& name = "memory");

}  // namespace kenvar::pointfiles
