// Decodes an LZHUF bit stream: LZSS over a 4096-byte ring, literals and match lengths in one
// adaptive Huffman code, the upper six bits of a match offset in a fixed prefix code.
//
// The decoder knows nothing of files. It has two ways of taking its input and handing over its
// output, which give the same bytes:
//
// `Decode(length, readProc, writeProc)`, one byte per procedure call:
//   readProc(std::uint8_t* buffer, std::uint16_t count, std::uint16_t& delivered)
//     asked for count == 1 byte; the byte counts only when `delivered` is 1, any other value
//     means the input is exhausted and the decoder goes on with the byte 0.
//   writeProc(const std::uint8_t* buffer, std::uint16_t count, std::uint16_t& accepted)
//     handed one byte (count == 1); a procedure that cannot keep it throws.
//
// `DecodeBlocks(length, source, sink)`, for the expansions, which hold their data in buffers:
//   source() -> std::span<const std::uint8_t>
//     the next input bytes at hand, however many; empty at the end of the input, after which
//     the source is not asked again. The decoder is done with a span before it asks for the
//     next one.
//   sink(const std::uint8_t* data, std::size_t size)
//     the next `size` bytes of output (at least one); a sink that cannot keep them throws.
//
// The two differ only where the input ends before the stated length is produced. The first
// keeps the format's rule that a byte not delivered is a byte 0 and goes on: it gives what the
// format's own decoder gave for a damaged file. The second knows where its input ends and fails
// there (ElzhStreamEnded), before it hands over a byte decoded from bits the input does not
// hold; the expansions use it, so that a damaged file is refused rather than installed.
//
// Both procedures are template parameters, so they are inlined. An exception thrown by either
// ends the decoding and reaches the caller unchanged.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

#include "lzh/decoding_tree.h"
#include "lzh/lzh_error.h"
#include "lzh/lzh_params.h"
#include "lzh/position_code.h"

namespace setup {

class LzhDecoder {
 public:
  // Produces at least `length` bytes; a match is always produced whole, so the last one may
  // carry the output up to 59 bytes past `length`. A `length` of 0 or less produces nothing and
  // calls neither procedure. The stream is not checked: damaged input yields wrong bytes and
  // input that ends early is read as zero bits, but decoding always ends.
  // Throws ElzhException when the tables cannot be had, or whatever a procedure throws.
  template <typename ReadProc, typename WriteProc>
  void Decode(std::int32_t length, ReadProc&& readProc, WriteProc&& writeProc) {
    std::uint8_t byte = 0;
    DecodeBlocks(
        length,
        [&readProc, &byte] {
          // One byte per request, and a byte not delivered is a byte 0: the span is never
          // empty, so this path never takes the end-of-input rule of the block interface.
          std::uint16_t delivered = 0;
          readProc(&byte, std::uint16_t{1}, delivered);
          if (delivered != 1) byte = 0;
          return std::span<const std::uint8_t>(&byte, 1);
        },
        [&writeProc](const std::uint8_t* data, std::size_t size) {
          std::uint16_t accepted = 0;
          for (std::size_t i = 0; i < size; ++i) writeProc(data + i, std::uint16_t{1}, accepted);
        });
  }

  // The same decoding over blocks of input and output (see above), which fails when the
  // stream needs a bit after the end of its input.
  //
  // A sound stream never does. Its encoder writes whole codes and fills the last byte up with
  // 0 to 7 zero bits, so the last code ends inside the last byte, and no bit after that byte is
  // used. The decoder looks ahead, but never uses what it sees there: for an offset it makes 14
  // bits available (the longest offset code) where the code may take only 9, so a stream that
  // ends on a short offset code has the decoder take one byte 0 past its end, of which it uses
  // nothing. A decoding that uses a bit past the end therefore has a stream that was cut short
  // (any cut of one byte or more is seen, since the last byte held part of a code) or a stated
  // length larger than the stream holds. It is found at the end of the block being decoded,
  // before the block goes to the sink, and throws ElzhStreamEnded: the sink has been handed
  // only bytes decoded from bits the input holds, at most MostOutput(input bytes), and after
  // the end of the input at most one block (32 KiB) is decoded, however large the stated
  // length.
  //
  // Throws ElzhException when the tables cannot be had, ElzhStreamEnded as above, or whatever
  // a procedure throws.
  template <typename Source, typename Sink>
  void DecodeBlocks(std::int32_t length, Source&& source, Sink&& sink);

  // The most bytes a stream of `streamBytes` bytes can decode to. Every code takes at least one
  // bit; a literal gives one byte, a match at most 60 for its code and an offset code of at
  // least 9 bits, 10 bits in all. No bit gives more than 6 bytes, no byte more than 48, so a
  // stated length above this cannot come from a sound stream of that size.
  static constexpr std::int64_t MostOutput(std::int64_t streamBytes) {
    return streamBytes * kMostOutputPerByte;
  }

 private:
  // The output is decoded into a window that holds the last kRingSize bytes before the block
  // being decoded, so a match copies from the bytes before it without masking positions, and
  // the sink gets whole blocks. It stands for the format's ring: before any output the history
  // holds what the ring holds at the start, as the ring's positions before the first write
  // position: 60 bytes of the ring's end (never written by the ring's own start, cleared here),
  // then the 4036 spaces.
  static constexpr std::size_t kHistory = lzh::kRingSize;
  static constexpr std::size_t kBlock = 32768;
  // A match that starts just before the end of a block runs past it by up to 59 bytes, and a
  // match copy may store up to 7 bytes more than it needs.
  static constexpr std::size_t kWindow = kHistory + kBlock + lzh::kMaxMatch + 8;
  static constexpr std::size_t kClearedHistory = lzh::kRingSize - lzh::kRingStart;

  // The shortest offset code, and from it the most output per input byte (see MostOutput).
  static constexpr unsigned kShortestOffsetCode = [] {
    unsigned shortest = 8;
    for (const std::uint8_t prefix : lzh::d_len) shortest = prefix < shortest ? prefix : shortest;
    return shortest + 6;
  }();
  static constexpr std::int64_t kMostOutputPerByte = 8 * lzh::kMaxMatch / (1 + kShortestOffsetCode);
  static_assert(kShortestOffsetCode == 9 && kMostOutputPerByte == 48);

  // Everything a decoding works on, obtained per decoding.
  struct Tables {
    lzh::DecodingTree tree;
    alignas(8) std::uint8_t window[kWindow];
  };

  // The bits not yet used, left-aligned in a 64-bit word, and the input at hand. Held in a local
  // object during the loop, so that the compiler keeps it in registers: a member would be
  // reloaded after every byte stored into the window, which may alias anything.
  //
  // Bits beyond `count` are either zero or the stream's next bits: a refill ORs the bytes it
  // adds over them, which leaves them the same.
  struct Bits {
    std::uint64_t bits;
    unsigned count;
    const std::uint8_t* next;
    const std::uint8_t* end;

    // Tops the bits up to at least 56 from the bytes at hand, without asking for more input.
    // With 56 or more already there it changes nothing.
    void Refill() {
      if (end - next >= 8) {
        std::uint64_t word;
        std::memcpy(&word, next, 8);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        bits |= word >> count;
        next += (63 - count) >> 3;
        count |= 56;
      } else {
        while (count <= 56 && next < end) {
          bits |= std::uint64_t{*next++} << (56 - count);
          count += 8;
        }
      }
    }

    unsigned TakeBit() {
      const unsigned bit = static_cast<unsigned>(bits >> 63);
      bits <<= 1;
      --count;
      return bit;
    }
  };

  // The source, and how many zero bits the decoder has put after the end of its input. Those
  // are the last `pastEnd` bits of `Bits`: once fewer than that are left, one of them has been
  // used. Kept apart from `Bits`, so that it takes no register in the loop.
  template <typename Source>
  struct Input {
    Source& source;
    std::uint32_t pastEnd;
  };

  // Makes at least `needed` bits (at most 57) available, asking the source for more input when
  // the bytes at hand run out; after the end of the input, which the source reports once, each
  // request gives a byte 0, as the format's reader has it, and is counted. Rare, so kept out of
  // the loop, whose registers it would otherwise take; the state goes in and out by value, so
  // that it never needs an address. It throws nothing of its own: a throw here, in the loop,
  // costs the loop registers (some 4% more instructions where the procedures cannot throw).
  template <typename In>
  [[gnu::noinline]] static Bits Fill(In& input, Bits in, unsigned needed) {
    in.Refill();
    while (in.count < needed) {
      if (input.pastEnd == 0) {
        const std::span<const std::uint8_t> more = input.source();
        if (!more.empty()) {
          in.next = more.data();
          in.end = more.data() + more.size();
          in.Refill();
          continue;
        }
      }
      in.count += 8;  // the byte 0: its bits are already 0
      input.pastEnd += 8;
    }
    return in;
  }

  // The next symbol; the tree is updated for it.
  template <typename In>
  static unsigned DecodeSymbol(lzh::DecodingTree& tree, In& input, Bits& in) {
    // Topped up before every symbol, whether needed or not: the top-up costs a few
    // instructions, a branch on the bits left would be mispredicted every few symbols.
    in.Refill();
    // With enough bits at hand no code can run out of them, and the walk need not look, nor
    // count the bits one by one.
    unsigned levels;
    if (in.count >= kLongestCode) {
      const unsigned symbol = tree.DecodeFromWord(in.bits, levels);
      in.count -= levels;
      return symbol;
    }
    return tree.DecodeSymbol(
        [&] {
          if (in.count == 0) in = Fill(input, in, 1);
          return in.TakeBit();
        },
        levels);
  }

  // More than the longest code the tree can have. Its weights are sorted with siblings side by
  // side, so it is a Huffman tree of its weights, and the root weighs at most kMaxFreq: a leaf
  // at depth d needs a root weight of at least the Fibonacci number F(d + 2), and F(25) is
  // already above 0x8000, so no code is longer than 23 bits. The walk that takes two levels at
  // a time may look at one bit after the code, which is there too.
  static constexpr unsigned kLongestCode = 32;

  // The match offset: a prefix code for the upper six bits, then six plain bits.
  template <typename In>
  static unsigned DecodeOffset(In& input, Bits& in) {
    if (in.count < 14) in = Fill(input, in, 14);
    const unsigned b = static_cast<unsigned>(in.bits >> 56);
    const unsigned upper = lzh::d_code[b];
    // The prefix takes d_len bits of the first byte; six plain bits follow it.
    const unsigned total = lzh::d_len[b] + 6u;
    const unsigned low = static_cast<unsigned>(in.bits >> (64 - total)) & 0x3F;
    in.bits <<= total;
    in.count -= total;
    return (upper << 6) | low;
  }

  // Copies a match of `length` bytes from `distance` bytes back; the source may run into the
  // bytes the copy itself writes, which then repeat. May store up to 7 bytes past the match.
  static void CopyMatch(std::uint8_t* out, std::size_t distance, unsigned length) {
    const std::uint8_t* from = out - distance;
    if (distance >= 8) {
      for (unsigned k = 0; k < length; k += 8) std::memcpy(out + k, from + k, 8);
    } else {
      for (unsigned k = 0; k < length; ++k) out[k] = from[k];
    }
  }
};

template <typename Source, typename Sink>
void LzhDecoder::DecodeBlocks(std::int32_t length, Source&& source, Sink&& sink) {
  using namespace lzh;
  // Released on every way out, an exception from a procedure included.
  std::unique_ptr<Tables> tables(new (std::nothrow) Tables);
  if (!tables) throw ElzhException(kLzhNoMemoryMessage);
  DecodingTree& tree = tables->tree;
  std::uint8_t* const window = tables->window;
  tree.InitTree();
  std::memset(window, 0, kClearedHistory);
  std::memset(window + kClearedHistory, ' ', kHistory - kClearedHistory);

  Bits in{0, 0, nullptr, nullptr};
  Input<std::remove_reference_t<Source>> input{source, 0};
  std::uint8_t* const blockStart = window + kHistory;
  // Wider than the length, so that a last match past a length near 2^31 cannot overflow it.
  std::int64_t missing = length;
  while (missing > 0) {
    std::uint8_t* out = blockStart;
    std::uint8_t* const stop = blockStart + (missing < std::int64_t{kBlock} ? missing : kBlock);
    while (out < stop) {
      const unsigned symbol = DecodeSymbol(tree, input, in);
      if (symbol < 256) {
        *out++ = static_cast<std::uint8_t>(symbol);
      } else {
        const unsigned distance = DecodeOffset(input, in) + 1;
        const unsigned matchLength = MatchLength(symbol);
        CopyMatch(out, distance, matchLength);
        out += matchLength;
      }
    }
    // Nothing decoded from bits past the end is handed over: those are the last bits held, so
    // once fewer are left, one was used.
    if (in.count < input.pastEnd) throw ElzhStreamEnded();
    const std::size_t produced = static_cast<std::size_t>(out - blockStart);
    sink(static_cast<const std::uint8_t*>(blockStart), produced);
    missing -= static_cast<std::int64_t>(produced);
    // The last kHistory bytes become the history of the next block.
    std::memmove(window, out - kHistory, kHistory);
  }
}

}  // namespace setup
