#!/bin/sh
# The app in a window on a virtual screen with a promotion service on loopback: the web view
# opens the maker's page with the campaign, and a link to another host goes to the system
# browser (a stand-in here) only after the gate. usage: from_the_app.sh APP WORKDIR
# (exit 77: skipped, no virtual screen here)
set -u
app=$1
work=$2
here=$(dirname "$0")
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
printf '#!/bin/sh\necho "$1" >> "%s/browser.txt"\n' "$work" > "$work/bin/xdg-open" && chmod +x "$work/bin/xdg-open"
python3 "$here/promotion_service.py" > "$work/port" 2> "$work/service.log" &
service=$!
trap 'kill $service 2>/dev/null' EXIT
for i in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
# In a real window SDL brings in the X11 and D-Bus libraries, which keep a few small allocations
# past the program's end that no call frees; a sanitizer build checks this run for memory errors
# but not for those leaks (everything else is checked headless).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
PATH="$work/bin:$PATH" SDL_VIDEODRIVER=x11 timeout 200 xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$app" --script "$here/from_the_app.tums" --data-dir "$work/data" --log "$work/app.log" \
  --set "promotion.host=http://127.0.0.1:$port" || { tail -20 "$work/app.log"; exit 1; }
page="GET /?app=A1002_Tumsapp_LinuxPlayer_en&campaign=summer"
grep -q "$page" "$work/service.log" || { echo "the page was not asked for with the campaign"; cat "$work/service.log"; exit 1; }
sleep 0.5
[ "$(cat "$work/browser.txt" 2>/dev/null)" = "https://elsewhere.example/store" ] || { echo "the browser did not get the outside link"; exit 1; }
echo ok
