#pragma once
// The system beep. Headless it only counts (tests check that a filtered key
// really beeped); a presenter or transcript may listen.

#include <functional>

namespace kenvar::ui {

void Beep();
long BeepCount();
void ResetBeepCount();
// Called after each beep (transcript, presenter); empty to stop listening.
void SetBeepListener(std::function<void()> listener);

}  // namespace kenvar::ui
