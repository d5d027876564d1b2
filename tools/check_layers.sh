#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or a wx header below the
# windows. Layers from the bottom: numeric, support, framework, engine/design, engine/model, the
# analyses (engine/capacity, engine/settlement), app/*/core, then the windows (app/*/wx and the
# program's own files under app/).
#   tools/check_layers.sh [root]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

rank() {  # rank <path relative to the root>: the layer's height, or nothing when not layered
  case $1 in
    numeric/*) echo 0 ;;
    support/*) echo 1 ;;
    framework/*) echo 2 ;;
    engine/design/*) echo 3 ;;
    engine/model/*) echo 4 ;;
    engine/capacity/* | engine/settlement/*) echo 5 ;;
    app/*/core/*) echo 6 ;;
    app/*) echo 7 ;;
  esac
}

status=0
while IFS= read -r file; do
  own=$(rank "$file")
  [ -n "$own" ] || continue
  while IFS=: read -r line text; do
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      theirs=$(rank "$target")
      if [ -n "$theirs" ] && ((theirs > own)); then
        echo "$file:$line: includes $target from a layer above its own"
        status=1
      fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<wx/ ]] && ((own < 7)); then
      echo "$file:$line: includes a wx header below the windows"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find numeric support framework engine app -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if ((status)); then
  echo "layer check failed: a layer includes only itself and the layers below it"
else
  echo "layer check passed"
fi
exit "$status"
