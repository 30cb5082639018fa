#!/usr/bin/env bash
# Installs a build tree into a scratch prefix and checks what a menu build finds there: the
# program, its media modules and guide, and the Windows runtime in lib/velloran when the tree was
# configured with one. The installed program then builds the demo: the Linux player always, the
# Windows player <name>.exe exactly when a runtime is installed, made of the runtime's bytes and a
# block that the reader reads back.
#   usage: check_program_install.sh BUILD_DIR DEMO_FOLDER
set -euo pipefail

build=${1:?usage: check_program_install.sh BUILD_DIR DEMO_FOLDER}
demo=${2:?usage: check_program_install.sh BUILD_DIR DEMO_FOLDER}
fail() { echo "check_program_install: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

velloran=$prefix/bin/velloran
lib=$prefix/lib/velloran
[[ -x $velloran ]] || fail "no bin/velloran"
for module in multimedia pdf web; do
  [[ -f $lib/velloran-$module.so ]] || fail "no lib/velloran/velloran-$module.so"
done
[[ -f $prefix/share/velloran/guide/index.html ]] || fail "no guide in share/velloran"

configured=$(sed -n 's/^VELLORAN_WINDOWS_RUNTIME:FILEPATH=//p' "$build/CMakeCache.txt")
if [[ -n $configured && -f $configured ]]; then
  [[ -f $lib/velloran-win64.exe ]] || fail "the configured runtime was not installed"
  cmp -s "$configured" "$lib/velloran-win64.exe" || fail "the installed runtime differs from $configured"
else
  [[ ! -e $lib/velloran-win64.exe ]] || fail "a runtime was installed though none was configured"
fi

# builds a copy of the demo with the installed program; $1 says whether a runtime is installed
build_demo() {
  rm -rf "$tmp/demo" && cp -r "$demo" "$tmp/demo"
  "$velloran" build "$tmp/demo" >"$tmp/out" 2>"$tmp/err" || fail "velloran build: $(cat "$tmp/err")"
  [[ -x $tmp/demo/demo ]] || fail "no Linux player demo"
  grep -qx "exec ./'demo' \"\$@\"" "$tmp/demo/autorun.sh" || fail "autorun.sh does not start demo"
  grep -q "^open=demo.exe" "$tmp/demo/autorun.inf" || fail "autorun.inf does not open demo.exe"
  "$velloran" dump "$tmp/demo/demo" >/dev/null || fail "the Linux player's block does not read back"
  if $1; then
    [[ ! -s $tmp/err ]] || fail "a warning with a runtime installed: $(cat "$tmp/err")"
    grep -qx "built $tmp/demo/demo.exe" "$tmp/out" || fail "no built line for demo.exe: $(cat "$tmp/out")"
    local size
    size=$(stat -c %s "$lib/velloran-win64.exe")
    cmp -s -n "$size" "$lib/velloran-win64.exe" "$tmp/demo/demo.exe" ||
      fail "demo.exe does not start with the runtime's bytes"
    (( $(stat -c %s "$tmp/demo/demo.exe") > size )) || fail "demo.exe has no block"
    "$velloran" dump "$tmp/demo/demo.exe" >"$tmp/exe.json" || fail "demo.exe's block does not read back"
    "$velloran" dump "$tmp/demo/demo" >"$tmp/linux.json"
    # the same project in both, but for where the bodies lie
    diff <(grep -v '"Position":' "$tmp/exe.json") <(grep -v '"Position":' "$tmp/linux.json") >/dev/null ||
      fail "the two players hold different projects"
  else
    grep -q "^velloran build: warning: No Windows player was made" "$tmp/err" ||
      fail "no warning without a runtime: $(cat "$tmp/err")"
    [[ ! -e $tmp/demo/demo.exe ]] || fail "a demo.exe without a runtime"
  fi
}

if [[ -f $lib/velloran-win64.exe ]]; then
  build_demo true
else
  build_demo false
  # a stand-in runtime where an installation keeps it: the installed program finds it there
  printf 'MZ stand-in runtime\0\0\0' >"$lib/velloran-win64.exe"
  build_demo true
fi
echo "check_program_install: $prefix is fine"
