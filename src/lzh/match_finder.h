// Finds the matches an encoder can choose from at each position of its input: a binary search
// tree over the strings of the last 4096 positions, one tree per hash of their first three
// bytes. Inserting a position and searching for its matches are one walk down the tree.
//
// Strings that start with three equal bytes (runs, such as the zeros that pad programs) would
// crowd one tree; their matches up to the length of their run come from the run itself or from
// the last run as long, and only the longer ones from a tree, one per run length and next byte.
//
// Positions are those of the decoder's ring seen as one stream: positions 0 .. kRingStart - 1
// are the spaces the ring starts with, the input's first byte is at kRingStart. Matches may
// reach back into those spaces, never past them.
//
// The input is read block by block into a window of fixed size, so memory use does not grow
// with the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lzh/byte_stream.h"
#include "lzh/lzh_params.h"

namespace setup::lzh {

struct Match {
  std::uint16_t length;    // kMinMatch .. kMaxMatch
  std::uint16_t distance;  // 1 .. kRingSize: the source starts this many bytes back
};

class MatchFinder {
 public:
  // Most matches FindMatches reports for one position: each is longer than the one before.
  static constexpr unsigned kMaxMatches = kMaxMatch - kMinMatch + 1;

  // Will read exactly `length` bytes from `source`; throws SetupError when it delivers fewer.
  // The leading spaces are entered into the tree at once.
  MatchFinder(ByteSource& source, std::uint32_t length);
  MatchFinder(const MatchFinder&) = delete;
  MatchFinder& operator=(const MatchFinder&) = delete;

  // The position the next FindMatches or Skip works on.
  std::uint32_t Position() const { return pos_; }
  // One past the input's last byte.
  std::uint32_t End() const { return end_; }
  // The byte at `position`, which must be at most 2 * kRingSize back from Position() and
  // before it, or at most kMaxMatch ahead of it and before End().
  std::uint8_t ByteAt(std::uint32_t position) const { return window_[position - windowStart_]; }

  // Writes the matches of the current position into `out` (room for kMaxMatches), in order of
  // increasing length, each with the nearest source found for it; enters the position into
  // the tree and moves on to the next. Returns the number of matches.
  unsigned FindMatches(Match* out);
  // Enters `count` positions into the tree without reporting their matches.
  void Skip(std::uint32_t count);

 private:
  static constexpr unsigned kHashBits = 15;
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr unsigned kSlots = 2 * kRingSize;  // tree nodes, by position modulo kSlots
  // A search gives up after this many nodes: a bound on the time a pathological input can cost.
  static constexpr unsigned kMaxDepth = 100000;
  static constexpr std::size_t kWindowSize = std::size_t{1} << 18;
  // History kept behind the current position when the window moves: the tree reaches back
  // kRingSize bytes, and the encoder reads literals of its current block behind the finder.
  static constexpr std::size_t kKeep = 2 * kRingSize + 64;

  template <bool kReport>
  unsigned Insert(Match* out);
  // A string that starts with three equal bytes.
  template <bool kReport>
  unsigned InsertRun(std::uint32_t pos, const std::uint8_t* cur, unsigned limit, Match* out);
  // Searches the tree of `hash` for matches longer than `known` and makes `pos` its root.
  template <bool kReport>
  unsigned InsertInTree(std::uint32_t pos, const std::uint8_t* cur, std::uint32_t hash,
                        unsigned known, unsigned limit, Match* out);
  // Makes sure the bytes up to kMaxMatch past the current position are in the window.
  void EnsureLookahead() {
    if (loadedEnd_ - pos_ < kMaxMatch && loadedEnd_ < end_) Load();
  }
  // Moves the window on when it is full, and reads from the source.
  void Load();

  ByteSource& source_;
  std::uint32_t pos_ = 0;
  std::uint32_t end_;
  std::uint32_t loadedEnd_;    // one past the last byte in the window
  std::uint32_t windowStart_;  // position of window_[0]
  std::vector<std::uint8_t> window_;
  std::vector<std::uint32_t> head_;  // newest position per hash: the root of that tree
  std::vector<std::uint32_t> tree_;  // two children (smaller, larger) per slot
  // For each byte b and length l: one past the end of the last run of at least l bytes b.
  std::vector<std::uint32_t> runEnd_;
};

}  // namespace setup::lzh
