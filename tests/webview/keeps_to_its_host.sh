#!/bin/sh
# The web-view program on a virtual screen: it opens the page it is given on a loopback site,
# follows a link of the same host, and refuses (and reports) a link to another host.
# usage: keeps_to_its_host.sh PROGRAM WORKDIR   (exit 77: skipped, no virtual screen here)
set -u
program=$1
work=$2
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work/site" || exit 1
cat > "$work/site/index.html" <<'HTML'
<!doctype html><html><body>first
<script>setTimeout(function(){location.href='/second.html'},300);</script></body></html>
HTML
cat > "$work/site/second.html" <<'HTML'
<!doctype html><html><body>second
<script>setTimeout(function(){location.href='https://elsewhere.example/store?x=1'},300);</script></body></html>
HTML
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" > "$work/http.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
sleep 0.5
timeout 60 xvfb-run -a sh -c "\"$program\" --url \"http://127.0.0.1:$port/index.html?app=A1002_Tumsapp\" \
  --allow-host 127.0.0.1 --title Zembrio --back Back > \"$work/out.txt\" 2> \"$work/err.txt\" & pid=\$!; \
  for i in \$(seq 1 200); do grep -q outside \"$work/out.txt\" && break; sleep 0.1; done; kill \$pid; wait \$pid"
if ! grep -q 'GET /second.html' "$work/http.log"; then echo "the same-host link was not followed"; cat "$work/err.txt"; exit 1; fi
if [ "$(cat "$work/out.txt")" != "outside https://elsewhere.example/store?x=1" ]; then
  echo "expected the outside link to be reported, got:"; cat "$work/out.txt"; cat "$work/err.txt"; exit 1
fi
# A bad address is refused before any window opens.
"$program" --url "https://elsewhere.example/" --allow-host 127.0.0.1 > /dev/null 2>&1
[ $? -eq 2 ] || { echo "an address off the allowed host was not refused"; exit 1; }
echo ok
