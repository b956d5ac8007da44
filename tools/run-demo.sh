#!/usr/bin/env bash
# Installs what the client needs, builds it, copies the demo package to a fresh folder and runs
# the client on the copy (a run consumes its package).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-machine.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset default "${launcher[@]}" >/dev/null
cmake --build --preset default -j "$(nproc)"
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/velmora-demo.XXXXXX")"
cp -r build/default/examples/demo "$run_dir/demo"
echo "Running the demo package copied to $run_dir/demo"
exec build/default/src/startup/velmora "$run_dir/demo" "$@"
