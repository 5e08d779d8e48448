#pragma once
// The process-wide store every point file reader fills: nominal (target)
// points with their directions and actual (measured) points, sharing one
// count. After reading a target file PointCount counts targets; after
// reading an actual file it counts actual points, and the other table keeps
// its rows. Used on the user-interface thread only, so there is no locking.

#include <cstdint>

#include "pointfiles/point_table.h"

namespace kenvar::pointfiles {

// Column numbers of the two tables.
enum PointColumn : int { kX = 0, kY = 1, kZ = 2, kI = 3, kJ = 4, kK = 5 };

struct ScanPointStore {
  PointTable<6> TargetPoints;  // X, Y, Z (wanted units), I, J, K (never scaled)
  PointTable<3> ActualPoints;  // X, Y, Z
  std::int32_t PointCount = 0;
  // After a read: the rows it filled in full. PointCount less the row a
  // failed read was filling when the error struck (PointCount otherwise).
  std::int32_t CompleteRows = 0;
  bool ClearBeforeRead = false;  // readers start again at row 1 when set
  bool ShowFileStatus = false;   // the status window shows while a file is read
};

// The one store of the process.
ScanPointStore& ScanPoints();

}  // namespace kenvar::pointfiles
