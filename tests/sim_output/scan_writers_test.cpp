/*
 * Checks the scan file writers against stored reference files and against edge cases. Each entry
 * of kGoldenCases is written from the same three-point fixture through WriteCase and compared byte
 * for byte with its file under the test data folder, once in the usual locale and once under a
 * comma decimal locale. Further tests pin the IGES record layout and unit naming, DXF rounding,
 * empty input, and read-back precision through ReadScanData. The failure tests expect a
 * kenvar::Error and check that any existing file and the folder's contents are left as they were.
 */
#include "sim/output/scan_writers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>

#include "platform/error.h"
#include "sim/output/output_format.h"
#include "sim/output/scan_data_reader.h"
#include "support/unprivileged.h"
#include "test_support.h"

namespace kenvar::sim::output {
namespace {

using test::DataPath;
using test::ReadBytes;
using test::ScratchFolder;

// 2026-12-12 21:00:00 UTC, the IGES time stamp of the golden file.
constexpr std::time_t kStamp = 1797109200;

// Built on the first call and shared by every test after it. The points mix signs, magnitudes from
// 1e-05 to 1234.5 and a value with ten decimals. Each direction (i, j, k) has length one, for
// example 0.6² + 0.8² = 1.
const ScanPoints& SmallFixture() {
  static const ScanPoints points{
      {10, -2.5, 0, 0, 0, 1},
      {0.5, 123.456789, -0.001, 1, 0, 0},
      {-1234.5, 1e-05, 2.0000000001, 0, 0.6, -0.8},
  };
  return points;
}

// One reference file: its name under the data folder, the format to write, and the length unit
// passed in the options.
struct GoldenCase {
  const char* file;
  OutputFormat format;
  LengthUnit unit;
};

// The two IGES entries differ only in unit, so both the millimetre and the inch header have a
// reference of their own.
const GoldenCase kGoldenCases[] = {
    {"small.csv", OutputFormat::Csv, LengthUnit::Millimetre},
    {"small.trg", OutputFormat::Target, LengthUnit::Inch},
    {"small.cdl", OutputFormat::Cadl, LengthUnit::Millimetre},
    {"small.dxf", OutputFormat::Dxf, LengthUnit::Millimetre},
    {"small.igs", OutputFormat::Iges, LengthUnit::Millimetre},
    {"small_inch.igs", OutputFormat::Iges, LengthUnit::Inch},
    {"small.dat", OutputFormat::QData, LengthUnit::Millimetre},
};

// Every case gets the same fixed stamp and QData header, so the written bytes depend only on the
// format and the unit.
void WriteCase(const GoldenCase& c, const std::filesystem::path& path) {
  OutputOptions options;
  options.unit = c.unit;
  options.when = kStamp;
  options.qdata = {"PART-7", "12", 2.5, "XY", LengthUnit::Inch};
  WriteScanFile(c.format, path, SmallFixture(), options);
}

// Parameterised over kGoldenCases, and each test makes its own ScratchFolder.
class GoldenLayout : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenLayout, MatchesTheDescribedLayoutByteForByte) {
  ScratchFolder folder;
  const auto path = folder / GetParam().file;
  WriteCase(GetParam(), path);
  // Regenerate with KENVAR_UPDATE_GOLDEN=1, then review the diff by hand.
  if (std::getenv("KENVAR_UPDATE_GOLDEN") != nullptr) {
    // Copies the fresh output over the reference before comparing, so the comparison below always
    // passes in this mode.
    std::filesystem::copy_file(path, DataPath(GetParam().file),
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_EQ(ReadBytes(path), ReadBytes(DataPath(GetParam().file)));
}

// A comma locale in both the C and the C++ library must not reach the files.
TEST_P(GoldenLayout, UsesThePointUnderACommaLocale) {
  // A numpunct facet with a comma for decimals and a point for grouping. Installed in the global
  // C++ locale, it makes any stream that uses that locale print commas.
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
  };
  // locale::global returns the previous global locale, which is kept here to restore it later. The
  // new facet is owned by the locale it is placed in.
  const std::locale old_global = std::locale::global(std::locale(std::locale(), new CommaPunct));
  // Tries common comma locales for the C library's LC_NUMERIC and stops at the first one
  // installed. If none exists on the machine, the C side stays in the classic locale and only the
  // C++ side is tested.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  ScratchFolder folder;
  const auto path = folder / GetParam().file;
  WriteCase(GetParam(), path);
  // Both locales are restored before the expectation, so later tests run in the usual locale
  // whatever the comparison gives.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(old_global);
  EXPECT_EQ(ReadBytes(path), ReadBytes(DataPath(GetParam().file)));
}

// Builds test names from the file names, turning each non-alphanumeric character into '_':
// small_inch.igs becomes small_inch_igs. Gtest names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Writers, GoldenLayout, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Values near the ends of the double range, plus a long negative number, push the width of the
// IGES parameter fields. Every record must still be exactly 80 characters before its CRLF.
TEST(IgesLayout, EveryRecordIsEightyColumnsAndPointsFitTheReadColumns) {
  ScratchFolder folder;
  const ScanPoints extreme{{-1.2345678901234567e+300, -9.87654321098765e-300, -123456.789012345}};
  const auto path = folder / "extreme.igs";
  WriteIges(path, extreme, LengthUnit::Millimetre, kStamp);
  const std::string text = ReadBytes(path);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    // Every record, including the last, must end in CRLF. Without one, the ASSERT ends the test
    // instead of reading on.
    ASSERT_NE(end, std::string::npos);
    const std::string record = text.substr(start, end - start);
    EXPECT_EQ(record.size(), 80u) << record;
    // In records that start with 116, the ';' terminator must come before column 64. Column 64
    // itself (index 63) must stay blank.
    if (record.compare(0, 4, "116,") == 0) {
      EXPECT_EQ(record[63], ' ') << "column 64 must stay blank: " << record;
      EXPECT_NE(record.find(';'), std::string::npos);
      EXPECT_LT(record.find(';'), 63u);
    }
    start = end + 2;
  }
}

// Both file names begin or contain letters that read like a unit (MM, IN). With inch output, the
// text must hold 4HINCH and no 2HIN, and no Hollerith string may end in HMM.
TEST(IgesLayout, FileNameThatLooksLikeAUnitIsLeftOut) {
  ScratchFolder folder;
  for (const char* name : {"mmpart.igs", "INLET_PART.igs"}) {
    WriteIges(folder / name, SmallFixture(), LengthUnit::Inch, kStamp);
    const std::string text = ReadBytes(folder / name);
    const auto units = text.find("4HINCH");
    ASSERT_NE(units, std::string::npos);
    EXPECT_EQ(text.find("HMM"), std::string::npos) << name;
    EXPECT_EQ(text.find("2HIN"), std::string::npos) << name;
  }
}

// DXF coordinates follow the pattern "###0.0000000000": 15 significant digits
// first, then half away from zero at the tenth decimal, and no "-0".
TEST(DxfLayout, CoordinatesRoundLikeTheNumberPattern) {
  ScratchFolder folder;
  // Traced against the pattern: 2.00000000005 rounds half up at the tenth decimal to 2.0000000001.
  // -0.00000000001 rounds to zero and loses its sign. -12345.5 is padded with zeros to ten
  // decimals.
  WriteDxf(folder / "r.dxf", ScanPoints{{2.00000000005, -0.00000000001, -12345.5}});
  const std::string text = ReadBytes(folder / "r.dxf");
  EXPECT_NE(text.find(" 10\r\n2.0000000001\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 20\r\n0.0000000000\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 30\r\n-12345.5000000000\r\n"), std::string::npos) << text;
}

// With no points, the DXF file still holds the ENTITIES section frame and EOF. The CSV file is
// empty because it has no header row.
TEST(Writers, EmptyPointListWritesHeaderAndTrailerOnly) {
  ScratchFolder folder;
  WriteDxf(folder / "empty.dxf", {});
  EXPECT_EQ(ReadBytes(folder / "empty.dxf"),
            "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  WriteCsv(folder / "empty.csv", {});
  EXPECT_EQ(ReadBytes(folder / "empty.csv"), "");
}

// The first `count` numbers (x, y, z, i, j, k) of every point `written`, as
// `read` back, to fifteen significant digits.
void ExpectReadBack(const ScanPoints& read, const ScanPoints& written, std::size_t count) {
  // Pointers to members let the loop pick x, y, z, i, j, k by index. A count of 3 compares
  // positions only, and 6 adds the direction.
  constexpr std::array<double ScanPoint::*, 6> kNumbers = {
      &ScanPoint::x, &ScanPoint::y, &ScanPoint::z, &ScanPoint::i, &ScanPoint::j, &ScanPoint::k};
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t n = 0; n < written.size(); ++n) {
    for (std::size_t m = 0; m < count; ++m) {
      const double want = written[n].*kNumbers[m];
      // The tolerance is relative, 1e-14 of the written value, so a value written as exactly zero
      // must read back as exactly zero.
      EXPECT_NEAR(read[n].*kNumbers[m], want, std::fabs(want) * 1e-14)
          << "number " << m + 1 << " of point " << n + 1;
    }
  }
}

TEST(Writers, CsvAndTargetReadBackToFifteenDigits) {
  ScratchFolder folder;
  ScanPoints points;
  // The fixed seed gives the same 500 points on every run. z is scaled by 1e-7 so very small
  // magnitudes are covered, and each direction is divided by its length to make it a unit vector.
  std::srand(7);
  auto value = [] { return (std::rand() - RAND_MAX / 2) / 1234.5678901; };
  for (int n = 0; n < 500; ++n) {
    const double i = value(), j = value(), k = value();
    const double length = std::sqrt(i * i + j * j + k * k);
    points.push_back({value(), value(), value() * 1e-7, i / length, j / length, k / length});
  }
  WriteCsv(folder / "round.csv", points);
  WriteTarget(folder / "round.trg", points, LengthUnit::Inch);
  // The CSV check compares the three coordinates only. The Target file must also carry the
  // directions and report its inch unit.
  ExpectReadBack(ReadScanData(folder / "round.csv").points, points, 3);
  const ScanData target = ReadScanData(folder / "round.trg");
  EXPECT_EQ(target.unit, LengthUnit::Inch);
  ExpectReadBack(target.points, points, 6);
}

// ---- failures: the old file survives and the caller gets a kenvar::Error ----

void ExpectFailureKeepsOldFile(const std::filesystem::path& path, long number) {
  // The error must carry the expected number, the WriteCSV source, and the file name somewhere in
  // its description. An exception of any other type is not caught here, so it fails the test.
  try {
    WriteCsv(path, SmallFixture());
    ADD_FAILURE() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), number);
    EXPECT_EQ(error.Source(), "WriteCSV");
    EXPECT_NE(error.Description().find(path.filename().string()), std::string::npos);
  }
}

TEST(AtomicWrite, ReadOnlyFolderReportsAndKeepsTheOldFile) {
  ScratchFolder folder;
  const auto path = folder / "scan.csv";
  test::WriteBytes(path, "old contents\r\n");
  // The file itself stays writable: only a writer that truncates in place
  // could touch it, and that would lose it on any later failure.
  ::chmod(folder.Path().c_str(), 0555);
  ::chmod(path.c_str(), 0666);
  // Runs through RunUnprivileged because a privileged process could write despite the folder's
  // 0555 mode.
  kenvar::testing::RunUnprivileged([&] { ExpectFailureKeepsOldFile(path, 70); });
  EXPECT_EQ(ReadBytes(path), "old contents\r\n");
  // Exactly one entry may remain: the old file, with no temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AtomicWrite, TargetThatIsAFolderReportsAndLeavesNoTemporary) {
  ScratchFolder folder;
  const auto path = folder / "taken.csv";
  // A directory that is not empty sits at the target path, so it cannot be replaced, and its
  // contents must survive.
  std::filesystem::create_directory(path);
  test::WriteBytes(path / "inside", "x");
  ExpectFailureKeepsOldFile(path, 75);
  EXPECT_EQ(ReadBytes(path / "inside"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AtomicWrite, MissingFolderReportsPathNotFound) {
  ScratchFolder folder;
  // The parent folder does not exist, so nothing can be created at this path.
  ExpectFailureKeepsOldFile(folder / "no" / "such.csv", 76);
}

TEST(AtomicWrite, NonFinitePointIsRefusedBeforeTheOldFileIsReplaced) {
  ScratchFolder folder;
  const auto path = folder / "scan.igs";
  test::WriteBytes(path, "old");
  // The NaN is in the second point, so each writer must check every point before it replaces the
  // file. IGES and DXF are both tried on the same path.
  const ScanPoints bad{{1, 2, 3}, {1, std::nan(""), 3}};
  EXPECT_THROW(WriteIges(path, bad, LengthUnit::Millimetre), Error);
  EXPECT_THROW(WriteDxf(path, bad), Error);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AtomicWrite, ReplacedFileKeepsItsPermissions) {
  ScratchFolder folder;
  const auto path = folder / "scan.csv";
  test::WriteBytes(path, "old");
  ::chmod(path.c_str(), 0640);
  // Replaces an existing file whose mode is 0640, and the new file must keep that mode.
  WriteCsv(path, SmallFixture());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(QData, HeaderValueWithALineBreakIsRefused) {
  ScratchFolder folder;
  // The line break is in the first header field. The writer must refuse it without creating the
  // file.
  QDataHeader header{"PART\r\n1", "1", 0, "XY", LengthUnit::Millimetre};
  EXPECT_THROW(WriteQData(folder / "q.dat", SmallFixture(), header), Error);
  EXPECT_FALSE(std::filesystem::exists(folder / "q.dat"));
}

TEST(OutputFormats, ExtensionsAndWriteCodes) {
  // Extension matching ignores case and the folder part of the path. Unknown extensions and write
  // code 0 give nullopt.
  EXPECT_EQ(FormatFromExtension("/a/B.CSV"), OutputFormat::Csv);
  EXPECT_EQ(FormatFromExtension("x.igs"), OutputFormat::Iges);
  EXPECT_EQ(FormatFromExtension("x.Dat"), OutputFormat::QData);
  EXPECT_EQ(FormatFromExtension("x.txt"), std::nullopt);
  EXPECT_EQ(FormatFromWriteCode(2), OutputFormat::Dxf);
  EXPECT_EQ(FormatFromWriteCode(5), OutputFormat::Cadl);
  EXPECT_EQ(FormatFromWriteCode(0), std::nullopt);
}

}  // namespace
}  // namespace kenvar::sim::output
