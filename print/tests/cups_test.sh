#!/usr/bin/env bash
# A job on a real CUPS queue: starts a scheduler of its own (private configuration, spool and
# socket, reached through CUPS_SERVER; any system scheduler is neither used nor disturbed), adds
# a cups-pdf queue and runs the CUPS test program ($1) against it. The scheduler is stopped and
# the files are removed at the end, also when the test fails. Without cupsd the test is skipped
# (exit 77), except under CI, where that fails the run.
set -euo pipefail

program=$1
cupsd=$(command -v cupsd || true)
[ -n "$cupsd" ] || cupsd=/usr/sbin/cupsd
if [ ! -x "$cupsd" ] || [ ! -x /usr/lib/cups/backend/cups-pdf ] || ! command -v lpadmin >/dev/null; then
  if [ "${CI:-}" = true ]; then
    echo "cups_test: cupsd, lpadmin or the cups-pdf backend is missing" >&2
    exit 1
  fi
  echo "cups_test: no CUPS scheduler here; skipped"
  exit 77
fi

root=$(mktemp -d /tmp/kapo-cups-XXXXXX)
queue=kapotest$$
letter=${queue}_letter  # a second queue whose default paper is Letter
pdfconf=/etc/cups/cups-pdf-$queue.conf
letterconf=/etc/cups/cups-pdf-$letter.conf
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pdfconf" "$letterconf"
  [ -n "${KAPO_KEEP_TEST_FILES:-}" ] || rm -rf "$root"
}
trap cleanup EXIT

mkdir -p "$root"/{etc/ppd,spool,tmp,cache,state,log,out,letterout,pdfspool}
chmod 755 "$root" "$root"/*
chmod 1777 "$root/tmp" "$root/out" "$root/letterout"
socket=$root/state/cups.sock
cat >"$root/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $socket
Browsing Off
DefaultAuthType None
WebInterface No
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
cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Sandboxing Relaxed
CONF
# cups-pdf reads the file of its device name (cups-pdf:/NAME), never the scheduler's.
cat >"$pdfconf" <<CONF
Out $root/out
AnonDirName $root/out
Spool $root/pdfspool
UserUMask 0022
Grp root
Log $root/log
CONF
sed "s|^Out .*|Out $root/letterout|; s|^AnonDirName .*|AnonDirName $root/letterout|" \
  "$pdfconf" >"$letterconf"

"$cupsd" -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
pid=$!
export CUPS_SERVER=$socket
for _ in $(seq 100); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.2
done
lpstat -r | grep -q "is running" || { echo "cups_test: the scheduler did not start" >&2; cat "$root/log/error_log" >&2 || true; exit 1; }

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -D "KAPO test queue"
lpadmin -p "$letter" -E -v "cups-pdf:/$letter" -P "$ppd" -D "KAPO Letter queue" \
  -o PageSize=Letter
lpadmin -d "$queue"

status=0
KAPO_CUPS_TEST=1 KAPO_CUPS_QUEUE=$queue KAPO_CUPS_OUT=$root/out KAPO_CUPS_LETTER_QUEUE=$letter \
  KAPO_CUPS_LETTER_OUT=$root/letterout \
  "$program" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- scheduler log" >&2
  cat "$root/log/error_log" >&2 || true
fi
exit "$status"
