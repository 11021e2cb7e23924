#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/events/Slot.h"

// Callbacks per message type, in ten priority buckets (1 first, 10 last; 5 by default).
// A (callback, receiver) pair has at most one entry per type: adding it again revives a removed entry in its
// old place. Removal only marks the entry: it is not called from the moment of its removal and is dropped
// after the next broadcast of its type. A broadcast reaches entries appended during it (lists are re-read at
// every step). A callback without a receiver is never called.
// Payload: the caller's JSON object (its "message" set to the type before each call), or a fresh
// {"message": type} for each callback when the caller gives none. Callbacks take `nlohmann::json&`.
class Listener {
 public:
  static constexpr int kBuckets = 10;
  static constexpr int kDefaultPriority = 5;

  struct Entry {
    rt::Slot callback;
    bool del = false;
  };

  void addListener(const std::string& type, const rt::Slot& callback, int priority = kDefaultPriority);
  // The pair's entry under the type, marked or not; null when there is none.
  const Entry* findListener(const std::string& type, const rt::Slot& callback) const;
  void removeListener(const std::string& type, const rt::Slot& callback);
  // Marks every entry of that receiver under every type.
  void removeListenerByBody(const rt::Object* thisObj);
  void broadcast(const std::string& type, nlohmann::json* data = nullptr);

 private:
  using Bucket = std::vector<std::shared_ptr<Entry>>;
  using Buckets = std::array<Bucket, kBuckets>;
  Entry* find(const std::string& type, const rt::Slot& callback) const;
  std::map<std::string, Buckets> table_;
};
