#include "plain_decoder.h"

#include <utility>

namespace setup::bench {

void PlainDecoder::FillBits() {
  while (bitsLeft_ <= 8) {
    std::uint8_t byte = 0;
    std::uint16_t delivered = 0;
    read_(context_, &byte, 1, &delivered);
    if (delivered != 1) byte = 0;
    bits_ = static_cast<std::uint16_t>(bits_ | byte << (8 - bitsLeft_));
    bitsLeft_ = static_cast<std::uint8_t>(bitsLeft_ + 8);
  }
}

unsigned PlainDecoder::NextBit() {
  FillBits();
  const unsigned bit = bits_ >> 15;
  bits_ = static_cast<std::uint16_t>(bits_ << 1);
  --bitsLeft_;
  return bit;
}

unsigned PlainDecoder::NextByte() {
  FillBits();
  const unsigned byte = bits_ >> 8;
  bits_ = static_cast<std::uint16_t>(bits_ << 8);
  bitsLeft_ = static_cast<std::uint8_t>(bitsLeft_ - 8);
  return byte;
}

// Every symbol a leaf of weight 1, paired off from the lowest index up, each pair's node placed
// at the next free index.
void PlainDecoder::StartTree() {
  for (unsigned s = 0; s < kSymbols; ++s) {
    weight_[s] = 1;
    child_[s] = static_cast<std::uint16_t>(kNodes + s);
    parent_[kNodes + s] = static_cast<std::uint16_t>(s);
  }
  unsigned pair = 0;
  for (unsigned node = kSymbols; node < kNodes; ++node, pair += 2) {
    weight_[node] = static_cast<std::uint16_t>(weight_[pair] + weight_[pair + 1]);
    child_[node] = static_cast<std::uint16_t>(pair);
    parent_[pair] = parent_[pair + 1] = static_cast<std::uint16_t>(node);
  }
  weight_[kNodes] = 0xFFFF;
  parent_[kTop] = 0;
}

// The leaves move down to the lowest indices in their order with their weights halved (rounded
// up); then each pair from the bottom gets a node placed after every node that weighs as much.
void PlainDecoder::Rebuild() {
  unsigned leaves = 0;
  for (unsigned node = 0; node < kNodes; ++node) {
    if (child_[node] < kNodes) continue;
    weight_[leaves] = static_cast<std::uint16_t>((weight_[node] + 1) / 2);
    child_[leaves] = child_[node];
    ++leaves;
  }
  unsigned pair = 0;
  for (unsigned node = kSymbols; node < kNodes; ++node, pair += 2) {
    const unsigned sum = weight_[pair] + weight_[pair + 1];
    unsigned at = node;
    while (at > 0 && weight_[at - 1] > sum) --at;
    for (unsigned m = node; m > at; --m) {
      weight_[m] = weight_[m - 1];
      child_[m] = child_[m - 1];
    }
    weight_[at] = static_cast<std::uint16_t>(sum);
    child_[at] = static_cast<std::uint16_t>(pair);
  }
  for (unsigned node = 0; node < kNodes; ++node) {
    const unsigned c = child_[node];
    parent_[c] = static_cast<std::uint16_t>(node);
    if (c < kNodes) parent_[c + 1] = static_cast<std::uint16_t>(node);
  }
}

// One more of `symbol`: each node from its leaf up to the root weighs one more, and a node that
// now weighs more than the next one changes places (with its subtree) with the last of the nodes
// above it that weigh less.
void PlainDecoder::Count(unsigned symbol) {
  if (weight_[kTop] == kRebuildAt) Rebuild();
  unsigned node = parent_[kNodes + symbol];
  for (;;) {
    const unsigned w = ++weight_[node];
    if (w > weight_[node + 1]) {
      unsigned other = node + 1;
      while (w > weight_[other + 1]) ++other;
      weight_[node] = weight_[other];
      weight_[other] = static_cast<std::uint16_t>(w);
      const unsigned mine = child_[node];
      const unsigned theirs = child_[other];
      child_[node] = static_cast<std::uint16_t>(theirs);
      child_[other] = static_cast<std::uint16_t>(mine);
      for (const auto& [c, p] : {std::pair{mine, other}, std::pair{theirs, node}}) {
        parent_[c] = static_cast<std::uint16_t>(p);
        if (c < kNodes) parent_[c + 1] = static_cast<std::uint16_t>(p);
      }
      node = other;
    }
    if (node == kTop) return;
    node = parent_[node];
  }
}

unsigned PlainDecoder::Symbol() {
  unsigned node = child_[kTop];
  while (node < kNodes) node = child_[node + NextBit()];
  const unsigned symbol = node - kNodes;
  Count(symbol);
  return symbol;
}

// The offset's upper six bits in a prefix code of 3 to 8 bits (shorter for nearer offsets),
// then its lower six bits as they are. The first byte read holds the prefix and the start of
// the lower bits.
unsigned PlainDecoder::Offset() {
  struct Band {
    unsigned firstByte, firstUpper, prefixBits;
  };
  static constexpr Band kBands[] = {{0xF0, 48, 8}, {0xC0, 24, 7}, {0x90, 12, 6},
                                    {0x50, 4, 5},  {0x20, 1, 4},  {0x00, 0, 3}};
  unsigned code = NextByte();
  unsigned upper = 0;
  unsigned prefixBits = 0;
  for (const Band& band : kBands) {
    if (code < band.firstByte) continue;
    // Each code of the band covers 2^(8 - prefixBits) first bytes.
    upper = band.firstUpper + ((code - band.firstByte) >> (8 - band.prefixBits));
    prefixBits = band.prefixBits;
    break;
  }
  // The byte held 8 - prefixBits of the six lower bits; the rest follow one by one.
  for (unsigned more = prefixBits - 2; more > 0; --more) code = code << 1 | NextBit();
  return upper * 64 + (code & 63);
}

void PlainDecoder::Decode(std::int32_t length, ReadFn read, WriteFn write, void* context) {
  read_ = read;
  context_ = context;
  bits_ = 0;
  bitsLeft_ = 0;
  StartTree();
  // Spaces, then the last kLongest positions cleared; writing starts after the spaces.
  for (unsigned i = 0; i < kRing; ++i) ring_[i] = i < kRing - kLongest ? ' ' : 0;
  unsigned at = kRing - kLongest;
  std::uint16_t accepted = 0;
  std::int64_t done = 0;
  while (done < length) {
    const unsigned symbol = Symbol();
    unsigned from = 0;
    unsigned count = 1;
    if (symbol >= 256) {
      from = (at - Offset() - 1) % kRing;
      count = symbol - 256 + 3;
    }
    for (unsigned k = 0; k < count; ++k) {
      const std::uint8_t byte =
          symbol < 256 ? static_cast<std::uint8_t>(symbol) : ring_[(from + k) % kRing];
      write(context, &byte, 1, &accepted);
      ring_[at] = byte;
      at = (at + 1) % kRing;
    }
    done += count;
  }
}

namespace {

struct ByteByByte {
  std::span<const std::uint8_t> in;
  std::size_t next;
  std::uint8_t* out;
  std::size_t written;
};

void ReadOne(void* context, std::uint8_t* buffer, std::uint16_t, std::uint16_t* delivered) {
  auto* c = static_cast<ByteByByte*>(context);
  *delivered = c->next < c->in.size() ? 1 : 0;
  if (*delivered) *buffer = c->in[c->next++];
}

void WriteOne(void* context, const std::uint8_t* buffer, std::uint16_t, std::uint16_t* accepted) {
  auto* c = static_cast<ByteByByte*>(context);
  c->out[c->written++] = *buffer;
  *accepted = 1;
}

}  // namespace

std::size_t DecodePlainly(std::span<const std::uint8_t> in, std::int32_t length,
                          std::uint8_t* out) {
  ByteByByte context{in, 0, out, 0};
  PlainDecoder().Decode(length, ReadOne, WriteOne, &context);
  return context.written;
}

}  // namespace setup::bench
