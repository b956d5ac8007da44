#!/usr/bin/env bash
# Builds the tree with the default preset and runs every test. Pass "asan" to use the
# AddressSanitizer + UndefinedBehaviorSanitizer preset instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export QTWEBENGINE_DISABLE_SANDBOX=1
# Leak reports from system libraries are not ours to mend.
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset "$preset" "${launcher[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
