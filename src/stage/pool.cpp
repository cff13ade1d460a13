#include "stage/pool.h"

#include <new>
#include <thread>

namespace stage::pool {

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOLDOUT_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HOLDOUT_POOL_OFF)
constexpr bool kKeepBlocks = false;  // the sanitizer sees every block come and go
#else
constexpr bool kKeepBlocks = true;
#endif

constexpr std::size_t kGrain = 64;  // blocks are kept in sizes of whole grains
constexpr std::size_t kSizes = 24;  // up to 23 grains
constexpr std::size_t kKeptPerSize = 4096;
// Every block starts a cache line: pictures are laid out for it (and over-aligned for it).
constexpr std::align_val_t kLine{64};

struct Free {
  Free* next;
};

struct Kept {
  Free* first[kSizes] = {};
  std::size_t count[kSizes] = {};
  std::thread::id owner = std::this_thread::get_id();
};

Kept& kept() {
  static Kept* k = new Kept;  // never destroyed: pictures die after every static
  return *k;
}

}  // namespace

void* take(std::size_t bytes) {
  const std::size_t size = (bytes + kGrain - 1) / kGrain;
  if (!kKeepBlocks || size >= kSizes) return ::operator new(bytes, kLine);
  Kept& k = kept();
  if (Free* f = k.first[size]; f && std::this_thread::get_id() == k.owner) {
    k.first[size] = f->next;
    --k.count[size];
    return f;
  }
  return ::operator new(size* kGrain, kLine);
}

void give(void* p, std::size_t bytes) {
  const std::size_t size = (bytes + kGrain - 1) / kGrain;
  if (!kKeepBlocks || size >= kSizes) return ::operator delete(p, kLine);
  Kept& k = kept();
  if (k.count[size] >= kKeptPerSize || std::this_thread::get_id() != k.owner)
    return ::operator delete(p, kLine);
  Free* f = static_cast<Free*>(p);
  f->next = k.first[size];
  k.first[size] = f;
  ++k.count[size];
}

}  // namespace stage::pool
