#pragma once
// A music render as it comes from the synth: float frames, left and right, kept for the passes
// the finished track needs over all of it (its level, then its 16-bit samples). Held in memory,
// or in a scratch file so that a whole track never is.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sound {

class RawTrack {
 public:
  using Piece = std::function<void(const float* l, const float* r, size_t n)>;
  virtual ~RawTrack() = default;
  // Appends n frames; false when they cannot be kept.
  virtual bool append(const float* l, const float* r, size_t n) = 0;
  // Hands frames [from, from + frames) back in order, a piece at a time; false when it cannot
  // (some of them were never appended).
  virtual bool read(size_t from, size_t frames, const Piece& piece) = 0;
};

class HeldTrack : public RawTrack {
 public:
  explicit HeldTrack(size_t total);
  bool append(const float* l, const float* r, size_t n) override;
  bool read(size_t from, size_t frames, const Piece& piece) override;

 private:
  std::vector<float> l_, r_;
};

// The file is gone once this is (on POSIX systems, as soon as it is open: a crash leaves none).
class ScratchTrack : public RawTrack {
 public:
  explicit ScratchTrack(std::string path);
  ~ScratchTrack() override;
  ScratchTrack(const ScratchTrack&) = delete;
  ScratchTrack& operator=(const ScratchTrack&) = delete;

  bool ok() const { return f_ != nullptr; }
  bool append(const float* l, const float* r, size_t n) override;
  bool read(size_t from, size_t frames, const Piece& piece) override;

 private:
  static constexpr size_t kPiece = 4096;  // frames a read or write moves at once
  std::string path_;                      // still to remove
  std::FILE* f_ = nullptr;
};

}  // namespace sound
