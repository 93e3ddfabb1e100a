// app/controls_card.h — the controls, told again whenever the player asks (H or F1).
#pragma once

#include <iosfwd>

namespace pelmora {

void writeControlsCard(std::ostream& out);   // the mouse's and the keys' controls, one per line

}  // namespace pelmora
