#pragma once
#include "runtime/assets/Package.h"

namespace rt {

// Makes every sound id of a sound library package playable by name on the run's sound backend.
void installSoundLibrary(const Package& library);

}  // namespace rt
