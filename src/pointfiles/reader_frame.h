#pragma once
// The frame every point file reader runs in: read the file, show the status
// line, set the caption, clear the store when asked, work out the unit
// factor, and after each record let events run and move the progress bar;
// at the end unload the status window, or on an error report it titled with
// the reader's name and return the failure flag.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pointfiles/point_table.h"
#include "pointfiles/read_status_view.h"

namespace kenvar::pointfiles {

struct ReadRequest {
  std::string routine;  // the reader's name, the title of its error message
  std::string path;
  bool want_inch = false;
  bool file_inch = false;
  std::string caption;      // the status window's caption; empty: the default
  bool show_status = true;  // false: no status line and no progress
};

// kIncomplete: the read failed without an error message (a file that ends
// inside an entity).
enum class ReadOutcome { kComplete, kIncomplete };

class ReaderFrame;
using ReadBody = std::function<ReadOutcome(ReaderFrame&)>;

class ReaderFrame {
 public:
  ReaderFrame(const ReadRequest& request, std::string_view text);

  const std::string& Routine() const { return request_.routine; }
  // The whole file; the data starts at Start() (after a byte order mark).
  std::string_view Text() const { return text_; }
  std::size_t Start() const { return start_; }

  double Factor() const { return factor_; }
  // A length in the wanted units; raises the overflow error when the factor
  // takes it out of range (a huge inch value read into millimetres).
  double Scale(double value) const;
  // A units marker in the file: the factor for the points after it.
  void SetFileUnits(bool file_inch);

  // A new row after the last one counted (PointCount grows by one). The row
  // counts as complete from the next AfterRecord on.
  PointTable<6>::Row& NewTargetRow();
  PointTable<3>::Row& NewActualRow();

  // After each record: progress (only when the percent changes) and events.
  void AfterRecord(std::size_t position);

  // The rows filled in full so far (a row started and not yet followed by
  // AfterRecord is not).
  std::int32_t CompleteRows() const;

  void Begin();
  ReadStatusView& View() { return *view_; }

 private:
  ReadRequest request_;
  std::string_view text_;
  std::size_t start_ = 0;
  double factor_ = 1.0;
  std::shared_ptr<ReadStatusView> view_;
  std::uint32_t records_ = 0;
  bool filling_row_ = false;
  std::size_t block_ = static_cast<std::size_t>(-1);  // none yet
  int progress_ = -1;
};

// Where a file's data starts: after a UTF-8 byte order mark, if any.
std::size_t DataStart(std::string_view text);
// A length times the unit factor; raises the overflow error of `routine`
// when the factor takes it out of range (a huge inch value read into
// millimetres).
double ScaleLength(double value, double factor, const std::string& routine);

// Sets the status line when the status window is to be shown.
void ShowConversionStatus(ReadStatusView& view, std::string_view text);
// Unloads the status window (the file itself was closed after reading).
void EndConversion(ReadStatusView& view);

// Reads request.path and runs `body` in the frame. Returns true when the
// read failed (after reporting the error, where there is one). Either way
// ScanPoints().CompleteRows holds the rows read in full.
bool RunReader(const ReadRequest& request, const ReadBody& body);
// The same on a file already in memory.
bool RunReaderOnText(const ReadRequest& request, std::string_view text, const ReadBody& body);

}  // namespace kenvar::pointfiles
