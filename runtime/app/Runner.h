#pragma once
#include <functional>
#include <memory>

#include "runtime/display/Stage.h"
#include "runtime/app/RunOptions.h"

namespace rt {

class ScenarioDriver;

// Puts what the run shows on the stage, once the services are up; false (after a log line) when it cannot.
using SceneSetup = std::function<bool(const std::shared_ptr<Stage>&, const RunOptions&)>;

// Headless: a manual clock, the recording sound backend and the CPU compositor. With a script, plays it and
// returns its result (0 or 1); without one, runs a second of frames and returns 0.
// `addCommands`, when given, adds commands of its own to the scenario driver (the scene benchmark's timers).
int runHeadless(const RunOptions& options, const SceneSetup& setup,
                const std::function<void(ScenarioDriver&)>& addCommands = {});

// A window with the GPU compositor where an accelerated renderer exists (else the CPU one), real sound and
// the real clock, at 60 frames per second until the window closes or the app asks to exit. Returns 0, or 1
// when the window cannot open. `afterFrame`, when given, is called after every frame is shown (the windowed
// benchmark's probe).
int runWindowed(const RunOptions& options, const SceneSetup& setup,
                const std::function<void(Stage&)>& afterFrame = {});

// Shows the root clip of the package `options.package` (the engine's own viewer, used for the demo).
bool showPackage(const std::shared_ptr<Stage>& stage, const RunOptions& options);

}  // namespace rt
