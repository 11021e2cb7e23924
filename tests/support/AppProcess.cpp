/*
 * Starts the app as a child process with its stdout on a pipe and collects the output until the
 * pipe ends, the halt marker appears or time runs out. The child is then killed if need be and
 * reaped, and the exit code is filled in only for a run that ended by itself.
 */
#include "tests/support/AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace rt::test {

AppRun runApp(const std::string& dataDir, const std::vector<std::string>& args, const std::string& script,
              bool killAtHalt, int timeoutMs) {
  AppRun run;
  const std::string scriptFile = dataDir + "/script-" + std::to_string(getpid()) + ".txt";
  // The temporary stream is closed at the end of this statement, so the script is written out
  // before the child starts.
  std::ofstream(scriptFile) << script;
  std::vector<std::string> argv = {QUILL_APP, "--headless", "--script", scriptFile, "--assets", QUILL_ASSETS,
                                   "--data-dir", dataDir};
  argv.insert(argv.end(), args.begin(), args.end());

  int fds[2];
  if (pipe(fds) != 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(cargv[0], cargv.data());
    // Reached only when execv fails; the parent then sees exit code 127.
    _exit(127);
  }
  // While the parent held this write end open, read() would never report end of file.
  close(fds[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool timedOut = false;
  char buffer[4096];
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;  // the app has ended
    run.output.append(buffer, static_cast<size_t>(got));
    // Searched in the whole output, since one read may end in the middle of the marker.
    if (killAtHalt && run.output.find("halted\n") != std::string::npos) {
      run.halted = true;
      break;
    }
  }
  if (run.halted || timedOut) kill(pid, SIGKILL);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!run.halted && !timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  unlink(scriptFile.c_str());
  return run;
}

}  // namespace rt::test
