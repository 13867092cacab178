#!/usr/bin/env bash
# Builds KAPO and starts it on the sample logs.
source "$(dirname "$0")/common.sh"

ensure_packages
configure_build "$KAPO_BUILD"
build "$KAPO_BUILD"

if [ ! -x "$KAPO_BUILD/reader/kapo" ]; then
  say "the library, the platform layer and the tests are built; the program itself is not built yet"
  exit 0
fi
say "starting KAPO in $KAPO_ROOT/samples"
cd "$KAPO_ROOT/samples"
exec "$KAPO_BUILD/reader/kapo"
