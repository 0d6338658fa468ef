#!/usr/bin/env bash
# Installs what is needed, builds in build/ and starts the program.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/configure-build.sh build
if [ -x build/bin/vorlyn ]; then
    exec build/bin/vorlyn "$@"
fi
echo "run.sh: the libraries are built, but the main program (vorlyn) does not exist yet."
exit 0
