#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop and a package manager read of
# it: the desktop entry, the software-centre record, the manual page, the project file type, and
# the Debian package made from the same install.
#   packaging_check.sh <build folder> <work folder>
set -uo pipefail
build=$1
work=$2
failures=0
skipped=()

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1 || { skipped+=("$1"); return 1; }; }

rm -rf "$work" && mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
share="$prefix/share"

for f in applications/org.kestravox.Kestravox.desktop mime/packages/kestravox.xml \
         metainfo/org.kestravox.Kestravox.metainfo.xml icons/hicolor/scalable/apps/kestravox.svg \
         icons/hicolor/48x48/apps/kestravox.png man/man1/kestravox.1.gz doc/kestravox/copyright; do
  [ -f "$share/$f" ] || fail "the install holds no share/$f"
done

if have desktop-file-validate; then
  desktop-file-validate "$share/applications/org.kestravox.Kestravox.desktop" || fail "desktop-file-validate"
fi
if have appstreamcli; then
  appstreamcli validate --no-net "$share/metainfo/org.kestravox.Kestravox.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi
if have groff; then
  warnings=$(zcat "$share/man/man1/kestravox.1.gz" | groff -wall -man -Tutf8 -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns on the manual page: $warnings"
fi

# --help prints the usage the manual page gives.
help=$("$prefix/bin/kestravox" --help) || fail "kestravox --help exits with an error"
grep -q -- "--headless" <<<"$help" || fail "kestravox --help does not list --headless"

# The project file type, by name and by content, and its default program.
if have update-mime-database && have update-desktop-database && have xdg-mime; then
  export XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
  update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  update-desktop-database "$share/applications" || fail "update-desktop-database"
  project="$prefix/lib/kestravox/Resources/Examples/Welcome.kv45"
  cp "$project" "$work/p.kv45" && cp "$project" "$work/noextension"
  for f in "$work/p.kv45" "$work/noextension"; do
    type=$(xdg-mime query filetype "$f")
    [ "$type" = application/x-kestravox-project ] || fail "xdg-mime calls $f '$type'"
  done
  default=$(xdg-mime query default application/x-kestravox-project)
  [ "$default" = org.kestravox.Kestravox.desktop ] || fail "the default program of a project is '$default'"
fi

# The Debian package of the same install.
if have cpack && have dpkg-deb && have dpkg-shlibdeps; then
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(ls "$work"/package/kestravox_*.deb 2>/dev/null | head -n 1)
  if [ -n "$deb" ]; then
    contents=$(dpkg-deb -c "$deb")
    for f in ./usr/bin/kestravox ./usr/lib/kestravox/kestravox ./usr/lib/kestravox/Resources/Kestravox.rsrc \
             ./usr/share/applications/org.kestravox.Kestravox.desktop ./usr/share/mime/packages/kestravox.xml \
             ./usr/share/icons/hicolor/scalable/apps/kestravox.svg ./usr/share/man/man1/kestravox.1.gz; do
      grep -q -- " $f\( \|$\)" <<<"$contents" || fail "the package holds no $f"
    done
    dpkg-deb -f "$deb" Depends | grep -q libqt6core6 || fail "the package's dependencies do not name Qt"
    # The package's example is the file the build made, as it recorded it.
    mkdir -p "$work/unpacked" && dpkg-deb -x "$deb" "$work/unpacked"
    sum=$(sha256sum <"$work/unpacked/usr/lib/kestravox/Resources/Examples/Welcome.kv45" | cut -d' ' -f1)
    grep -q "^$sum  .*/Welcome.kv45$" "$build/examples/Welcome.sha256" ||
      fail "the package's Welcome.kv45 is not the file the build recorded"
    if have lintian; then
      lintian --fail-on error "$deb" 2>/dev/null || fail "lintian reports errors"
    fi
  else
    fail "cpack made no package"
  fi
fi

if [ "$failures" -gt 0 ]; then exit 1; fi
if [ "${#skipped[@]}" -gt 0 ]; then
  echo "skipped, not installed: ${skipped[*]} (scripts/install-deps installs them)"
  exit 77
fi
echo "all packaging checks passed"
