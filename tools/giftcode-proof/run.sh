#!/usr/bin/env bash
# Redeems a gift code in the real game, in a real window on a virtual display, against a stand-in
# redemption service on 127.0.0.1, and keeps screenshots of the diamonds before and after.
#
#   tools/giftcode-proof/run.sh [GAME_BINARY] [OUT_DIR]
#
# The game is a copy of the built binary in a scratch folder whose asset tree is the project's but
# for Deployment.json, which names the loopback service and its self-signed certificate; the
# player's files go to a scratch data folder. Nothing leaves 127.0.0.1. Needs Xvfb, xdotool,
# ImageMagick's import, openssl and python3.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
game="$(realpath "${1:-$root/build/dev/runestair}")"
out="$(mkdir -p "${2:-$root/build/giftcode-proof}" && cd "${2:-$root/build/giftcode-proof}" && pwd)"
display="${PROOF_DISPLAY:-:98}"
scratch="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Where the buttons are in the 540 x 960 window the game opens with.
settings_button="483 53"
gift_button="270 651"
code_field="270 529"
submit_button="360 602"
code="LOOPBACK-2024"

# A certificate for 127.0.0.1 only, made now; the game trusts it through its deployment alone.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1" -keyout "$scratch/key.pem" -out "$scratch/cert.pem" 2>/dev/null

python3 "$here/redemption_server.py" --cert "$scratch/cert.pem" --key "$scratch/key.pem" \
    --port-file "$scratch/port" --log "$out/requests.log" &
pids+=($!)
for _ in $(seq 50); do [[ -s "$scratch/port" ]] && break; sleep 0.1; done
port="$(cat "$scratch/port")"

mkdir -p "$scratch/game" "$scratch/data"
cp "$game" "$scratch/game/runestair"
cp -rs "$root/Assets" "$scratch/game/Assets"
ln -s "$(dirname "$game")/Baked" "$scratch/game/Baked"
rm "$scratch/game/Assets/Deployment.json"
cat > "$scratch/game/Assets/Deployment.json" <<JSON
{
  "GiftCodeUrl": "https://127.0.0.1:$port",
  "GiftCodeClientId": "loopbackclient0001",
  "GiftCodeNonce": "L00P1",
  "GiftCodeCaBundle": "$scratch/cert.pem",
  "AdsProvider": "none"
}
JSON

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
pids+=($!)
sleep 1
export DISPLAY="$display"
XDG_DATA_HOME="$scratch/data" "$scratch/game/runestair" > "$out/game.out" 2>&1 &
game_pid=$!
pids+=($game_pid)

window=""
for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.2
done
[[ -n "$window" ]] || { echo "the game window did not appear" >&2; exit 1; }
xdotool windowmove "$window" 0 0
sleep 3  # start-up, the age check and the lobby

click() { xdotool mousemove --window "$window" $1 click 1; sleep 1; }
click "$settings_button"
click "$gift_button"
import -window root "$out/1-gift-window.png"
click "$code_field"
xdotool type --delay 60 "$code"
sleep 0.5
import -window root "$out/2-code-typed.png"
click "$submit_button"
sleep 2
import -window root "$out/3-diamonds-granted.png"

kill -TERM "$game_pid"
wait "$game_pid" && echo "the game ended with code 0" || echo "the game ended with code $?"
cp "$scratch/data/runestair/runestair.log" "$out/runestair.log" 2>/dev/null || true
echo "requests the service read:"
cat "$out/requests.log"
echo "pictures in $out"
