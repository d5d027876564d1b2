#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, a wx header outside the
# windows, or another subsystem's header. Layers from the bottom: numeric, support, framework,
# engine/design, engine/model, the analyses (engine/capacity, engine/settlement), app/document,
# the subsystems' display-free code (app/<subsystem>/core, the automation wire and client), the
# shell's display-free code, the window kit (app/ui), the subsystems' windows (app/<subsystem>/wx),
# then the shell's windows and the programs. Between subsystems: a file under app/<x>/ includes
# app/<y>/ only when y is the document or the window kit, or x is the shell, which knows them all.
# Two engine folders of one layer (the analyses) include nothing of each other: what both need
# belongs to a layer below them.
# Also fails on a dynamic_cast to a design-code class (CGeoPileCode and the classes of engine/design
# derived from it) outside engine/design: windows read a code through ReadCodeSettings and reach the
# class they edit through CodeToEdit, so that one place knows the classes.
# The benchmarks and the fuzz targets are held to both rules as well.
# Outside engine/ no code indexes the model's stages (m_Stages[...]): it reads a stage through the
# look-ups of engine/model/ModelLookups.h, FindStage (null when missing) or StageOf (throws).
#   tools/check_layers.sh [root]
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

# Both helpers set a variable rather than print: a subshell per include line made the check take
# minutes on a loaded machine.
rank() {  # rank <path relative to the root>: sets RANK to the layer's height, empty when not layered
  case $1 in
    numeric/*) RANK=0 ;;
    support/*) RANK=1 ;;
    framework/*) RANK=2 ;;
    engine/design/*) RANK=3 ;;
    engine/model/*) RANK=4 ;;
    engine/capacity/* | engine/settlement/*) RANK=5 ;;
    app/document/*) RANK=6 ;;
    app/shell/core/*) RANK=8 ;;
    app/*/core/* | app/automation/wire/* | app/automation/client/*) RANK=7 ;;
    app/ui/*) RANK=9 ;;
    app/shell/*) RANK=11 ;;
    app/*/wx/*) RANK=10 ;;
    app/*) RANK=11 ;;
    *) RANK= ;;
  esac
}

subsystem() {  # subsystem <path>: sets SUBSYSTEM to the folder under app/, empty outside app/
  SUBSYSTEM=
  if [[ $1 =~ ^app/([^/]+)/ ]]; then SUBSYSTEM=${BASH_REMATCH[1]}; fi
}

engine_folder() {  # engine_folder <path>: sets FOLDER to engine/<folder>, empty outside engine/
  FOLDER=
  if [[ $1 =~ ^(engine/[^/]+)/ ]]; then FOLDER=${BASH_REMATCH[1]}; fi
}

status=0
current=
while IFS=: read -r file line text; do
  if [ "$file" != "$current" ]; then
    current=$file
    rank "$file"
    own=$RANK
    subsystem "$file"
    mine=$SUBSYSTEM
    engine_folder "$file"
    folder=$FOLDER
  fi
  [ -n "$own" ] || continue
  if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
    target=${BASH_REMATCH[1]}
    rank "$target"
    theirs=$RANK
    if [ -n "$theirs" ] && ((theirs > own)); then
      echo "$file:$line: includes $target from a layer above its own"
      status=1
    fi
    engine_folder "$target"
    if [ -n "$folder" ] && [ -n "$FOLDER" ] && [ "$folder" != "$FOLDER" ] && [ "$theirs" = "$own" ]; then
      echo "$file:$line: includes $target of another engine folder of its layer"
      status=1
    fi
    subsystem "$target"
    other=$SUBSYSTEM
    if [ -n "$mine" ] && [ -n "$other" ] && [ "$mine" != "$other" ] && [ "$mine" != shell ] \
       && [ "$other" != document ] && [ "$other" != ui ]; then
      echo "$file:$line: includes $target of another subsystem"
      status=1
    fi
  elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<wx/ ]] && ((own < 9)); then
    echo "$file:$line: includes a wx header outside the windows"
    status=1
  fi
done < <(find numeric support framework engine app -type f \( -name '*.h' -o -name '*.cpp' \) | sort \
           | xargs grep -nH '^[[:space:]]*#[[:space:]]*include' || true)

while IFS=: read -r file line _; do
  echo "$file:$line: indexes m_Stages; use Varnek::FindStage or Varnek::StageOf (engine/model/ModelLookups.h)"
  status=1
done < <(grep -rn --include='*.h' --include='*.cpp' 'm_Stages\[' numeric support framework app bench fuzz | sort -t: -k1,1 -k2,2n || true)

# The design-code classes: CGeoPileCode and, to a fixed point, every class of engine/design derived
# from one of them.
codes=CGeoPileCode
while :; do
  grown=$({ echo CGeoPileCode
            grep -rhoE "class[[:space:]]+[A-Za-z_0-9]+([[:space:]]+final)?[[:space:]]*:[[:space:]]*public[[:space:]]+($codes)\b" \
              engine/design | sed -E 's/^class[[:space:]]+([A-Za-z_0-9]+).*/\1/'; } | sort -u | paste -sd '|' -)
  [ "$grown" != "$codes" ] || break
  codes=$grown
done
downcasts=0
downcast="dynamic_cast[[:space:]]*<[[:space:]]*(const[[:space:]]+)?($codes)[[:space:]]*(const[[:space:]]*)?[*&]"
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  echo "$file:${rest%%:*}: downcasts to a design-code class outside engine/design"
  downcasts=1
done < <(find numeric support framework engine app bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) \
           -not -path 'engine/design/*' | sort | xargs grep -nHE "$downcast" || true)

if ((downcasts)); then
  echo "design-code check failed: outside engine/design a code is read through ReadCodeSettings and edited through CodeToEdit"
fi
if ((status)); then
  echo "layer check failed: a layer includes only itself and the layers below it, an analysis not the other, a subsystem only the document, the window kit and itself, and only engine/ indexes the model's stages"
elif ((!downcasts)); then
  echo "layer check passed"
fi
exit $((status || downcasts))
