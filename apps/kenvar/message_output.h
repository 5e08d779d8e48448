#pragma once
// What the sub-commands print of a run's transcript for the person at the
// command line.

#include <vector>

#include "ui/transcript.h"

namespace kenvar::app {

// A message box the run showed, "title: text" on standard error.
void PrintMessageBox(const ui::TranscriptEntry& entry);

// Every message box of `entries`, in order.
void PrintMessageBoxes(const std::vector<ui::TranscriptEntry>& entries);

}  // namespace kenvar::app
