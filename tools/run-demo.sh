#!/usr/bin/env bash
# Installs what the client needs, builds it, copies the demo package to a fresh folder and runs
# the client on the copy (a run consumes its package). A first argument naming another example
# (scripted, network, pictures, canvas, menu) runs that one instead; a script-driven application
# (compile type APPLICATION in its package.yaml) runs in the application player, velmora-player.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-machine.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset default "${launcher[@]}" >/dev/null
cmake --build --preset default -j "$(nproc)"
example=demo
if [[ $# -gt 0 && "$1" != -* && -d "build/default/examples/$1" ]]; then
    example="$1"
    shift
fi
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/velmora-demo.XXXXXX")"
cp -r "build/default/examples/$example" "$run_dir/$example"
echo "Running the $example package copied to $run_dir/$example"
client=velmora
grep -qiE '^[[:space:]]*compile-type:[[:space:]]*"?APPLICATION"?[[:space:]]*$' \
    "examples/$example/package.yaml" 2>/dev/null && client=velmora-player
exec "build/default/src/startup/$client" "$run_dir/$example" "$@"
