#include "runtime/assets/PackageLoader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>

#include "runtime/app/MainQueue.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageReader.h"
#include "runtime/log/Log.h"
#include "runtime/render/TextLayout.h"

namespace rt {

namespace {

// One background thread decoding packages in request order; joined at exit.
class LoadWorker {
 public:
  LoadWorker() {
    MainQueue::instance();  // constructed first, so it outlives this worker
    thread_ = std::thread([this] { run(); });
  }
  ~LoadWorker() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool quit_ = false;
  std::thread thread_;
};

LoadWorker& worker() {
  static LoadWorker w;
  return w;
}

struct LoaderState {
  std::mutex mutex;
  std::filesystem::path root = "build/assets";
  std::map<std::string, PackagePtr> cache;
};

std::atomic<int> gInFlight{0};

LoaderState& state() {
  static LoaderState s;
  return s;
}

std::filesystem::path folderOf(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return p;
  return PackageLoader::root() / p;
}

// The fonts and sizes of a package's texts are made ready as it arrives (the main package's before the
// first frame, a game's under the curtain), so that the frame that first shows one of its pages does not
// wait for pango to match fonts: 2 to 3 ms for each new size, 5 ms in the carousel's first frame. Not on a
// thread of its own: laying out text while the process exits would race with harfbuzz freeing its data.
void warmTexts(const PackageContents& contents) {
  constexpr size_t kSampleBytes = 1000;  // of the texts in one font and size: enough to meet their scripts
  std::map<std::pair<std::string, double>, std::string> samples;
  for (const auto& [name, def] : contents.symbols)
    if (auto t = std::get_if<TextSymbol>(&def)) {
      std::string& sample = samples[{t->font, t->size}];
      if (sample.size() < kSampleBytes) sample += t->text + ' ';
    }
  for (const auto& [font, sample] : samples) warmTextLayout(font.first, font.second, sample);
}

// Main thread: caches a freshly read package (or keeps the one a concurrent load cached first).
PackageResult finish(const std::string& path, PackageReadResult read) {
  if (!read.contents) {
    logWarning("PackageLoader", read.error);
    return {nullptr, std::move(read.error)};
  }
  if (auto existing = PackageLoader::cached(path)) return {existing, {}};
  warmTexts(*read.contents);
  PackagePtr package = Package::make(std::move(*read.contents));
  {
    std::lock_guard lock(state().mutex);
    state().cache[path] = package;
  }
  ClassRegistry::instance().addPackage(package);
  return {package, {}};
}

}  // namespace

void PackageLoader::setRoot(std::filesystem::path root) {
  std::lock_guard lock(state().mutex);
  state().root = std::move(root);
}

std::filesystem::path PackageLoader::root() {
  std::lock_guard lock(state().mutex);
  return state().root;
}

PackagePtr PackageLoader::cached(const std::string& path) {
  std::lock_guard lock(state().mutex);
  auto it = state().cache.find(path);
  return it == state().cache.end() ? nullptr : it->second;
}

void PackageLoader::clearCache() {
  std::lock_guard lock(state().mutex);
  state().cache.clear();
}

int PackageLoader::inFlight() { return gInFlight.load(); }

PackageResult PackageLoader::loadSync(const std::string& path) {
  if (auto existing = cached(path)) return {existing, {}};
  return finish(path, readPackage(folderOf(path), path));
}

PackageLoader::Handle PackageLoader::load(const std::string& path, Slot onDone) {
  Handle handle;
  handle.cancelled_ = std::make_shared<std::atomic<bool>>(false);
  auto deliver = [cancelled = handle.cancelled_, onDone](const PackageResult& result) {
    if (!*cancelled) onDone(result);
  };
  if (auto existing = cached(path)) {
    MainQueue::instance().post([deliver, existing] { deliver(PackageResult{existing, {}}); });
    return handle;
  }
  std::filesystem::path folder = folderOf(path);
  ++gInFlight;
  worker().post([deliver, path, folder, cancelled = handle.cancelled_] {
    if (*cancelled) {
      --gInFlight;
      return;
    }
    auto read = std::make_shared<PackageReadResult>(readPackage(folder, path));
    // Counted until the main thread takes the completion: a frame that sees a load in flight and an
    // empty queue can always wait for a post that is still to come.
    MainQueue::instance().post([deliver, path, read] {
      --gInFlight;
      deliver(finish(path, std::move(*read)));
    });
  });
  return handle;
}

}  // namespace rt
