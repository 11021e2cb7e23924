/*
 * Keeps callbacks by type and priority bucket and calls them in that order, then in order of
 * addition. Removal sets only the del mark, which broadcast checks before each call; the erasing
 * waits until its walk is over, so that a callback may remove itself or others without shifting
 * the list being walked.
 */
#include "core/Listener.h"

#include <algorithm>

void Listener::addListener(const std::string& type, const rt::Slot& callback, int priority) {
  // A revived entry keeps its first bucket too: the priority passed this time is not used.
  if (Entry* e = find(type, callback)) {
    e->del = false;
    return;
  }
  // Out-of-range priorities go to the nearest bucket: 0 gives index 0, 5 gives index 4, 15 gives
  // index 9.
  int bucket = std::clamp(priority, 1, kBuckets) - 1;
  table_[type][bucket].push_back(std::make_shared<Entry>(Entry{callback, false}));
}

Listener::Entry* Listener::find(const std::string& type, const rt::Slot& callback) const {
  auto it = table_.find(type);
  if (it == table_.end()) return nullptr;
  for (auto& bucket : it->second) {
    for (auto& e : bucket) {
      if (e->callback == callback) return e.get();
    }
  }
  return nullptr;
}

const Listener::Entry* Listener::findListener(const std::string& type, const rt::Slot& callback) const {
  return find(type, callback);
}

void Listener::removeListener(const std::string& type, const rt::Slot& callback) {
  if (Entry* e = find(type, callback)) e->del = true;
}

void Listener::removeListenerByBody(const rt::Object* thisObj) {
  for (auto& [type, buckets] : table_) {
    for (auto& bucket : buckets) {
      for (auto& e : bucket) {
        if (e->callback.receiver() == thisObj) e->del = true;
      }
    }
  }
}

void Listener::broadcast(const std::string& type, nlohmann::json* data) {
  auto it = table_.find(type);
  if (it == table_.end()) return;
  for (int b = 0; b < kBuckets; ++b) {
    // Index walk over the live list: entries appended by a callback are reached in this pass.
    for (size_t i = 0; i < table_[type][b].size(); ++i) {
      // The shared copy keeps the entry alive during its call, even if the callback appends and
      // the vector reallocates.
      std::shared_ptr<Entry> e = table_[type][b][i];
      if (e->del || !e->callback || !e->callback.receiver()) continue;
      if (data) {
        if (data->is_object() || data->is_null()) (*data)["message"] = type;
        e->callback(rt::Slot::Payload(data));
      } else {
        nlohmann::json fresh = {{"message", type}};
        e->callback(rt::Slot::Payload(&fresh));
      }
    }
  }
  for (auto& bucket : table_[type]) {
    // Walks backwards so that an erase shifts only entries already examined.
    for (size_t i = bucket.size(); i-- > 0;) {
      if (bucket[i]->del || !bucket[i]->callback.alive()) bucket.erase(bucket.begin() + static_cast<long>(i));
    }
  }
}
