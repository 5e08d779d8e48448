#pragma once
// The host window's machine lamps in its status bar: connected, session,
// homed and busy, lit as the machine link's state says (all dark on the
// simulated machine). Each lamp's "lit" property says whether it is lit.

#include <QWidget>
#include <array>

#include "ippclient/ipp_machine.h"

class QLabel;

namespace kenvar::app {

class MachineLamps : public QWidget {
 public:
  explicit MachineLamps(QWidget* parent);
  void Show(const ippclient::LinkState& state);

 private:
  std::array<QLabel*, 4> lamps_{};
};

}  // namespace kenvar::app
