/*
 * Builds a row of four captioned dot lamps and repaints them from a machine link's state. The
 * constructor makes one rich-text label per kLamps entry and paints them once through Show with a
 * default-constructed state, so no label starts blank. Show then sets each label's coloured dot,
 * caption, "lit" property and tooltip. Index i ties kLamps to the flags gathered in Show, so both
 * lists must keep the same order.
 */
#include "machine_lamps.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kenvar::app {
namespace {

struct Lamp {
  const char* caption;
  const char* object_name;
  const char* lit_colour;
};
// Busy is amber: the machine may be moving.
constexpr std::array<Lamp, 4> kLamps{{{"connected", "lampConnected", "#1f9d3a"},
                                      {"session", "lampSession", "#1f9d3a"},
                                      {"homed", "lampHomed", "#1f9d3a"},
                                      {"busy", "lampBusy", "#e39b00"}}};
// Every unlit lamp uses this grey, whatever its lit colour.
constexpr const char* kDarkColour = "#a0a0a0";

}  // namespace

MachineLamps::MachineLamps(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("machineLamps"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < kLamps.size(); ++i) {
    lamps_[i] = new QLabel(this);
    lamps_[i]->setObjectName(QString::fromLatin1(kLamps[i].object_name));
    lamps_[i]->setTextFormat(Qt::RichText);
    layout->addWidget(lamps_[i]);
  }
  Show({});
}

void MachineLamps::Show(const ippclient::LinkState& state) {
  const std::array<bool, 4> lit{state.connected, state.session, state.homed, state.busy};
  for (std::size_t i = 0; i < kLamps.size(); ++i) {
    const char* colour = lit[i] ? kLamps[i].lit_colour : kDarkColour;
    // The span colours the HTML filled-circle entity; it renders as a dot only because the
    // constructor set rich text.
    lamps_[i]->setText(QStringLiteral("<span style=\"color:%1\">&#9679;</span>&nbsp;%2")
                           .arg(QLatin1String(colour), QLatin1String(kLamps[i].caption)));
    // A dynamic property, so style sheets or tests can read the state without parsing the label's
    // text.
    lamps_[i]->setProperty("lit", lit[i]);
    lamps_[i]->setToolTip(QStringLiteral("%1: %2").arg(
        QLatin1String(kLamps[i].caption), lit[i] ? QStringLiteral("on") : QStringLiteral("off")));
  }
}

}  // namespace kenvar::app
