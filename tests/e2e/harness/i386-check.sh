# i386-check.sh: sourced by scripts/install-deps.sh and the Wine harness.
#
# Whether this machine executes 32-bit x86 programs, found by running one: some kernels and
# hypervisors have no 32-bit mode at all (the program fails with "Exec format error") although
# they report the same processor, so nothing short of a real run says it. The probe is the
# smallest such program (it only calls exit), made with the assembler of binutils, so that it
# needs no 32-bit library and tests the processor and kernel alone.

# i386_runs: exit code 0 when a 32-bit program runs here, 1 when it cannot, 2 when no probe
# could be made (no assembler). Run inside the emulator's namespace it tells whether the
# emulator is in place.
i386_runs() {
  local dir status=0
  dir=$(mktemp -d)
  if ! printf '.globl _start\n_start:\n  movl $1, %%eax\n  movl $0, %%ebx\n  int $0x80\n' |
    as --32 -o "$dir/probe.o" - 2>/dev/null || ! ld -m elf_i386 -o "$dir/probe" "$dir/probe.o" 2>/dev/null; then
    rm -rf "$dir"
    return 2
  fi
  "$dir/probe" 2>/dev/null || status=1
  rm -rf "$dir"
  return "$status"
}
