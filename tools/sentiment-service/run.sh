#!/usr/bin/env bash
# The local sentiment service for ./x play:
#   run.sh start      make the certificates once, start the service in the background, wait
#                     until it accepts clients
#   run.sh stop       stop the service started by "start"
#   run.sh game-args  the game's arguments for it, one per line (nothing when it is not running)
# State lives under the user's data directory; the service listens on loopback only.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
STATE="${MOODSLOPE_SENTIMENT_STATE:-${XDG_DATA_HOME:-$HOME/.local/share}/moodslope/sentiment-service}"
PORT="${MOODSLOPE_SENTIMENT_PORT:-47631}"
PID_FILE="$STATE/service.pid"
URL_FILE="$STATE/service.url"
LOG_FILE="$STATE/service.log"
READY_SECONDS=120

say() { printf '[sentiment-service] %s\n' "$*" >&2; }

running_pid() {
    [ -f "$PID_FILE" ] || return 1
    local pid
    pid="$(cat "$PID_FILE")"
    [[ "$pid" =~ ^[0-9]+$ ]] || return 1
    # Only a process of ours counts: the pid may have been reused since.
    grep -q "sentiment-service/src/main.js" "/proc/$pid/cmdline" 2>/dev/null || return 1
    echo "$pid"
}

# Whether a process this script started still runs (one that exited stays a zombie until the
# script ends, and a zombie does not count).
child_alive() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 1
    [[ "$state" != Z* ]]
}

# A private CA and a server certificate for 127.0.0.1 and localhost that it signs, made once.
make_certificates() {
    [ -f "$STATE/ca.pem" ] && [ -f "$STATE/server.pem" ] && [ -f "$STATE/server.key" ] && return 0
    say "making the local certificates in $STATE"
    local tmp
    tmp="$(mktemp -d)"
    (
        umask 077
        openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650 \
            -subj "/CN=moodslope local sentiment CA" -keyout "$tmp/ca.key" -out "$tmp/ca.pem" \
            -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
        openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=127.0.0.1" \
            -keyout "$tmp/server.key" -out "$tmp/server.csr" 2>/dev/null
        printf 'subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost\nbasicConstraints=critical,CA:FALSE\nextendedKeyUsage=serverAuth\n' \
            >"$tmp/server.ext"
        openssl x509 -req -in "$tmp/server.csr" -CA "$tmp/ca.pem" -CAkey "$tmp/ca.key" -CAcreateserial \
            -days 825 -extfile "$tmp/server.ext" -out "$tmp/server.pem" 2>/dev/null
    )
    mv "$tmp/ca.pem" "$tmp/ca.key" "$tmp/server.pem" "$tmp/server.key" "$STATE/"
    rm -rf "$tmp"
}

cmd_start() {
    mkdir -p "$STATE"
    chmod 700 "$STATE"
    if running_pid >/dev/null; then return 0; fi
    if ! command -v node >/dev/null 2>&1 || [ ! -d "$HERE/node_modules" ]; then
        say "not started: node or its packages are missing (run ./x setup); the game plays without it"
        return 0
    fi
    make_certificates
    rm -f "$URL_FILE"
    : >"$LOG_FILE"
    nohup node "$HERE/src/main.js" --cert "$STATE/server.pem" --key "$STATE/server.key" --host 127.0.0.1 \
        --port "$PORT" >>"$LOG_FILE" 2>&1 </dev/null &
    local started=$!
    echo "$started" >"$PID_FILE"
    local waited=0 line
    while [ "$waited" -lt $((READY_SECONDS * 10)) ]; do
        line="$(grep -m1 -o 'listening on wss://[^ ]*' "$LOG_FILE" || true)"
        if [ -n "$line" ]; then
            echo "${line#listening on }" >"$URL_FILE"
            say "${line}"
            return 0
        fi
        # Our own child is asked directly: until it has become node, its command line is still
        # this script's, which running_pid would not take for the service (under load the first
        # look came too early and a service that went on to listen was reported as not started).
        if ! child_alive "$started"; then
            say "the service did not start; see $LOG_FILE"
            tail -5 "$LOG_FILE" >&2 || true
            return 0
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    say "the service is not ready after ${READY_SECONDS}s; stopping it"
    cmd_stop
}

cmd_stop() {
    local pid
    if pid="$(running_pid)"; then
        kill -TERM "$pid" 2>/dev/null || true
        local waited=0
        while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 50 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$PID_FILE" "$URL_FILE"
}

cmd_game_args() {
    running_pid >/dev/null || return 0
    [ -f "$URL_FILE" ] || return 0
    printf '%s\n' --sentiment-url "$(cat "$URL_FILE")" --sentiment-ca "$STATE/ca.pem"
}

case "${1:-}" in
    start) cmd_start ;;
    stop) cmd_stop ;;
    game-args) cmd_game_args ;;
    *)
        echo "usage: $0 start|stop|game-args" >&2
        exit 2
        ;;
esac
