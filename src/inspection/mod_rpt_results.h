#pragma once
// Feature naming: the host kind name of a feature type, its default names
// (_CIRC3, _PNT7 ...) and the sequence numbers given out per kind (per name
// prefix for types without kind name), kept in the part program's
// initialisation file.

#include <functional>
#include <string>

namespace kenvar::inspection {

inline constexpr const char* kLastSeqUsedSection = "LastSeqUsed";

// The host's kind name of a feature type code; empty for codes without one.
std::string FeatureKindName(long type);

// The type's name prefix followed by the sequence number (type 1, sequence 7
// gives "_PNT7"); the number alone for a type without prefix.
std::string DefaultFeatureName(long type, long sequence);

// The "LastSeqUsed" key of the type's sequence counter: its kind name; for a
// type without one (the parallel-line features) its name prefix ("_CPLF"),
// which no kind name can be, so types sharing a prefix share one counter and
// their names never repeat. Empty for a type with neither (no counter).
std::string FeatureSequenceKey(long type);

// The next sequence number of the type's counter: one past its "LastSeqUsed"
// entry in `information_file`, 1 when there is no file or no entry, and
// always 1 for a type without counter.
long NextFeatureSequence(const std::string& information_file, long type);

// Records `sequence` as the last one given out by the type's counter; a
// failed write shows message 121061. Nothing is written without a file or
// for a type without counter.
void RecordFeatureSequence(const std::string& information_file, long type, long sequence);

// The default name of the next sequence number of the type's counter,
// counting from its "LastSeqUsed" entry of `information_file` (from 1 when
// there is no file or no entry). With `update` the number is recorded; a
// failed write shows message 121061. A type without counter always takes
// sequence 1 and nothing is read or written.
std::string NextFeatureName(const std::string& information_file, long type, bool update);

}  // namespace kenvar::inspection
