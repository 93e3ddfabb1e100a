// app/controls_card.h — the controls, told again whenever the player asks (H or F1).
#pragma once

#include <iosfwd>
#include <string>

namespace pelmora {

void writeControlsCard(std::ostream& out);   // the mouse's and the keys' controls, one per line
std::string controlsCardText();              // the same lines, as the window shows them

}  // namespace pelmora
