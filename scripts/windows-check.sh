#!/usr/bin/env bash
# Builds the library as a 32-bit Windows DLL with the mingw-w64 cross
# compiler (build-windows/tarvik.dll; the emulated host is never part of it)
# and checks what a Windows host would see of it:
#   - its exports: exactly _TRV_<NAME> and _TRV_<NAME>@<4·nargs> for every
#     routine of exports/routines.txt, and _TRV_<NAME> for every area;
#   - its imports: the host executable, KERNEL32.dll for
#     DisableThreadLibraryCalls alone, and msvcrt.dll without an allocator,
#     exit handlers or threads;
#   - nothing of ours run at load but the entry: no TLS directory, no .ctors,
#     .dtors, .CRT or .tls section, and the entry point is trv_dll_entry.
# Running the DLL is not possible here (no Windows).
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=i686-w64-mingw32
build=build-windows
jobs="${JOBS:-$(nproc)}"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
cmake --build "$build" -j "$jobs" --target tarvik

dll="$build/tarvik.dll"
map="$build/tarvik.map"
dump="$(mktemp)"
trap 'rm -f "$dump"' EXIT
"$prefix-objdump" -p "$dll" >"$dump"

failures=0
fail() {
  echo "windows-check: $*" >&2
  failures=$((failures + 1))
}

# --- exports ------------------------------------------------------------------
expected="$(awk '
  { sub(/#.*/, "") }
  NF == 0 { next }
  $2 == "area" { print "_" $1; next }
  { print "_" $1; print "_" $1 "@" 4 * $2 }' exports/routines.txt | sort)"
exported="$(awk '
  /^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
  on && NF == 0 { on = 0 }
  on { print $NF }' "$dump" | sort)"
if [ "$expected" != "$exported" ]; then
  fail "export names differ from exports/routines.txt (< expected, > exported):"
  diff <(echo "$expected") <(echo "$exported") >&2 || true
fi
echo "windows-check: $(echo "$exported" | grep -c .) export names"

# --- imports ------------------------------------------------------------------
# One line per import: "<dll> <member>".
imports="$(awk '
  /^The Import Tables/ { on = 1 }
  /^The Export Tables/ { on = 0 }
  on && /DLL Name:/ { dll = $3; next }
  on && dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll, $3 }' "$dump")"
host_exe="$(sed -n 's/^LIBRARY //p' "$build/host.def")"
while read -r from member; do
  [ -n "$from" ] || continue
  case "$from" in
    "$host_exe") ;;
    KERNEL32.dll)
      [ "$member" = DisableThreadLibraryCalls ] || fail "imports $member from KERNEL32.dll" ;;
    msvcrt.dll)
      case "$member" in
        malloc | calloc | realloc | free | _msize | _expand | atexit | _onexit | __dllonexit | \
          _beginthread | _beginthreadex | _endthread | _endthreadex | _lock | _unlock)
          fail "imports $member from msvcrt.dll" ;;
      esac ;;
    *) fail "imports $member from $from" ;;
  esac
done <<<"$imports"
echo "windows-check: imports from $(echo "$imports" | awk '{print $1}' | sort -u | tr '\n' ' ')"

# --- nothing run at load ----------------------------------------------------
tls="$(awk '/Thread Storage Directory/ { print $3, $4 }' "$dump")"
[ "$tls" = "00000000 00000000" ] || fail "has a TLS directory ($tls)"
sections="$("$prefix-objdump" -h "$dll" | awk '$2 ~ /^\./ { print $2 }')"
for s in .ctors .dtors .CRT .tls; do
  if grep -qx -- "$s" <<<"$sections"; then fail "has a $s section"; fi
done
base="$(awk '$1 == "ImageBase" { print $2 }' "$dump")"
entry="$(awk '$1 == "AddressOfEntryPoint" { print $2 }' "$dump")"
ours="$(awk '$2 == "trv_dll_entry@12" { print $1 }' "$map")"
if [ -z "$ours" ]; then
  fail "trv_dll_entry@12 is not in the link map"
elif [ $((0x$base + 0x$entry)) -ne $((ours)) ]; then
  fail "the entry point is not trv_dll_entry@12"
fi

if [ "$failures" -ne 0 ]; then
  echo "windows-check: $failures failure(s)" >&2
  exit 1
fi
echo "windows-check: $dll passed"
