#!/usr/bin/env bash
# Browser tests of the web page, on Debian's chromium (never a downloaded browser).
# Needs the page built first: cmake --preset wasm && cmake --build --preset wasm
#   BRANKY_WEB_DIR    the built page (default build-wasm/web)
#   BRANKY_GATE_BARS  the native gate-bars to compare tables with (default build/cli/gate-bars;
#                     without it the tests compare with the texts kept in tests/web/expected)
# Serves the page on a free localhost port of its own; exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

export BRANKY_WEB_DIR="${BRANKY_WEB_DIR:-$PWD/build-wasm/web}"
if ! compgen -G "$BRANKY_WEB_DIR/branky.*.wasm" >/dev/null; then
  echo "web-test: $BRANKY_WEB_DIR holds no built page (cmake --build --preset wasm)" >&2
  exit 1
fi
if [ ! -x /usr/bin/chromium ]; then
  echo "web-test: /usr/bin/chromium is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

if ! command -v npm >/dev/null; then
  echo "web-test: npm is missing (it comes with nodejs; on plain Debian: apt-get install npm)" >&2
  exit 1
fi

cd tests/web
# The lock file pins playwright-core; the browser it would download is never fetched.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -f node_modules/playwright-core/package.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
# Every *.test.mjs here is one group of the page's checks.
exec node --test --test-concurrency=1 ./*.test.mjs
