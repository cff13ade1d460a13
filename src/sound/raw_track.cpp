/*
 * Stores stereo float frames and hands ranges back through a callback, from two vectors or one
 * interleaved file. The file variant needs ok() to hold first, and all appends made before the
 * first read, because both move the same file position.
 */
#include "sound/raw_track.h"

#include <algorithm>

namespace sound {

HeldTrack::HeldTrack(size_t total) {
  l_.reserve(total);
  r_.reserve(total);
}

bool HeldTrack::append(const float* l, const float* r, size_t n) {
  l_.insert(l_.end(), l, l + n);
  r_.insert(r_.end(), r, r + n);
  return true;
}

bool HeldTrack::read(size_t from, size_t frames, const Piece& piece) {
  // Subtracting instead of adding keeps a huge request from wrapping around and passing.
  if (from > l_.size() || frames > l_.size() - from) return false;
  piece(l_.data() + from, r_.data() + from, frames);
  return true;
}

ScratchTrack::ScratchTrack(std::string path) : path_(std::move(path)) {
  f_ = std::fopen(path_.c_str(), "w+b");
  // If the open file's name can be removed, its data lasts until fclose; otherwise path_ stays set
  // for the destructor.
  if (f_ && std::remove(path_.c_str()) == 0) path_.clear();
}

ScratchTrack::~ScratchTrack() {
  if (f_) std::fclose(f_);
  if (!path_.empty()) std::remove(path_.c_str());
}

bool ScratchTrack::append(const float* l, const float* r, size_t n) {
  float both[2 * kPiece];
  for (size_t at = 0; at < n;) {
    size_t k = std::min(n - at, kPiece);
    for (size_t i = 0; i < k; ++i) both[2 * i] = l[at + i], both[2 * i + 1] = r[at + i];
    if (std::fwrite(both, sizeof(float), 2 * k, f_) != 2 * k) return false;
    at += k;
  }
  return true;
}

bool ScratchTrack::read(size_t from, size_t frames, const Piece& piece) {
  if (std::fflush(f_) != 0 || std::fseek(f_, long(from * 2 * sizeof(float)), SEEK_SET) != 0)
    return false;
  float both[2 * kPiece], l[kPiece], r[kPiece];
  for (size_t at = 0; at < frames;) {
    size_t k = std::min(frames - at, kPiece);
    // A short read can fail after earlier pieces have already reached the callback.
    if (std::fread(both, sizeof(float), 2 * k, f_) != 2 * k) return false;
    for (size_t i = 0; i < k; ++i) l[i] = both[2 * i], r[i] = both[2 * i + 1];
    piece(l, r, k);
    at += k;
  }
  return true;
}

}  // namespace sound
