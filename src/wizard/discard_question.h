#pragma once
// Cancel once points were measured: the run's points go with it, so the
// operator is asked first. Without measured points Cancel stays immediate.

#include <string>

namespace kenvar::wizard {

// The points a scan data file holds (its lines with a number); 0 when it
// cannot be read.
long MeasuredPoints(const std::string& scan_data_file);

// True when the run may be cancelled: no points were measured, or the
// operator answered Yes to discarding them (a question box titled `title`,
// No the default).
bool AgreesToDiscard(long points, const std::string& title);

}  // namespace kenvar::wizard
