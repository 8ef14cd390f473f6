#!/usr/bin/env bash
# The Debian package, tried as a plant installs it (run by .ci/run after scripts/test, on the same
# build tree): builds vordo-desossa_<version>_amd64.deb with CPack; lintian must report no error;
# installs it with apt, which brings what it depends on; checks that the host's --version, the
# package's version and the demo database's schema version agree; with the source tree hidden
# (a private mount namespace puts an empty folder over it), starts the demo from the installed
# files and walks its basic path; removes the package, and no file of it may stay behind.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

fail() { log "package: FAILED: $*"; exit 1; }

ensure_packages lintian dpkg-dev file
[ -f "$BUILD_DIR/build.ninja" ] || build
cmake --build "$BUILD_DIR" --target vordo_instalado
share=/usr/share/vordo-desossa

rm -f "$BUILD_DIR"/vordo-desossa_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
debs=("$BUILD_DIR"/vordo-desossa_*_amd64.deb)
deb="${debs[0]}"
[ -f "$deb" ] || fail "cpack made no vordo-desossa_*_amd64.deb"
version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "vordo-desossa_${version}_amd64.deb" ] || fail "the package file is named $(basename "$deb")"
log "package $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB; Depends: $(dpkg-deb -f "$deb" Depends)"

lintian --allow-root --fail-on error --tag-display-limit 0 "$deb" >"$BUILD_DIR/lintian.txt" 2>&1 ||
  { cat "$BUILD_DIR/lintian.txt" >&2; fail "lintian reports errors"; }
log "lintian: no error ($(grep -c '^W:' "$BUILD_DIR/lintian.txt" || true) warnings, listed in $BUILD_DIR/lintian.txt)"

if dpkg-query -W -f='${Status}' vordo-desossa 2>/dev/null | grep -q 'install ok installed'; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vordo-desossa >/dev/null
fi
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vordo-desossa >/dev/null 2>&1 || true' EXIT

# The versions: the package's, the host's, and the schema the host needs against the one the
# installed database scripts build.
host_version="$(desossa_host --version)"
[[ "$host_version" =~ ^desossa_host\ ([^ ]+)\ \(database\ schema\ ([0-9]+)\)$ ]] ||
  fail "desossa_host --version says \"$host_version\""
[ "${BASH_REMATCH[1]}" = "$version" ] || fail "the host is version ${BASH_REMATCH[1]}, the package $version"
needed="${BASH_REMATCH[2]}"
log "installed: $host_version; package $version"

work="$(mktemp -d /tmp/vordo-package.XXXXXX)"
chmod 755 "$work"
cp "$REPO/packaging/demo-walk.sh" "$work/"
hidden=("$REPO")
case "$BUILD_DIR" in "$REPO"/*) ;; *) hidden+=("$BUILD_DIR") ;; esac

# installed_only COMMAND…: runs the command with the source and build trees hidden.
installed_only() {
  as_root unshare -m bash -c 'for d in "${@:2:$1}"; do mount -t tmpfs -o size=1m vordo-hidden "$d"; done
    shift $(($1 + 1)); cd /; exec "$@"' _ "${#hidden[@]}" "${hidden[@]}" env -u VORDO_BUILD_DIR "$@"
}

# The demo from the installed files: its database made by the installed db/load.sh, the host's
# own check of it, and its schema version as the installed upgrade sees it.
export VORDO_STATE="$work/state"
mkdir -p "$VORDO_STATE"
installed_only env QT_QPA_PLATFORM=offscreen VORDO_STATE="$VORDO_STATE" vordo-desossa-demo --check |
  tee "$work/check.txt"
grep -q '^ok:' "$work/check.txt" || fail "the installed demo's host check did not pass"
status="$(installed_only env PGPASSWORD="$(sed -n 's/^admin_password=//p' "$VORDO_STATE/secrets")" PGHOST="$VORDO_STATE/pg" PGPORT="$(cat "$VORDO_STATE/port")" PGUSER=postgres \
  vordo-desossa-upgrade --status vordo)"
log "$status"
[ "$status" = "database vordo: schema version $needed; these files: schema version $needed" ] ||
  fail "the demo database, the installed upgrade and the host ($needed) disagree on the schema version"
installed_only env VORDO_STATE="$VORDO_STATE" vordo-desossa-demo --stop

# The demo's basic path. The package also carries the README's scripted walk
# ($share/tools/readme-walk.sh, with --run /usr/bin/vordo-desossa-demo --tools $share/tools
# --bin /usr/bin --db $share/db): it joins this step once it has been seen green on the
# installed files.
log "the demo's basic path, on the installed files"
installed_only env VORDO_STATE="$VORDO_STATE" bash "$work/demo-walk.sh"

files="$(dpkg -L vordo-desossa)"
trap - EXIT
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vordo-desossa >/dev/null
left=()
while IFS= read -r f; do
  [ -f "$f" ] || [ -L "$f" ] && left+=("$f")
done <<<"$files"
for d in "$share" /usr/lib/x86_64-linux-gnu/vordo-desossa /usr/share/doc/vordo-desossa; do
  [ -e "$d" ] && left+=("$d")
done
[ ${#left[@]} -eq 0 ] || fail "left behind after removal: ${left[*]}"
rm -rf "$work"
log "package: installed, walked and removed cleanly"
