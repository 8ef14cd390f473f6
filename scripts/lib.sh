#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: packages, build, private PostgreSQL clusters.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VORDO_BUILD_DIR:-$REPO/build}"
PG_BIN="${PG_BIN:-/usr/lib/postgresql/15/bin}"

# Installed by the Debian package (under /usr/share/vordo-desossa) there is no source tree:
# nothing is built, the programs are the installed ones.
if [ -f "$REPO/CMakeLists.txt" ]; then
  INSTALLED=0 HOST_BIN_DIR="$BUILD_DIR/src/host" TOOLS_BIN_DIR="$BUILD_DIR/tools" PAINEL_BIN_DIR="$BUILD_DIR/src/painel"
else
  INSTALLED=1 HOST_BIN_DIR="$(cd "$REPO/../../bin" && pwd)"
  TOOLS_BIN_DIR="$HOST_BIN_DIR" PAINEL_BIN_DIR="$HOST_BIN_DIR"
fi

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6sql6-psql libpq-dev qt6-serialport-dev
  qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev libcups2-dev
  libgtest-dev googletest postgresql postgresql-client socat xvfb xauth cups poppler-utils qt6-httpserver-dev
  qt6-websockets-dev qt6-translations-l10n)

# The sanitizer pass also needs clang and its runtimes (libFuzzer); GCC brings libasan and libubsan.
SANITIZER_PACKAGES=(clang libclang-rt-14-dev)

log() { printf '[vordo] %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  as_root apt-get update -qq
  # The Debian package starts its own "main" cluster; it is left alone.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build [CMAKE_OPTION…]: configures BUILD_DIR with the options given and builds the targets named
# in BUILD_TARGETS, everything when it is empty.
build() {
  # ccache, when the machine has it, lets several checkouts share one compile cache.
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$REPO" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${VORDO_BUILD_TYPE:-RelWithDebInfo}" \
    "${launcher[@]}" "$@" >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${BUILD_TARGETS[@]+--target "${BUILD_TARGETS[@]}"}
}

free_port() {
  local p
  for p in $(seq "${1:-54330}" 65000); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

# PostgreSQL refuses to run as root: the server runs as the unprivileged postgres user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# cluster_init DIR ADMIN_PASSWORD: a new cluster in DIR/data that takes no connection without a
# password, on TCP and on its socket alike: a program that forgets a credential fails here as it
# would at a plant. The administrator's tooling finds its password in DIR/pgpass (cluster_pgpass).
cluster_init() {
  local dir="$1" password="$2"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  as_pg bash -c 'umask 077; printf "%s\n" "$1" > "$2/pwfile"' _ "$password" "$dir"
  as_pg "$PG_BIN/initdb" -D "$dir/data" -U postgres --pwfile="$dir/pwfile" \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
  as_pg rm -f "$dir/pwfile"
  cluster_pgpass "$dir" "$password"
}

# cluster_pgpass DIR ADMIN_PASSWORD: DIR/pgpass, readable by its owner only, holds the password
# of the administrator (postgres) and of no one else; it is made when missing and exported as
# PGPASSFILE, so that psql, createdb and db/load.sh log in as postgres without a password on
# their command lines. The station's roles are not in it: the programs under test must bring
# their own credentials.
cluster_pgpass() {
  local dir="$1" password="$2"
  if [ ! -s "$dir/pgpass" ]; then
    as_pg bash -c 'umask 077; p="${1//\\/\\\\}"; printf "*:*:*:postgres:%s\n" "${p//:/\\:}" > "$2/pgpass"' \
      _ "$password" "$dir"
  fi
  export PGPASSFILE="$dir/pgpass"
}

# cluster_start DIR PORT [SERVER OPTIONS]: listens on 127.0.0.1:PORT and on a socket in DIR;
# the server log is DIR/server.log.
cluster_start() {
  local dir="$1" port="$2" extra="${3:-}"
  as_pg "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=${VORDO_PG_FSYNC:-on} $extra" start >/dev/null
}

cluster_stop() {
  local dir="$1"
  [ -f "$dir/data/postmaster.pid" ] || return 0
  as_pg "$PG_BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
}

# cluster_pair DIR ADMIN_PASSWORD PRIMARY_PORT STANDBY_PORT: a replicated pair as a plant runs
# it, in DIR/primario and DIR/standby: the standby is a copy of the primary (pg_basebackup -R)
# streaming from it, and the primary commits only once the standby has the commit
# (synchronous_commit = on, the standby named in synchronous_standby_names). Returns when the
# standby is streaming synchronously. The standby, once promoted, has no standby of its own and
# commits alone.
cluster_pair() {
  local dir="$1" password="$2" pport="$3" sport="$4" i
  # Called as a condition (set -e off), so every step says itself when it fails.
  cluster_init "$dir/primario" "$password" || return 1
  cluster_start "$dir/primario" "$pport" \
    "-c synchronous_commit=on -c synchronous_standby_names=vordo_standby -c wal_level=replica" || return 1
  mkdir -p "$dir/standby"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir/standby"; fi
  as_pg env PGPASSWORD="$password" "$PG_BIN/pg_basebackup" -h 127.0.0.1 -p "$pport" -U postgres \
    -D "$dir/standby/data" -R -X stream -c fast || return 1
  # The standby's name is the one the primary waits for.
  cluster_start "$dir/standby" "$sport" "-c cluster_name=vordo_standby" || return 1
  for i in $(seq 600); do
    [ "$(PGPASSWORD="$password" psql -h 127.0.0.1 -p "$pport" -U postgres -d postgres -qAtX \
      -c "SELECT sync_state FROM pg_stat_replication WHERE application_name = 'vordo_standby'" 2>/dev/null)" = sync ] &&
      return 0
    sleep 0.1
  done
  log "the standby on port $sport did not become synchronous"
  return 1
}

# Makes sure the postgres user can reach DIR (CI clones under /root, which it cannot enter).
pg_reachable_dir() {
  local dir="$1"
  if [ "$(id -u)" -ne 0 ]; then echo "$dir"; return; fi
  mkdir -p "$dir"
  if runuser -u postgres -- test -x "$dir"; then echo "$dir"; else
    local alt="/var/tmp/vordo-desossa/$(printf '%s' "$dir" | md5sum | cut -c1-12)"
    mkdir -p "$alt"; chmod 755 /var/tmp/vordo-desossa; echo "$alt"
  fi
}

# load_database DIR PORT DBNAME [--demo]: builds DBNAME from db/.
load_database() {
  local dir="$1" port="$2" name="$3"; shift 3
  PGHOST="$dir" PGPORT="$port" PGUSER=postgres "$PG_BIN/../bin/createdb" "$name" 2>/dev/null ||
    PGHOST="$dir" PGPORT="$port" PGUSER=postgres createdb "$name"
  PGHOST="$dir" PGPORT="$port" PGUSER=postgres bash "$REPO/db/load.sh" "$@" "$name"
}

# sanitizer_options DIR: every sanitizer stops at its first report and writes it to a file in
# DIR, so that reports of programs started by tests (the host) are seen too.
sanitizer_options() {
  local dir="$1"
  mkdir -p "$dir"
  chmod 1777 "$dir"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$dir/asan"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$dir/ubsan"
  export LSAN_OPTIONS="suppressions=$REPO/tests/sanitizer/lsan.supp:print_suppressions=0"
}

# sanitizer_reports DIR OUTPUT: prints every report written to DIR or to the output; fails when
# there is one.
sanitizer_reports() {
  local dir="$1" output="$2" found=0 f
  for f in "$dir"/*; do
    [ -s "$f" ] || continue
    found=1
    log "sanitizer report $(basename "$f"):"
    cat "$f" >&2
  done
  if grep -E 'runtime error:|ERROR: [A-Za-z]+Sanitizer|SUMMARY: [A-Za-z]+Sanitizer' "$output" >&2; then
    found=1
  fi
  [ "$found" -eq 0 ]
}

# run_fuzzers DIR: builds the fuzz targets with clang in build-fuzz/ and runs each for
# VORDO_FUZZ_SECONDS (30; 0 skips) on a corpus that starts from tests/fuzz/corpus/<target>.
# An input that makes a target fail is kept in build-fuzz/ and its report printed.
run_fuzzers() {
  local out="$1" seconds="${VORDO_FUZZ_SECONDS:-30}" dir="${VORDO_FUZZ_BUILD_DIR:-$REPO/build-fuzz}"
  local launcher=() status=0 target name
  if [ "$seconds" -le 0 ]; then
    log "fuzzing skipped"
    return 0
  fi
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$REPO" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVORDO_FUZZ=ON "${launcher[@]}" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
  for target in "$dir"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue # not the autogen folders
    name="$(basename "$target")"
    mkdir -p "$out/$name"
    log "fuzzing $name for ${seconds}s"
    if env -u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS "$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/$name-" \
      "$out/$name" "$REPO/tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1; then
      grep -E '^stat::number_of_executed_units|^Done' "$out/$name.log" >&2 || true
    else
      status=1
      tail -n 80 "$out/$name.log" >&2
      log "$name FAILED; the input is kept as $dir/$name-*"
    fi
  done
  return "$status"
}

# demo_database: the demo's private cluster under the state folder (VORDO_STATE, default .state),
# made with the demo data on first use, made again when db/ changed, started, its dates moved
# to today. Sets DEMO_STATE, DEMO_PORT and DEMO_ADMIN_PASSWORD.
demo_database() {
  local state secrets admin_password port_file port fresh=0 schema_hash
  state="$(pg_reachable_dir "${VORDO_STATE:-$REPO/.state}")"
  secrets="$state/secrets"
  if [ ! -f "$secrets" ]; then
    umask 077
    printf 'admin_password=%s\n' "$(head -c 18 /dev/urandom | base64 | tr -d '/+=')" > "$secrets"
  fi
  admin_password="$(sed -n 's/^admin_password=//p' "$secrets")"

  port_file="$state/port"
  [ -f "$port_file" ] || free_port 54400 > "$port_file"
  port="$(cat "$port_file")"
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && [ ! -f "$state/pg/data/postmaster.pid" ]; then
    port="$(free_port $((port + 1)))"; echo "$port" > "$port_file"
  fi

  if [ ! -d "$state/pg/data" ]; then
    log "creating the demo database under $state"
    cluster_init "$state/pg" "$admin_password"
    cluster_start "$state/pg" "$port"
    load_database "$state/pg" "$port" vordo --demo
    fresh=1
  else
    cluster_pgpass "$state/pg" "$admin_password"
    cluster_start "$state/pg" "$port" 2>/dev/null || true
  fi
  # A demo database made from an older db/ is made again: the module expects the current schema.
  schema_hash="$(cd "$REPO/db" && find . -name '*.sql' -o -name '*.txt' -o -name '*.sh' | LC_ALL=C sort |
    xargs cat | sha256sum | cut -d' ' -f1)"
  if [ "$(cat "$state/schema" 2>/dev/null)" != "$schema_hash" ]; then
    if [ "${fresh:-0}" != 1 ]; then
      log "db/ changed since the demo database was made: making it again"
      psql -h "$state/pg" -p "$port" -U postgres -d postgres -qAtX -c "DROP DATABASE IF EXISTS vordo WITH (FORCE)"
      load_database "$state/pg" "$port" vordo --demo
    fi
    echo "$schema_hash" > "$state/schema"
  fi
  # The demo works "today": a database made on an earlier day moves its dates forward.
  psql -h "$state/pg" -p "$port" -U postgres -d vordo -qAt -X \
    -c "SELECT vordo.redatar_demo() WHERE to_regproc('vordo.redatar_demo') IS NOT NULL" >/dev/null
  DEMO_STATE="$state" DEMO_PORT="$port" DEMO_ADMIN_PASSWORD="$admin_password"
}
