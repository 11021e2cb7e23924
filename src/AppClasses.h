#pragma once
#include <memory>

namespace rt {
class Stage;
struct RunOptions;
}  // namespace rt

// Registers every code class that the app's packages link to (the shell, the start-up and map art, the
// pages, the games) with the class registry. Call once before any package is used.
void registerAppClasses();

// The app: reads its own library (the main package), then puts the shell clip on the stage, which runs
// start-up. False, after a log line, when the library cannot be read.
bool showApp(const std::shared_ptr<rt::Stage>& stage, const rt::RunOptions& options);
