#pragma once
// Room for a large document's text before it is written: a QIF document of
// a long scan runs to hundreds of megabytes.

#include <cstddef>
#include <string>

namespace kenvar::results {

// Reserves room for `size` characters in `text`. Where the system offers
// huge pages it is asked to back a large text with them, so that filling it
// takes a few hundred page faults rather than tens of thousands (a hint: the
// text is the same without them).
void ReserveLargeText(std::string& text, std::size_t size);

}  // namespace kenvar::results
