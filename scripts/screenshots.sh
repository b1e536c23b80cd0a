#!/usr/bin/env bash
# Writes the README's screenshots into docs/ with the headless backend, from the shipped
# example model and the key script docs/screenshots.keys.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target trox trox-batch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/src/batch/trox-batch convert examples/feedback.json "$work/FEEDBACK.TRX"
(cd "$work" && "$OLDPWD/build/src/app/trox" --headless --keys "$OLDPWD/docs/screenshots.keys" \
  --shots "$work/shot")
names=(editor results bode-small bode-large)
for i in "${!names[@]}"; do
  cp "$work/shot-$(printf '%03d' $((i + 1))).png" "docs/screen-${names[$i]}.png"
done
echo "docs/screen-{$(IFS=,; echo "${names[*]}")}.png written"
