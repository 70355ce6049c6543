// Wraps a registry and makes exactly one operation of a kind fail, to walk a registry failure
// through every step of a whole run (as FaultyFileSystem does for files).
#pragma once

#include <memory>
#include <string>

#include "platform/registry.h"

namespace setup::test {

class FaultyRegistry final : public Registry {
 public:
  explicit FaultyRegistry(Registry& base) : base_(base) {}

  // kOpen: OpenKey of an existing key or without creating; kCreate: OpenKey that may create the
  // key; kWrite: WriteString, WriteDWord and DeleteValue; kDelete: DeleteKeyTree.
  enum class Op { kOpen, kCreate, kWrite, kDelete };
  static constexpr int kOpKinds = 4;
  static const char* OpName(Op op);

  // From now on the `k`-th operation of kind `op` fails (1: the next one), and only that one;
  // 0 fails none. The counts start again from zero. A failing operation changes nothing.
  void FailNth(Op op, int k);
  int Attempts(Op op) const { return attempts_[static_cast<int>(op)]; }
  bool Failed() const { return failed_; }

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path,
                                       bool create) override;
  bool DeleteKeyTree(RegistryRoot root, const std::string& path) override;

 private:
  friend class FaultyRegistryKey;
  bool Inject(Op op);

  Registry& base_;
  int attempts_[kOpKinds] = {};
  Op failOp_ = Op::kOpen;
  int failAt_ = 0;
  bool failed_ = false;
};

}  // namespace setup::test
