#!/usr/bin/env bash
# Installs what the fuzz targets need on Debian: clang and the compiler runtime that carries libFuzzer
# (Debian 12: libclang-rt-14-dev, which clang-14 itself does not pull in). Called by setup-deps.sh --tests.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

command -v dpkg-query >/dev/null 2>&1 || exit 0  # not Debian: the README says what to install

fuzzer_runtime_present() {
  clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep -q / &&
    [ -e "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]
}

if command -v clang++ >/dev/null 2>&1 && fuzzer_runtime_present; then
  say "clang and libFuzzer: present"
  exit 0
fi
clang_major() { apt-cache policy clang 2>/dev/null | sed -n 's/^ *Candidate: *1:\([0-9]*\).*/\1/p'; }
can_be_root || die "clang and libFuzzer are missing; install as root: apt-get install clang libclang-rt-dev"
version="$(clang_major)"
if [ -z "$version" ]; then
  apt_get_waiting update >/dev/null || die "apt-get update failed."
  KORVALIS_APT_UPDATED=1
  version="$(clang_major)"
fi
[ -n "$version" ] || die "apt knows no clang package; install clang and its libFuzzer runtime yourself."
apt_install "the fuzz targets" clang "libclang-rt-$version-dev"
