#pragma once
#include <string>
#include <vector>

namespace rt::test {

// Runs the built app (quillmere) headless on the built assets with a scenario script, the way a child's
// device would run it between two starts: a data dir of the test's own keeps the stores from one run to
// the next.
struct AppRun {
  int exitCode = -1;     // the script's verdict: 0 when every expect held
  bool halted = false;   // the script reached `halt` and the process was killed there (SIGKILL)
  std::string output;    // what it printed on stdout
};

// Runs `script` (the text of a scenario) with `args` added after --headless --assets --data-dir `dataDir`.
// With `killAtHalt`, the run is killed with SIGKILL as soon as it prints "halted". A run that takes longer
// than `timeoutMs` is killed and reported with exit code -1.
AppRun runApp(const std::string& dataDir, const std::vector<std::string>& args, const std::string& script,
              bool killAtHalt = false, int timeoutMs = 60000);

}  // namespace rt::test
