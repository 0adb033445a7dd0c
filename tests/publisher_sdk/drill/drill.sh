#!/usr/bin/env bash
# Kills launches of the SDK driver at random moments while it queues level messages, against the
# development server, then lets one last launch drain the queue and checks the server's record:
# every queued message arrives, once, in order, and the data file reads after every kill.
# Usage: drill.sh DRIVER DEVSERVER WORKDIR. MIXSIP_FULL_DRILL=1 for the long drill,
# MIXSIP_DRILL_SEED=N to replay one.
set -euo pipefail

driver=$1
server=$2
work=$3
full=${MIXSIP_FULL_DRILL:-0}
seed=${MIXSIP_DRILL_SEED:-$(($(date +%s) % 100000))}
RANDOM=$seed
echo "drill: seed $seed (MIXSIP_DRILL_SEED=$seed replays the kill moments), full=$full"

rm -rf "$work"
mkdir -p "$work/out" "$work/snap" "$work/data"
export MIXSIP_DATA_DIR=$work/data
export MIXSIP_ENDPOINTS_FILE=$work/endpoints.json
data_file=$work/data/data/Sdk/Data.txt

server_pid=""
driver_pid=""
url=""
port=0
launch=0
rate=5
phase=plain

cleanup() {
    [[ -n $driver_pid ]] && kill -KILL "$driver_pid" 2>/dev/null || true
    [[ -n $server_pid ]] && kill -KILL "$server_pid" 2>/dev/null || true
}
trap cleanup EXIT

now_ms() { date +%s%3N; }
# Sleeps a whole number of milliseconds.
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
# A kill moment in [$1, $2) milliseconds.
pick_ms() { echo $(($1 + (RANDOM * 32768 + RANDOM) % ($2 - $1))); }

start_server() {
    : >"$work/server.url"
    "$server" --port "$port" --record "$work/record.jsonl" --endpoints-file "$work/endpoints.json" \
        >"$work/server.url" 2>>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 100); do
        grep -q '^listening on ' "$work/server.url" && break
        sleep 0.05
    done
    url=$(sed -n 's/^listening on //p' "$work/server.url")
    [[ -n $url ]] || { echo "drill: the server did not start" >&2; exit 1; }
    # Back on the same port after a restart: the endpoints file stays right.
    port=${url##*:}
}

stop_server() {
    kill -TERM "$server_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    # A reply stalled on purpose may hold it.
    kill -KILL "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
}

control() {
    curl -sf -m 5 -H 'Content-Type: application/json' -d "$2" "$url/_control/$1" >/dev/null
}

finish_launch() {
    local start=$1 how=$2
    echo "$launch $start $(now_ms) $how $phase" >>"$work/launches.txt"
    if [[ -f $data_file ]]; then cp "$data_file" "$work/snap/after-$launch.txt"; fi
    launch=$((launch + 1))
}

# One launch, SIGKILLed after $1 ms (counted from its start, so start-up is hit too).
play() {
    local after=$1 launch_rate=${2:-$rate}
    local start
    start=$(now_ms)
    "$driver" run --launch "$launch" --rate "$launch_rate" --max-seconds 150 \
        >"$work/out/launch-$launch.txt" 2>"$work/out/launch-$launch.err" &
    driver_pid=$!
    sleep_ms "$after"
    kill -KILL "$driver_pid" 2>/dev/null || true
    wait "$driver_pid" 2>/dev/null || true
    driver_pid=""
    finish_launch "$start" kill
}

# The last launch queues nothing and ends once its queue is empty.
drain() {
    local start
    start=$(now_ms)
    if ! timeout -s KILL 45 "$driver" run --launch "$launch" --drain --max-seconds 40 \
        >"$work/out/launch-$launch.txt" 2>"$work/out/launch-$launch.err"; then
        echo "drill: the last launch did not drain its queue" >&2
    fi
    finish_launch "$start" drain
}

if [[ $full == 1 ]]; then
    plain_kills=200
    kill_min=30
    kill_max=3000
else
    plain_kills=5
    kill_min=30
    kill_max=2000
fi

start_server

echo "drill: $plain_kills kills at random moments"
for _ in $(seq "$plain_kills"); do play "$(pick_ms "$kill_min" "$kill_max")"; done

phase=down
echo "drill: server down for two launches, then back on port $port"
stop_server
play "$(pick_ms 800 2000)"
play "$(pick_ms 800 2000)"
start_server

phase=garbage
echo "drill: garbage replies to two batches"
control fail '{"path": "/batch/event-log-v2", "count": 2, "reply": "garbage"}'
play "$(pick_ms 800 2000)"
play "$(pick_ms 800 2000)"
control reset '{}'

phase=latency
echo "drill: a batch reply slower than the launch lives"
control latency '{"path": "/batch/event-log-v2", "ms": 4000}'
play "$(pick_ms 1500 2500)"
control latency '{"path": "/batch/event-log-v2", "ms": 0}'

phase=stall
echo "drill: a batch reply stalled past the launch"
control stall '{"path": "/batch/event-log-v2", "count": 1, "ms": 120000}'
play "$(pick_ms 1500 2500)"
control reset '{}'

if [[ $full == 1 ]]; then
    # Past the 60 s time-out within one launch: the next flush (15 s on) sends it all again.
    phase=timeout
    echo "drill: a batch reply stalled past the time-out, one launch of 80 s"
    control stall '{"path": "/batch/event-log-v2", "count": 1, "ms": 70000}'
    play 80000 0.5
    control reset '{}'
fi

phase=drain
echo "drill: the last launch drains the queue"
drain
stop_server

"$driver" check --work "$work"
