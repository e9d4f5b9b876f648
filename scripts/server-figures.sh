#!/usr/bin/env bash
# The games server's figures, side by side in one run (docs/server-figures.md keeps them):
#  - board reads with wrk (2 threads, 16 connections, loopback): the top 100 and around-me from
#    lanewise-server, and Debian's nginx serving a static file of the top 100's size, both pinned
#    to the same cores, wrk to others;
#  - submissions verified and committed per second with one verification worker, on SQLite and
#    PostgreSQL, for 400 s runs and for short ones;
#  - the server's memory idle and after the load;
#  - the benchmarks of bench/server (verification, the boards' reads at 10^4..10^6 players).
#   scripts/server-figures.sh [BUILD]     (default build; needs wrk, nginx, postgresql, python3)
# Everything listens on 127.0.0.1 only and stops by itself; PostgreSQL runs in a temporary
# cluster (as "nobody" when run as root).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
seconds="${LANEWISE_WRK_SECONDS:-10}"
server_cores="${LANEWISE_SERVER_CORES:-0-3}"
client_cores="${LANEWISE_CLIENT_CORES:-4-5}"
for tool in wrk nginx python3 taskset; do
  command -v "$tool" >/dev/null || { echo "server-figures: $tool is not installed" >&2; exit 1; }
done
work="$(mktemp -d)"
# nginx's workers and the PostgreSQL cluster run as other users: they must reach the folder.
chmod 755 "$work"
pids=()
pg=/usr/lib/postgresql/15/bin
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -d "$work/pg/data" ] && as_pg "$pg/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_server() {  # LOG ARGS... ; sets port and pid
  taskset -c "$server_cores" "$build/lanewise-server" --listen 127.0.0.1:0 "${@:2}" 2>"$1" &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 200); do
    port="$(grep -oE 'listens on http://127.0.0.1:[0-9]+' "$1" | grep -oE '[0-9]+$' || true)"
    [ -n "$port" ] && return 0
    sleep 0.05
  done
  echo "server-figures: the server did not start: $(cat "$1")" >&2
  exit 1
}

# Players and their runs through the API; prints one secret (for around-me).
seed_board() {  # PORT RECORDS_FOLDER
  python3 - "$1" "$2" <<'PY'
import json, sys, glob, urllib.request
port, folder = sys.argv[1], sys.argv[2]
def post(path, body, secret=None):
    req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=body.encode(), method="POST")
    req.add_header("Content-Type", "application/json")
    if secret: req.add_header("Authorization", "Bearer " + secret)
    with urllib.request.urlopen(req) as r: return json.load(r)
secrets = []
for i, f in enumerate(sorted(glob.glob(folder + "/*.json"))):
    p = post("/v1/players", json.dumps({"name": f"player {i}"}))
    post("/v1/runs", open(f).read().strip(), p["secret"])
    secrets.append(p["secret"])
print(secrets[len(secrets) // 2])
PY
}

# N submissions from 8 threads, each run by a player of its own; prints runs per second.
submit_rate() {  # PORT RECORDS_FOLDER
  python3 - "$1" "$2" <<'PY'
import json, sys, glob, time, threading, urllib.request, urllib.error
port, folder = sys.argv[1], sys.argv[2]
def post(path, body, secret=None):
    req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=body.encode(), method="POST")
    if secret: req.add_header("Authorization", "Bearer " + secret)
    try:
        with urllib.request.urlopen(req) as r: return r.status, json.load(r)
    except urllib.error.HTTPError as e: return e.code, None
records = [open(f).read().strip() for f in sorted(glob.glob(folder + "/*.json"))]
secrets = [post("/v1/players", "{}")[1]["secret"] for _ in records]
todo = list(range(len(records)))
lock = threading.Lock()
def work():
    while True:
        with lock:
            if not todo: return
            i = todo.pop()
        while True:
            status, _ = post("/v1/runs", records[i], secrets[i])
            if status == 201: break
            if status != 503: raise SystemExit(f"status {status}")
            time.sleep(0.01)
start = time.time()
threads = [threading.Thread(target=work) for _ in range(8)]
for t in threads: t.start()
for t in threads: t.join()
print(f"{len(records) / (time.time() - start):.1f}")
PY
}

wrk_line() {  # NAME URL [HEADER]
  local out="$work/wrk-$1.txt"
  if [ -n "${3:-}" ]; then
    taskset -c "$client_cores" wrk -t2 -c16 -d"${seconds}s" --latency -H "$3" "$2" >"$out"
  else
    taskset -c "$client_cores" wrk -t2 -c16 -d"${seconds}s" --latency "$2" >"$out"
  fi
  local rps p50 p99 errors
  rps="$(grep -oE 'Requests/sec: +[0-9.]+' "$out" | grep -oE '[0-9.]+$')"
  p50="$(awk '$1 == "50%" {print $2}' "$out")"
  p99="$(awk '$1 == "99%" {print $2}' "$out")"
  errors="$( (grep -E 'Non-2xx|Socket errors' "$out" || echo none) | tr '\n' ' ')"
  printf '| %s | %s | %s | %s | %s |\n' "$1" "$rps" "$p50" "$p99" "$errors"
}

rss() { awk '/VmRSS|VmHWM/ {printf "%s %s kB; ", $1, $2}' "/proc/$1/status"; }

echo "== records"
"$build/lanewise" --headless --bot --runs 110 --bot-max-score 20 --seed 3 --data-dir "$work/short" >/dev/null 2>&1
"$build/lanewise" --headless --bot --runs 40 --seed 4 --data-dir "$work/long" >/dev/null 2>&1
echo "short records: $(ls "$work/short/runs" | wc -l), 400 s records: $(ls "$work/long/runs" | wc -l)" \
  "($(stat -c %s "$work"/long/runs/*.json | sort -n | awk '{a[NR]=$1} END {print a[int(NR/2)+1]}') bytes each, median)"

echo "== board reads (wrk -t2 -c16 -d${seconds}s; server and nginx on cores $server_cores, wrk on $client_cores)"
start_server "$work/server.log" --data-dir "$work/data" --players-per-address-hour 100000 --runs-per-address-hour 100000
server_pid=$pid
server_port=$port
echo "memory idle: $(rss "$server_pid")"
secret="$(seed_board "$server_port" "$work/short/runs")"
mkdir -p "$work/www"
chmod 755 "$work/www"
curl_top() { python3 -c "import urllib.request,sys; sys.stdout.write(urllib.request.urlopen('http://127.0.0.1:$server_port/v1/boards/offline?limit=100').read().decode())"; }
curl_top >"$work/www/top100.json"
chmod 644 "$work/www/top100.json"
echo "top-100 answer: $(stat -c %s "$work/www/top100.json") bytes"
nginx_port=$((server_port + 1))
cat >"$work/nginx.conf" <<EOF
worker_processes 4;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  server { listen 127.0.0.1:$nginx_port; root $work/www; }
}
EOF
taskset -c "$server_cores" nginx -c "$work/nginx.conf" -p "$work"
sleep 0.5
echo "| what | requests/s | p50 | p99 | errors |"
echo "| --- | --- | --- | --- | --- |"
wrk_line "nginx, static file of the top 100's size" "http://127.0.0.1:$nginx_port/top100.json"
wrk_line "lanewise-server, top 100" "http://127.0.0.1:$server_port/v1/boards/offline?limit=100"
wrk_line "lanewise-server, around me (10)" "http://127.0.0.1:$server_port/v1/boards/offline?limit=10&around=me" \
  "Authorization: Bearer $secret"
echo "memory after the load: $(rss "$server_pid")"
kill "$server_pid"

echo "== submissions verified and committed per second, one verification worker"
mkdir -p "$work/pg"
if [ "$(id -u)" = 0 ]; then chown nobody "$work/pg"; fi
as_pg "$pg/initdb" -D "$work/pg/data" -U nobody --auth=trust -E UTF8 >/dev/null
pg_port=$((server_port + 2))
as_pg "$pg/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1" start >/dev/null
for engine in sqlite postgresql; do
  for kind in short long; do
    if [ "$engine" = sqlite ]; then
      database="sqlite:$work/rate-$kind.db"
    else
      as_pg "$pg/createdb" -h 127.0.0.1 -p "$pg_port" -U nobody "rate_$kind"
      database="postgresql://nobody@127.0.0.1:$pg_port/rate_$kind"
    fi
    start_server "$work/rate-$engine-$kind.log" --data-dir "$work/rate-$engine-$kind" --database "$database" \
      --workers 1 --queue 16 --players-per-address-hour 100000 --runs-per-address-hour 100000
    echo "$engine, $kind runs: $(submit_rate "$port" "$work/$kind/runs") runs/s"
    kill "$pid"
  done
done

echo "== benchmarks (bench/server)"
LANEWISE_BENCH_POSTGRES="postgresql://nobody@127.0.0.1:$pg_port/postgres" \
  taskset -c "$server_cores" "$build/bench/lanewise_server_bench" --benchmark_min_time=0.5
