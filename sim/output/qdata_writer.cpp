/*
 * Writes a Q-Data file: key=value header lines built from QDataHeader and the point count, one x,
 * y, z line per point, and an END line. The header values are checked before the file is opened.
 */
#include <algorithm>

#include "platform/error.h"
#include "sim/output/number_text.h"
#include "sim/output/point_file.h"
#include "sim/output/scan_writers.h"

namespace kenvar::sim::output {
namespace {

// Header values are one line each; a control character would break the layout.
bool IsOneLine(std::string_view text) {
  // Bytes are compared as unsigned, so UTF-8 bytes from 0x80 up pass. Only control characters
  // below 0x20, which include CR and LF, and DEL are refused.
  return std::none_of(text.begin(), text.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::string QDataHeaderText(const QDataHeader& header, size_t count) {
  // For part "A1", piece "7", axes "XY", millimetres and 3 points, the lines are QDATA 1, PART=A1,
  // PIECE=7, R=<r>, AXES=XY, UNITS=MM, POINTS=3, each ending in CR LF.
  std::string text = "QDATA 1\r\nPART=" + header.part + "\r\nPIECE=" + header.piece + "\r\nR=";
  AppendPlain(text, header.r);
  text += "\r\nAXES=" + header.axis_pair;
  text += header.unit == LengthUnit::Inch ? "\r\nUNITS=IN" : "\r\nUNITS=MM";
  text += "\r\nPOINTS=" + std::to_string(count) + "\r\n";
  return text;
}

}  // namespace

void WriteQData(const std::filesystem::path& path, std::span<const ScanPoint> points,
                const QDataHeader& header) {
  const bool valid = IsOneLine(header.part) && IsOneLine(header.piece) &&
                     IsOneLine(header.axis_pair) && std::isfinite(header.r);
  if (!valid) {
    throw Error(
        5, "WriteQDATA",
        path.string() + ": the part, piece, R or axis pair value is not a valid header value");
  }
  WritePointFile(
      path, "WriteQDATA", points, QDataHeaderText(header, points.size()),
      [](std::string& out, const ScanPoint& p) {
        AppendPlainTriple(out, p.x, p.y, p.z);
        out.append(kLineEnd);
      },
      "END\r\n");
}

}  // namespace kenvar::sim::output
