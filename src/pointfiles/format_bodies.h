#pragma once
// The per-format part of each reader, run inside the reader frame.

#include "pointfiles/reader_frame.h"

namespace kenvar::pointfiles {

ReadOutcome ReadTargetRecords(ReaderFrame& frame);
ReadOutcome ReadCsvRecords(ReaderFrame& frame);
ReadOutcome ReadDxfRecords(ReaderFrame& frame);
ReadOutcome ReadIgesRecords(ReaderFrame& frame);
ReadOutcome ReadCadlRecords(ReaderFrame& frame);

}  // namespace kenvar::pointfiles
