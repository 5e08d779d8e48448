/*
 * Keeps a process-wide beep count and one optional listener; Beep counts before calling it, and a
 * reset clears only the count.
 */
#include "ui/beep.h"

#include <utility>

namespace kenvar::ui {
namespace {

long g_beeps = 0;
std::function<void()> g_listener;

}  // namespace

void Beep() {
  ++g_beeps;
  if (g_listener) g_listener();
}

long BeepCount() {
  return g_beeps;
}
void ResetBeepCount() {
  g_beeps = 0;
}
void SetBeepListener(std::function<void()> listener) {
  g_listener = std::move(listener);
}

}  // namespace kenvar::ui
