#include "pointfiles/point_rows.h"

#include "pointfiles/scan_point_store.h"

namespace kenvar::pointfiles {
namespace {

void StartRead() {
  ScanPoints().ClearBeforeRead = true;
  ScanPoints().PointCount = 0;
}

RowsRead Finish(bool failed) {
  const std::int32_t count = ScanPoints().PointCount;
  return {failed && count > 0 ? count - 1 : count, failed};
}

}  // namespace

RowsRead ReadTargetRows(const std::string& path, bool want_inch) {
  StartRead();
  return Finish(ReadTARGET(path, want_inch));
}

RowsRead ReadActualRows(PointFormat format, const std::string& path, bool want_inch,
                        bool file_inch) {
  StartRead();
  return Finish(ReadPointFile(format, path, want_inch, file_inch));
}

}  // namespace kenvar::pointfiles
