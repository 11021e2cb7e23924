#include "runtime/window/GlProbe.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "runtime/render/SdlCompositor.h"

namespace rt {

namespace {

constexpr char kFound = 'G', kNone = 'N';  // the first byte of the child's answer
constexpr size_t kMaxAnswer = 4096;

// The GL_RENDERER text of the context current on this thread (an SDL OpenGL renderer makes its own
// current); nothing when it cannot be read.
std::optional<std::string> currentGlRenderer() {
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
  if (!text) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text));
}

void writeAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += size_t(n);
  }
}

// Reads fd to its end or until the deadline; false when the deadline came first.
bool readAll(int fd, std::string& out, std::chrono::steady_clock::time_point deadline) {
  char buffer[512];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    if (ready < 0) return true;  // nothing more can be read
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    if (out.size() < kMaxAnswer) out.append(buffer, size_t(n));
  }
}

std::string howItEnded(int status) {
  if (WIFSIGNALED(status)) return std::string("the OpenGL probe died of ") + strsignal(WTERMSIG(status));
  return "the OpenGL probe exited with status " + std::to_string(WEXITSTATUS(status)) + " without an answer";
}

}  // namespace

GlProbeResult probeInChild(const std::function<GlProbeResult()>& probe, int timeoutMs) {
  int fds[2];
  if (pipe(fds) != 0) return {std::nullopt, std::string("cannot start the OpenGL probe: ") + std::strerror(errno)};
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return {std::nullopt, std::string("cannot start the OpenGL probe: ") + std::strerror(errno)};
  }
  if (child == 0) {
    close(fds[0]);
    GlProbeResult found = probe();
    writeAll(fds[1], found.glRenderer ? kFound + *found.glRenderer : kNone + found.why);
    _exit(0);  // nothing of the parent's (atexit handlers, buffered output) runs twice
  }
  close(fds[1]);
  std::string answer;
  bool ended = readAll(fds[0], answer, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
  close(fds[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) return {std::nullopt, "the OpenGL probe did not answer within " + std::to_string(timeoutMs) + " ms"};
  if (answer.empty()) return {std::nullopt, howItEnded(status)};
  std::string text = answer.substr(1);
  if (answer[0] == kFound) return {text, {}};
  return {std::nullopt, text};
}

GlProbeResult probeOpenGl(int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {std::nullopt, std::string("SDL video: ") + SDL_GetError()};
  GlProbeResult found;
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  if (!window) found.why = SDL_GetError();
  else renderer = SdlCompositor::createAcceleratedRenderer(window, vsync, &found.why);
  // An accelerated renderer that does not say which it is counts as hardware.
  if (renderer) found.glRenderer = currentGlRenderer().value_or("unknown");
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return found;
}

}  // namespace rt
