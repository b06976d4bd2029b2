#!/usr/bin/env bash
# The working copy that scripts/run opens and the example the build made: the copy is made from
# the built example, a run that types into it leaves the built file as it was (as does a run on
# the built file itself, which the build leaves read-only), and a second run keeps the copy with
# its changes.
#   workingcopy_check.sh <source folder> <build folder> <work folder>
set -euo pipefail
source=$1 build=$2 work=$3
fail() { echo "FAIL: $*"; exit 1; }

# A build folder of its own for the copy, whose examples are the build's.
rm -rf "$work" && mkdir -p "$work/bin/Resources"
ln -s "$build/bin/Resources/Examples" "$work/bin/Resources/Examples"
built="$build/bin/Resources/Examples/Welcome.kv45"
run() {
  (cd "$work" && DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=offscreen timeout 20 "$build/bin/kestravox" --headless "$@" quit \
    2>/dev/null </dev/null)
}

before=$(sha256sum <"$built")
copy=$("$source/scripts/working-copy" "$work")
[ "$copy" = "$work/Welcome.kv45" ] || fail "the working copy is $copy"
run "$copy" 'select after last char of card field 1' 'type " Hi there"' >/dev/null
run "$built" 'put " Hi there" after card field 1' >/dev/null
[ "$(sha256sum <"$built")" = "$before" ] || fail "a run changed the example the build made"
copy=$("$source/scripts/working-copy" "$work")
text=$(run "$copy" 'put card field 1')
[[ "$text" == *" Hi there" ]] || fail "the working copy lost what was typed into it: $text"
echo "the working copy keeps its changes and the built example is unchanged"
