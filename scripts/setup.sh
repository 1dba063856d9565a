#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, then configures and builds everything into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$here/scripts/packages.sh"
install_missing "${run_packages[@]}" "${test_packages[@]}"
launcher=()
# A compiler cache, where one is installed, makes rebuilds of other clones and branches cheap.
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" > /dev/null
cmake --build "$here/build" -j"$(nproc)"
