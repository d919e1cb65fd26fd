#!/bin/sh
# Runs an automation script as a device with no network that downloaded things earlier: a fresh
# private data directory that holds, for every "# download: KEY" line of the script, the demo
# store's KEY and its description in Downloaded/ and its thumbnail where the thumbnail cache
# keeps it; the content host is an address where nothing answers.
# Usage: run-offline.sh APP STORE DATA SCRIPT
app=$1 store=$2 data=$3 script=$4
rm -rf "$data" "$data.log"
mkdir -p "$data"
for key in $(sed -n 's/^# download: //p' "$script"); do
    case "$key" in
        Videos/*) kind=Video ;;
        Music/*) kind=Music ;;
        Books/*) kind=Book ;;
        *) echo "not a downloadable key: $key"; exit 2 ;;
    esac
    stem=${key%.*}
    mkdir -p "$data/Downloaded/$kind" "$data/$(dirname "$key")"
    cp "$store/$key" "$store/${stem}_desc.txt" "$data/Downloaded/$kind/" || exit 2
    cp "$store/${stem}_thumb.jpg" "$data/$(dirname "$key")/" || exit 2
done
exec "$app" --headless --script "$script" --data-dir "$data" --log "$data.log" \
    --set content.base_url=http://127.0.0.1:9/ --set app.language=English
