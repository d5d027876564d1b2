// The edition of this build: the in-house edition adds the regression test and the support mail.
#pragma once

namespace Davo {

// True in a build configured with PILE_IN_HOUSE. Windows and command states take the edition as an
// argument rather than asking here, so that one build can test both editions.
bool IsInHouseBuild();

} // namespace Davo
