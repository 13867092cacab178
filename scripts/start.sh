#!/usr/bin/env bash
# Builds KAPO and starts it on copies of the sample logs, in a run folder of its own.
source "$(dirname "$0")/common.sh"

ensure_packages
configure_build "$KAPO_BUILD" "${KAPO_GCC[@]}"
# Only what the program needs; scripts/test.sh builds the tests and benchmarks.
build "$KAPO_BUILD" kapo_program

# The run folder holds KAPO.INI, KAPOBBS.INI, ZUMBARO.INI, the saved and uploaded files and the
# printed PDF files; its samples/ are copies, so that replies saved beside them stay out of the
# source tree.
KAPO_RUN=${KAPO_RUN:-$KAPO_BUILD/kapo-run}
mkdir -p "$KAPO_RUN/samples"
cp -n "$KAPO_ROOT"/samples/*.log "$KAPO_RUN/samples/"
cd "$KAPO_RUN"
"$KAPO_BUILD/reader/kapo_sample_settings" samples/ log
say "starting KAPO in $KAPO_RUN (its Open dialog shows the sample logs in samples/)"
exec "$KAPO_BUILD/reader/kapo"
