#!/usr/bin/env bash
# Prints through a private CUPS scheduler: its own configuration and spool in a temporary folder,
# reached through the socket CUPS_SERVER names, with one raw queue. Runs the golden driver over
# cupsprint.mur, then checks that the card reached the spool as a PDF named for its job. Then, where
# cups-pdf is installed, over cupsprint's sibling cupspdf.mur with a cups-pdf queue as the only
# printer, and checks that the queue wrote the card as a PDF file into its output folder (skipped
# with 77 without cups-pdf).
#   cupsprint.sh <scriptdriver> <folder of cupsprint.mur, cupspdf.mur and their .expected>
set -euo pipefail
driver=$1
here=$2
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { echo "cupsd or lpadmin missing"; exit 77; }

root=$(mktemp -d)
scheduler=
written=
cleanup() {
  [ -n "$scheduler" ] && kill "$scheduler" 2>/dev/null && wait "$scheduler" 2>/dev/null
  [ -n "$written" ] && rm -f "$written"
  rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root"/{conf,spool,tmp,cache,state,log}
# Filters run as the scheduler's own unprivileged user: they reach the folder and write temporary
# files into it.
chmod 755 "$root"
chmod 1777 "$root/tmp"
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

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f "$ppd" ] || { echo "cups-pdf missing (package printer-driver-cups-pdf)"; exit 77; }
lpadmin -x kvraw
lpadmin -p PDF -v cups-pdf:/ -P "$ppd" -E 2>/dev/null
# cups-pdf writes into the folder its configuration names, ${HOME} the job's user's home.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
out=${out:-\$\{HOME\}/PDF}
out=${out//\$\{HOME\}/$home}
mkdir -p "$out"
touch "$root/before"
"$driver" "$here/cupspdf.mur" "$here/cupspdf.expected"
# The file shows while the queue still writes it: it counts once poppler reads it whole.
for _ in $(seq 100); do
  written=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$root/before" 2>/dev/null | head -1)
  [ -n "$written" ] && pdfinfo "$written" >/dev/null 2>&1 && break
  sleep 0.1
done
[ -n "$written" ] || { echo "the queue wrote no PDF into $out:"; tail -20 "$root/log/error_log"; exit 1; }
grep -q "^Pages: *1$" <<<"$(pdfinfo "$written")" || { echo "the queue's PDF has not one page:"; pdfinfo "$written"; exit 1; }
