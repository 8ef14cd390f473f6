#!/usr/bin/env bash
# Runs the board's browser test (its path is the argument). CI starts from a fresh machine:
# Debian's chromium and its WebDriver are installed here when missing.
set -euo pipefail
if [ -z "${VORDO_TEST_PGPORT:-}" ]; then
  echo "no test database (run through scripts/test)"
  exit 77
fi
if ! command -v chromedriver >/dev/null || ! command -v chromium >/dev/null; then
  as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  for attempt in 1 2 3 4 5; do
    if as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      chromium chromium-driver >/dev/null; then
      break
    fi
    # The package lists may be missing on a fresh machine, or another install holds the lock.
    as_root apt-get update -qq || true
    sleep 20
  done
fi
exec "$@"
