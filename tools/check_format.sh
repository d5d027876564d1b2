#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of it with the tree's
# .clang-format, and names each such file with its first differing line. The sources are the
# tracked .h and .cpp files (every .h and .cpp under the source folders outside a git checkout).
# Debian's clang-format is the one the tree is formatted with (apt-get install clang-format).
#   tools/check_format.sh [root]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

if ! command -v clang-format >/dev/null; then
  echo "format check failed: clang-format is not installed (apt-get install clang-format)"
  exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z -- '*.h' '*.cpp'; }
else
  list() { find numeric support framework engine app tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0; }
fi

# One clang-format per batch of files; --dry-run reports each difference as an error naming the
# file and line, --ferror-limit=1 only the first of each file.
differing=$(list | xargs -0 -r clang-format --dry-run --Werror --ferror-limit=1 2>&1 \
              | grep -E '^[^ ].*: error: ' | sed -E 's/: error: .*/: differs from clang-format/' || true)
if [ -z "$differing" ]; then
  echo "format check passed"
  exit 0
fi
echo "$differing"
echo "format check failed: format the files named with clang-format -i (or git clang-format for a change)"
exit 1
