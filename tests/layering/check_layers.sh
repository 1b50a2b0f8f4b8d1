#!/usr/bin/env bash
# Builds each layering probe and checks that it fails or passes as expected.
# Usage: check_layers.sh BUILD_DIR target:fail|pass...
set -u
build=$1
shift
status=0
for item in "$@"; do
  target=${item%%:*}
  expect=${item##*:}
  if cmake --build "$build" --target "$target" >/dev/null 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$expect" ]; then
    echo "layering: $target should $expect to compile but did $got"
    status=1
  fi
done
exit $status
