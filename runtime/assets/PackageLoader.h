#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/assets/Package.h"
#include "runtime/events/Slot.h"

namespace rt {

// The outcome of a load: the package, or the error text (naming the file and the field).
struct PackageResult {
  PackagePtr package;
  std::string error;
  bool ok() const { return package != nullptr; }
};

// Loads packages by path ("swfs/eat" means <root>/swfs/eat/package.json; an absolute path is used as it
// is). A package loaded once is cached for the run: loading the same path again gives the same Package.
// A newly loaded package adds its symbols to the ClassRegistry. Failures are logged and not cached.
//
// load() reads and checks the document on a worker thread and delivers the PackageResult to `onDone` on
// the main thread through MainQueue (so only from MainQueue::drain(), even for a cached package). A
// receiver that is gone, or a cancelled handle, gets nothing. loadSync() does the same work at once.
class PackageLoader {
 public:
  // A pending load; cancel() makes sure onDone is not called. Dropping the handle does not cancel.
  class Handle {
   public:
    Handle() = default;
    void cancel() {
      if (cancelled_) *cancelled_ = true;
    }

   private:
    friend class PackageLoader;
    std::shared_ptr<std::atomic<bool>> cancelled_;
  };

  // The folder relative paths are resolved against (default "build/assets").
  static void setRoot(std::filesystem::path root);
  static std::filesystem::path root();

  static Handle load(const std::string& path, Slot onDone);
  static PackageResult loadSync(const std::string& path);
  // The cached package of a path, or null.
  static PackagePtr cached(const std::string& path);
  // Drops the cache (tests).
  static void clearCache();
  // Loads queued or decoding on the worker, or posted and not yet taken by the main thread: while this is
  // above 0 and the main queue is empty, a completion is still to be posted.
  static int inFlight();
};

}  // namespace rt
