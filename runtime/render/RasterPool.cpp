/*
 * Hands out cairo images whose large pixel buffers go round a loop instead of back to the system
 * at once. createImage records the capacity asked for, takes a waiting buffer of exactly that
 * capacity or callocs one, and ties a lease to the image. When cairo destroys the image, endLease
 * passes the buffer to State::release, which keeps it only if that capacity is still on the asked
 * list. endFrame is the clock: it must be called once per frame, or stale requests and waiting
 * buffers would not age out.
 */
#include "runtime/render/RasterPool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "runtime/render/Chores.h"

namespace rt {

namespace {
constexpr size_t kStepsPerOctave = 8;
// Cairo tells user data apart by the address of the key, so the contents are not used.
cairo_user_data_key_t kBufferKey;

// Large buffers are unmapped on the chores thread, off the frame.
void freeLater(unsigned char* data) {
  Chores::post([data] { std::free(data); });
}
}  // namespace

struct RasterPool::State {
  struct Buffer {
    unsigned char* data;
    size_t capacity;
    uint64_t releasedAt;
  };
  // Kept in order of release: buffers are added at the back and erasing keeps the order, so the
  // front has waited longest.
  std::vector<Buffer> free;
  std::vector<std::pair<size_t, uint64_t>> asked;  // (capacity, frame it was last asked for)
  uint64_t frame = 0;
  uint64_t reused = 0;

  ~State() {
    for (auto& b : free) std::free(b.data);
  }

  size_t bytes() const {
    size_t n = 0;
    for (auto& b : free) n += b.capacity;
    return n;
  }

  void ask(size_t capacity) {
    auto it = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.first == capacity; });
    if (it != asked.end()) it->second = frame;
    else asked.emplace_back(capacity, frame);
  }

  // No age is compared here because endFrame has already removed the entries that are too old.
  bool askedLately(size_t capacity) const {
    return std::any_of(asked.begin(), asked.end(), [&](const auto& a) { return a.first == capacity; });
  }

  void release(unsigned char* data, size_t capacity) {
    // Refusing a buffer above kMaxFreeBytes here means the loop below stops before it reaches the
    // one just added.
    if (capacity > kMaxFreeBytes || !askedLately(capacity)) {
      freeLater(data);
      return;
    }
    free.push_back({data, capacity, frame});
    size_t held = bytes();
    while (free.size() > kMaxFree || held > kMaxFreeBytes) {
      held -= free.front().capacity;
      freeLater(free.front().data);
      free.erase(free.begin());
    }
  }
};

namespace {

// What a pooled image's cairo surface carries: its buffer, going back to the pool when the surface is
// destroyed (or freed, when the pool has gone).
struct Lease {
  // Weak, so an image that outlives the pool does not keep its State and waiting buffers alive.
  std::weak_ptr<RasterPool::State> pool;
  unsigned char* data;
  size_t capacity;
};

void endLease(void* p) {
  auto* lease = static_cast<Lease*>(p);
  if (auto pool = lease->pool.lock()) pool->release(lease->data, lease->capacity);
  else std::free(lease->data);
  delete lease;
}

}  // namespace

RasterPool& RasterPool::instance() {
  static RasterPool pool;
  return pool;
}

RasterPool::RasterPool() : state_(std::make_shared<State>()) {}

RasterPool::~RasterPool() = default;

// Rounding lets slightly different sizes share buffers. For 300,000 bytes the power of two below
// is 262,144, the step 32,768, and the result ten steps, 327,680.
size_t RasterPool::capacityFor(size_t bytes) {
  if (bytes < kMinBytes) return bytes;
  size_t step = std::bit_floor(bytes) / kStepsPerOctave;
  return (bytes + step - 1) / step * step;
}

cairo_surface_t* RasterPool::createImage(int width, int height) {
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  size_t bytes = size_t(stride) * size_t(height);
  if (stride <= 0 || bytes < kMinBytes) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  size_t capacity = capacityFor(bytes);
  // Asked before looking for a buffer, so a newly allocated one also finds its capacity on the
  // list when it is released.
  state_->ask(capacity);
  auto& free = state_->free;
  auto waiting = std::find_if(free.begin(), free.end(), [&](const State::Buffer& b) { return b.capacity == capacity; });
  unsigned char* data = nullptr;
  if (waiting != free.end()) {
    data = waiting->data;
    free.erase(waiting);
    // The buffer still holds the old picture. Clearing `bytes` is enough, since the image cannot
    // reach the rest of the capacity.
    std::memset(data, 0, bytes);
    ++state_->reused;
  } else {
    // calloc of a block this large maps fresh zero pages: nothing to clear, and the part past `bytes` is
    // never touched.
    data = static_cast<unsigned char*>(std::calloc(capacity, 1));
    if (!data) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);  // cairo's own error
  }
  cairo_surface_t* image = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
  auto* lease = new Lease{state_, data, capacity};
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_set_user_data(image, &kBufferKey, lease, endLease) == CAIRO_STATUS_SUCCESS)
    return image;
  // The lease was not attached, so it is ended by hand, after the surface that points at the
  // buffer has gone.
  cairo_surface_destroy(image);
  endLease(lease);
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

void RasterPool::endFrame() {
  State& s = *state_;
  ++s.frame;
  std::erase_if(s.asked, [&](const auto& a) { return s.frame - a.second > kIdleFrames; });
  // With kIdleFrames at 1, a buffer released in frame 10 survives the endFrame that makes it 11
  // and is freed by the one that makes it 12.
  std::erase_if(s.free, [&](const State::Buffer& b) {
    if (s.frame - b.releasedAt <= kIdleFrames) return false;
    freeLater(b.data);
    return true;
  });
}

size_t RasterPool::freeCount() const { return state_->free.size(); }
size_t RasterPool::freeBytes() const { return state_->bytes(); }
uint64_t RasterPool::reused() const { return state_->reused; }

}  // namespace rt
