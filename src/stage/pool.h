#pragma once
// Memory for pictures. The display tree makes and drops objects of a few sizes all the time (a
// hit effect's dozen children every other frame, a soldier's parts): their blocks, once freed,
// are kept by size and handed out again, so that making a picture seldom reaches the general
// allocator. Only the thread that first made a picture keeps blocks; others pass through. Every
// block starts a cache line (a picture is laid out for that).
#include <cstddef>
#include <memory>
#include <utility>

namespace stage::pool {

void* take(std::size_t bytes);
void give(void* p, std::size_t bytes);

template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

// std::make_shared with the object and its count in a kept block.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
}

}  // namespace stage::pool
