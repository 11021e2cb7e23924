#pragma once
#include <functional>

namespace rt {

// One thread of the process for work that nothing waits for and that would otherwise cost a frame, such as
// freeing large pixel buffers (unmapping one costs its thread about 0.15 ms a megabyte; a page change
// dropping 28 MB of rasters spent 4.6 ms on it). post() runs the chores in the order given, soon after;
// once the thread has stopped (at exit) it runs a chore at once on the caller. Chores left at exit still
// run, while the process's statics and libraries go: a chore may use only what stays valid then. Any thread.
namespace Chores {
void post(std::function<void()> chore);
}

}  // namespace rt
