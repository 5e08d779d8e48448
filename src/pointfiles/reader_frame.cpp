/*
 * Runs a point file reader's body in a frame that holds the read's status view, unit factor and
 * row bookkeeping. Begin shows the status line and resets the shared count when asked; the body
 * takes rows with NewTargetRow or NewActualRow and calls AfterRecord after each record.
 * RunReaderOnText reports file errors and writes the complete row count to the store however the
 * read ends.
 */
#include "pointfiles/reader_frame.h"

#include <climits>
#include <cmath>
#include <new>

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "pointfiles/event_pump.h"
#include "pointfiles/file_error_reporter.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/file_text.h"
#include "pointfiles/read_progress.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/text_routines.h"
#include "pointfiles/unit_factor.h"

namespace kenvar::pointfiles {

namespace {

// Events run at least this often; between them a few microseconds of parsing.
constexpr std::uint32_t kRecordsPerPump = 64;
// Characters the reading text and the shortened path share; the joining space is not counted.
constexpr std::size_t kStatusWidth = 50;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter counts
// once.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Rows are numbered from 1: the new row is table[PointCount]. The check precedes the increment so
// the count never wraps.
template <std::size_t Columns>
typename PointTable<Columns>::Row& NewRow(PointTable<Columns>& table, const std::string& routine) {
  ScanPointStore& store = ScanPoints();
  if (store.PointCount == INT32_MAX) throw FileError(kErrOverflow, routine);
  ++store.PointCount;
  table.ResizeRows(store.PointCount);
  // A row left from an earlier read starts empty, like a new one.
  table[store.PointCount] = {};
  return table[store.PointCount];
}

// Records the rows read in full when the read ends, however it ends.
class CompleteRowsRecord {
 public:
  explicit CompleteRowsRecord(const ReaderFrame& frame) : frame_(frame) {}
  // The record is built inside RunReaderOnText's try block, so this runs before any catch clause,
  // while filling_row_ still tells whether the error struck mid-row.
  ~CompleteRowsRecord() { ScanPoints().CompleteRows = frame_.CompleteRows(); }
  CompleteRowsRecord(const CompleteRowsRecord&) = delete;
  CompleteRowsRecord& operator=(const CompleteRowsRecord&) = delete;

 private:
  const ReaderFrame& frame_;
};

}  // namespace

std::size_t DataStart(std::string_view text) {
  // Spreadsheets often save with a UTF-8 byte order mark; it is not data.
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Any result that is infinite or NaN is refused; 1e308 inches scaled to millimetres overflows to
// infinity and raises the overflow error.
double ScaleLength(double value, double factor, const std::string& routine) {
  const double scaled = value * factor;
  if (!std::isfinite(scaled)) throw FileError(kErrOverflow, routine);
  return scaled;
}

ReaderFrame::ReaderFrame(const ReadRequest& request, std::string_view text)
    : request_(request), text_(text), start_(DataStart(text)), view_(StatusView()) {}

void ReaderFrame::Begin() {
  if (request_.show_status) {
    const std::string reading = i18n::LoadResText(i18n::kStrReadingFile);
    const std::size_t used = CharacterCount(reading);
    const std::size_t room = used < kStatusWidth ? kStatusWidth - used : 0;
    ShowConversionStatus(*view_, reading + " " + ShortenPath(request_.path, room));
    if (!request_.caption.empty()) view_->SetCaption(request_.caption);
  }
  ScanPointStore& store = ScanPoints();
  // Only the count is reset; NewRow empties each reused row when it reaches it, and the other
  // table is untouched.
  if (store.ClearBeforeRead) store.PointCount = 0;
  factor_ = UnitFactor(request_.want_inch, request_.file_inch);
}

double ReaderFrame::Scale(double value) const {
  return ScaleLength(value, factor_, request_.routine);
}

void ReaderFrame::SetFileUnits(bool file_inch) {
  factor_ = UnitFactor(request_.want_inch, file_inch);
}

PointTable<6>::Row& ReaderFrame::NewTargetRow() {
  auto& row = NewRow(ScanPoints().TargetPoints, request_.routine);
  filling_row_ = true;
  return row;
}

PointTable<3>::Row& ReaderFrame::NewActualRow() {
  auto& row = NewRow(ScanPoints().ActualPoints, request_.routine);
  filling_row_ = true;
  return row;
}

std::int32_t ReaderFrame::CompleteRows() const {
  const std::int32_t count = ScanPoints().PointCount;
  // With 5 rows counted and the fifth still being filled, 4 are complete.
  return filling_row_ && count > 0 ? count - 1 : count;
}

void ReaderFrame::AfterRecord(std::size_t position) {
  filling_row_ = false;
  bool changed = false;
  // The percent can only change when a new 128-byte block is reached.
  if (request_.show_status && position / 128 != block_) {
    block_ = position / 128;
    const int percent = ReadProgressPercent(position, text_.size());
    if (percent != progress_) {
      progress_ = percent;
      view_->SetProgress(percent);
      changed = true;
    }
  }
  // When the bar moved, events run at once and the || skips the increment, so records_ counts only
  // records without a bar change.
  if (changed || ++records_ % kRecordsPerPump == 0) PumpEvents();
}

void ShowConversionStatus(ReadStatusView& view, std::string_view text) {
  if (ScanPoints().ShowFileStatus) view.ShowStatus(text);
}

void EndConversion(ReadStatusView& view) {
  view.Unload();
}

bool RunReaderOnText(const ReadRequest& request, std::string_view text, const ReadBody& body) {
  ReaderFrame frame(request, text);
  try {
    const CompleteRowsRecord record(frame);
    frame.Begin();
    const ReadOutcome outcome = body(frame);
    EndConversion(frame.View());
    // kIncomplete is a failure with no message; the window is already unloaded.
    return outcome != ReadOutcome::kComplete;
  } catch (const ReadError& error) {
    ReportFileError(request.routine, error);
  } catch (const std::bad_alloc&) {
    ReportFileError(request.routine, FileError(kErrOutOfMemory, request.routine));
  } catch (...) {
    // Not the file's fault (an event handler's): the caller deals with it.
    frame.View().Hide();
    throw;
  }
  // Reached only after a reported error: the window is hidden, not unloaded.
  frame.View().Hide();
  return true;
}

bool RunReader(const ReadRequest& request, const ReadBody& body) {
  try {
    // A file that cannot be read fails here, before any frame or row exists, and is reported by
    // the handler below.
    const FileText file = FileText::Read(request.path, request.routine);
    return RunReaderOnText(request, file.Text(), body);
  } catch (const ReadError& error) {
    ScanPoints().CompleteRows = ScanPoints().PointCount;  // no row was started
    ReportFileError(request.routine, error);
    StatusView()->Hide();
    return true;
  }
}

}  // namespace kenvar::pointfiles
