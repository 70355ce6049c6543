/*
 * Wraps a Registry so that one chosen operation can be made to fail. Every open, create, write and
 * delete passes through Inject, which counts attempts per kind and returns true only on the
 * failAt_-th attempt of failOp_. Keys from OpenKey are wrapped in FaultyRegistryKey, which sends
 * its writes back through the owner's Inject, so the counts span all keys. FailNth resets the
 * counts and takes effect from the next call on.
 */
#include "faulty_registry.h"

#include <algorithm>
#include <iterator>

namespace setup::test {

class FaultyRegistryKey final : public RegistryKey {
 public:
  // The key keeps a reference to its owner, so the FaultyRegistry must outlive every key it hands
  // out.
  FaultyRegistryKey(std::unique_ptr<RegistryKey> base, FaultyRegistry& owner)
      : base_(std::move(base)), owner_(owner) {}

  // Reads are neither counted nor failed.
  std::optional<RegistryValue> ReadValue(const std::string& name) override {
    return base_->ReadValue(name);
  }
  bool WriteString(const std::string& name, const std::string& value) override {
    // && short-circuits, so an injected failure returns false before the base key is touched and
    // changes nothing.
    return !owner_.Inject(FaultyRegistry::Op::kWrite) && base_->WriteString(name, value);
  }
  bool WriteDWord(const std::string& name, std::uint32_t value) override {
    return !owner_.Inject(FaultyRegistry::Op::kWrite) && base_->WriteDWord(name, value);
  }
  bool DeleteValue(const std::string& name) override {
    return !owner_.Inject(FaultyRegistry::Op::kWrite) && base_->DeleteValue(name);
  }

 private:
  std::unique_ptr<RegistryKey> base_;
  FaultyRegistry& owner_;
};

const char* FaultyRegistry::OpName(Op op) {
  static const char* const kNames[kOpKinds] = {"open key", "create key", "write value",
                                               "delete key"};
  return kNames[static_cast<int>(op)];
}

void FaultyRegistry::FailNth(Op op, int k) {
  std::fill(std::begin(attempts_), std::end(attempts_), 0);
  failOp_ = op;
  failAt_ = k;
  failed_ = false;
}

bool FaultyRegistry::Inject(Op op) {
  // Every attempt is counted, failing or not. After the increment n is at least 1, so failAt_ 0
  // never matches. Example: after FailNth(kWrite, 2), the second write returns true here.
  const int n = ++attempts_[static_cast<int>(op)];
  if (op != failOp_ || n != failAt_) return false;
  failed_ = true;
  return true;
}

std::unique_ptr<RegistryKey> FaultyRegistry::OpenKey(RegistryRoot root, const std::string& path,
                                                     bool create) {
  // The attempt is counted first, so a failing open never reaches base_.
  if (Inject(create ? Op::kCreate : Op::kOpen)) return nullptr;
  auto key = base_.OpenKey(root, path, create);
  if (!key) return nullptr;
  return std::make_unique<FaultyRegistryKey>(std::move(key), *this);
}

bool FaultyRegistry::DeleteKeyTree(RegistryRoot root, const std::string& path) {
  return !Inject(Op::kDelete) && base_.DeleteKeyTree(root, path);
}

}  // namespace setup::test
