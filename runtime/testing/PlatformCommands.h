#pragma once
#include <ostream>

#include "runtime/testing/ScenarioDriver.h"

namespace rt {

// Adds the scenario commands of the platform services to a driver:
// - store NAME: prints the record's JSON as the app holds it.
// - expect-store NAME JSONPOINTER VALUE: the record's value at the pointer (e.g. /gameCount/9) equals VALUE,
//   a JSON text (numbers compare by value).
// - expect-dialog TITLE: the open confirmation dialog has that title (the rest of the line, words joined
//   by single spaces); fails with "expected a dialog "X", found none" or "..., found "Y"".
// - answer yes|no: answers the open dialog and runs one frame, so the answer has arrived; fails when none
//   is open.
// - expect-mute true|false: the music and every live effect at audible volume 0, or not; needs the
//   recording sound backend and fails naming it when another one plays.
// - sounds: prints the ids (or loose files) played since the last `sounds`, one line, space-separated,
//   "(none)" when there are none.
// - expect-sound ID: that id was played since the commands were added (the scenario's start).
// - halt: prints "halted" and stops the run right there, writing nothing more, until the process is
//   killed: crash tests kill the app at a known moment with it.
// Printing goes to `out` (std::cout when null).
void addPlatformCommands(ScenarioDriver& driver, std::ostream* out = nullptr);

}  // namespace rt
