#pragma once
// A one-entry cache of the record found last for an id. Any thread may look into it; it never
// touches the record it names, so a check costs one short lock of its own.
#include <cstdint>
#include <mutex>

template <typename Record>
class LookupCache {
 public:
  // The cached record when it was stored for this id; null otherwise.
  Record* Get(uint32_t id) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return id != 0 && id == id_ ? record_ : nullptr;
  }
  void Set(uint32_t id, Record* record) {
    std::lock_guard<std::mutex> hold(mutex_);
    id_ = id;
    record_ = record;
  }
  void Clear() { Set(0, nullptr); }
  // Forgets the record when it is the cached one (before it is freed).
  void Forget(const Record* record) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (record_ == record) {
      id_ = 0;
      record_ = nullptr;
    }
  }

 private:
  mutable std::mutex mutex_;
  uint32_t id_ = 0;
  Record* record_ = nullptr;
};
