#pragma once
#include <ostream>

#include "runtime/testing/ScenarioDriver.h"

namespace rt {

// Adds the scenario commands of the platform services to a driver:
// - expect-dialog TITLE: the open confirmation dialog has that title (the rest of the line, words joined
//   by single spaces); fails with "expected a dialog "X", found none" or "..., found "Y"".
// - answer yes|no: answers the open dialog and runs one frame, so the answer has arrived; fails when none
//   is open.
// - expect-mute true|false: the music and every live effect at audible volume 0, or not; needs the
//   recording sound backend and fails naming it when another one plays.
// - sounds: prints the ids (or loose files) played since the last `sounds`, one line, space-separated,
//   "(none)" when there are none.
// - expect-sound ID: that id was played since the commands were added (the scenario's start).
// Printing goes to `out` (std::cout when null).
void addPlatformCommands(ScenarioDriver& driver, std::ostream* out = nullptr);

}  // namespace rt
