#!/usr/bin/env bash
# Prints through a private CUPS scheduler: its own configuration and spool in a temporary folder,
# reached through the socket CUPS_SERVER names, with one raw queue. Runs the golden driver over
# cupsprint.mur, then checks that the card reached the spool as a PDF named for its job.
#   cupsprint.sh <scriptdriver> <folder of cupsprint.mur and .expected>
set -euo pipefail
driver=$1
here=$2
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { echo "cupsd or lpadmin missing"; exit 77; }

root=$(mktemp -d)
scheduler=
cleanup() {
  [ -n "$scheduler" ] && kill "$scheduler" 2>/dev/null && wait "$scheduler" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root"/{conf,spool,tmp,cache,state,log}
cat >"$root/conf/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
PreserveJobFiles Yes
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$root/conf/cups-files.conf" <<CONF
ServerRoot $root/conf
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
FileDevice Yes
CONF
cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" &
scheduler=$!
export CUPS_SERVER=$root/cups.sock
for _ in $(seq 50); do [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpadmin -p kvraw -E -v file:///dev/null

"$driver" "$here/cupsprint.mur" "$here/cupsprint.expected"

for _ in $(seq 50); do
  spooled=$(ls "$root"/spool/d*-001 2>/dev/null | head -1 || true)
  [ -n "$spooled" ] && break
  sleep 0.1
done
[ -n "$spooled" ] || { echo "nothing reached the spool"; exit 1; }
info=$(pdfinfo "$spooled")
grep -q "^Title: *Quarterly$" <<<"$info" || { echo "the spooled file is not the job's PDF:"; echo "$info"; exit 1; }
grep -q "^Pages: *1$" <<<"$info" || { echo "the spooled PDF has not one page:"; echo "$info"; exit 1; }
