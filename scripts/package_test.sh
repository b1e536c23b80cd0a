#!/usr/bin/env bash
# The install and the Debian package of a build folder (default: build): `cmake --install`
# into a scratch prefix, then `cpack -G DEB`, the package unpacked into a scratch root, and the
# three programs run from there in a folder of their own, with the README's sweep example.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$(cd "${1:-build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

# cmake --install: the fixed layout under the prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/trox bin/trox-batch bin/polydiv share/trox/trox.hlp share/trox/trox.pic \
            share/trox/trox.blc share/man/man1/trox.1 share/man/man1/trox-batch.1 \
            share/man/man1/polydiv.1; do
  [ -f "$scratch/prefix/$file" ] || fail "cmake --install did not write $file"
done

# The package, with the library packages it needs declared.
rm -f "$build"/trox_*.deb
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(echo "$build"/trox_*.deb)
[ -f "$deb" ] || fail "cpack wrote no trox_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng16 libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
dpkg-deb -x "$deb" "$scratch/root"
bin=$scratch/root/usr/bin

# From a folder of their own, with nothing of the build on PATH.
mkdir "$scratch/work"
cd "$scratch/work"
export PATH="$bin:/usr/bin:/bin"
[ "$(trox --version)" = "$(trox-batch --version | sed 's/^trox-batch/trox/')" ] ||
  fail "trox and trox-batch disagree on the version"
polydiv --version >/dev/null
trox-batch simulate "$source/examples/feedback.json" --points 11 >simulate.csv
"$build/src/batch/trox-batch" simulate "$source/examples/feedback.json" --points 11 >built.csv
cmp -s simulate.csv built.csv || fail "the packaged trox-batch computes otherwise than the build"
printf '3\n2\n1\n3\n2\n1\n1\n1\n0\n3\n' | polydiv >/dev/null
grep -q '     0        2.000000' polinom.dat || fail "polydiv wrote no series"
# The data files are found in ../share/trox: the start screen comes, Esc ends the program.
echo "Esc" >keys.txt
trox --headless --keys keys.txt --shots start || fail "trox could not start from the package"
grep -q "4.2s" start-001.txt || fail "trox showed no start screen"
for page in "$scratch"/root/usr/share/man/man1/*.1; do
  [ -z "$(MANWIDTH=80 man -l --warnings=w "$page" 2>&1 >/dev/null)" ] ||
    fail "$page renders with warnings"
done

# The README's sweep example, as written there, with GNU parallel.
mkdir -p examples
cp "$source/examples/feedback.json" examples/
awk '/^<!-- sweep example -->$/ {on = 1; next} on && /^```$/ {if (started) exit; started = 1; next}
     on && started' "$source/README.md" >sweep_example.sh
[ -s sweep_example.sh ] || fail "README.md has no sweep example"
bash -e sweep_example.sh >/dev/null 2>sweep_errors.txt || fail "the README's sweep example failed"
diff -r grid spread >/dev/null || fail "local and GNU parallel sweeps differ"
[ "$(wc -l <grid/index.csv)" -eq 13 ] || fail "the sweep example's index is not 12 points"
echo "package test: $(basename "$deb") installs and runs"
