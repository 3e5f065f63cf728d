#!/usr/bin/env bash
# Builds the Debian package with CPack into a scratch directory, unpacks it
# with dpkg-deb into a scratch root and checks that it holds what a desktop
# and a shell look for, where they look for it, and that it declares every
# package its programs need.
#
# Usage: check-package.sh CPACK CPACK_CONFIG SCRATCH_DIR VERSION with-cli|without-cli ICON_SIZE...
set -euo pipefail

cpack=$1 config=$2 scratch=$3 version=$4 cli=$5
shift 5
icon_sizes=("$@")

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir -p "$scratch"
# CPack stages its install tree under the output directory: a second run of
# this test against the same build waits for the first.
exec 9>"$scratch.lock"
flock 9

rm -rf "$scratch/out" "$scratch/root"
if ! "$cpack" --config "$config" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack -G DEB failed" >&2
  exit 1
fi
shopt -s nullglob
debs=("$scratch"/out/*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: expected one package, found ${#debs[@]}: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}

# --- control fields -------------------------------------------------------
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "vorlane_${version}_${arch}.deb" ] || fail "package file is named $(basename "$deb")"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vorlane ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Maintainer)" = "Vorlane developers" ] || fail "Maintainer is '$(field Maintainer)'"

# Depends as "name|constraint" lines, e.g. "libqt6core6|>= 6.4".
depends=()
while IFS= read -r entry; do
  entry=$(sed -E 's/^ +//; s/ +$//' <<<"$entry")
  [ -n "$entry" ] || continue
  name=${entry%% *}
  constraint=$(sed -nE 's/.*\((.*)\).*/\1/p' <<<"$entry")
  depends+=("$name|$constraint")
done < <(field Depends | tr ',' '\n')
declares() {
  local d
  for d in "${depends[@]}"; do [ "${d%%|*}" = "$1" ] && return 0; done
  return 1
}

# Every declared package exists and, as installed on this machine (which
# built the programs), meets its version constraint: so the package installs here.
for d in "${depends[@]}"; do
  name=${d%%|*} constraint=${d#*|}
  installed=$(dpkg-query -W -f='${Status}|${Version}' "$name" 2>/dev/null || true)
  if [ "${installed%%|*}" != "install ok installed" ]; then
    fail "declared dependency $name is not an installed package here"
    continue
  fi
  if [ -n "$constraint" ]; then
    op=${constraint%% *} wanted=${constraint#* }
    case $op in
      ">=") relation=ge ;; "<=") relation=le ;; "=") relation=eq ;; ">>") relation=gt ;; "<<") relation=lt ;;
      *) fail "dependency $name has the constraint '$constraint'"; continue ;;
    esac
    dpkg --compare-versions "${installed#*|}" "$relation" "$wanted" ||
      fail "dependency $name ($constraint) is not met by the installed ${installed#*|}"
  fi
done
declares fonts-noto-cjk || fail "the CJK font package fonts-noto-cjk is not declared"
declares qt6-translations-l10n || fail "Qt's Chinese texts (qt6-translations-l10n) are not declared"

# --- files ----------------------------------------------------------------
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root

while IFS= read -r path; do
  case $path in ./ | ./usr/*) ;; *) fail "the package installs $path outside /usr" ;; esac
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)

programs=(vorlane)
[ "$cli" = with-cli ] && programs+=(vorlane-cli)
for program in "${programs[@]}"; do
  [[ -f $root/usr/bin/$program && -x $root/usr/bin/$program ]] || fail "usr/bin/$program is missing or not executable"
done

# PNG width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/vorlane.png
  if [ ! -f "$png" ]; then
    fail "icon ${size}x${size} is missing"
  elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    fail "icon ${size}x${size} is not a PNG"
  elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
    fail "icon ${size}x${size} is $(png_size "$png") pixels"
  fi
done
svg=$root/usr/share/icons/hicolor/scalable/apps/vorlane.svg
if [ ! -f "$svg" ] || ! grep -q '<svg' "$svg"; then fail "the scalable icon is missing or no SVG"; fi

# --- desktop entry ----------------------------------------------------------
desktop=$root/usr/share/applications/vorlane.desktop
if [ ! -f "$desktop" ]; then
  fail "usr/share/applications/vorlane.desktop is missing"
else
  key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
  [ "$(key Type)" = Application ] || fail "desktop entry: Type is '$(key Type)'"
  [ "$(key Name)" = Vorlane ] || fail "desktop entry: Name is '$(key Name)'"
  [ -n "$(key Comment)" ] || fail "desktop entry: no Comment"
  [ -n "$(key 'Comment\[zh_CN\]')" ] || fail "desktop entry: no Comment[zh_CN]"
  [[ ";$(key Categories)" == *";Office;"* ]] || fail "desktop entry: Categories '$(key Categories)' lack Office"
  # The menu runs Exec through PATH, where the package's bin/ is /usr/bin.
  command=$(key Exec)
  command=${command%% *}
  [[ -n $command && -x $root/usr/bin/$command ]] || fail "desktop entry: Exec '$(key Exec)' is no program of the package"
  icon=$(key Icon)
  [[ -n $icon && -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg &&
     -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "desktop entry: Icon '$icon' is not in the package's hicolor theme"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
  else
    echo "note: desktop-file-validate is not installed; the desktop entry was checked by the keys above only"
  fi
fi

# --- libraries --------------------------------------------------------------
# Each library a program links directly must come from a declared package.
# Looked up in one dpkg-query call: each call reads the whole file database.
declare -A needed_by=()  # library file -> "program soname"
for program in "${programs[@]}"; do
  binary=$root/usr/bin/$program
  [ -x "$binary" ] || continue
  libraries=$(ldd "$binary")
  if grep -q 'not found' <<<"$libraries"; then
    fail "$program: $(grep 'not found' <<<"$libraries" | tr -s ' \t' ' ')"
  fi
  while IFS= read -r soname; do
    file=$(awk -v lib="$soname" '$1 == lib && $2 == "=>" { print $3 }' <<<"$libraries")
    [ -n "$file" ] && needed_by[$file]="$program $soname"
  done < <(readelf -d "$binary" | sed -nE 's/.*\(NEEDED\).*\[(.*)\].*/\1/p')
done
# With a merged /usr a library is found under one path and owned under another.
candidates() { printf '%s\n' "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr$1"; }
declare -A owner_of=()  # path -> package
if [ ${#needed_by[@]} -gt 0 ]; then
  while IFS= read -r line; do
    owner_of[${line#*: }]=${line%%:*}
  done < <(for file in "${!needed_by[@]}"; do candidates "$file"; done | sort -u |
           xargs dpkg-query -S 2>/dev/null | grep -v '^diversion' || true)
fi
for file in "${!needed_by[@]}"; do
  read -r program soname <<<"${needed_by[$file]}"
  owner=
  while IFS= read -r candidate; do
    owner=${owner_of[$candidate]:-}
    [ -n "$owner" ] && break
  done < <(candidates "$file")
  if [ -z "$owner" ]; then
    fail "$program links $file, which belongs to no Debian package"
  elif ! declares "$owner"; then
    fail "$program links $soname from $owner, which the package does not declare"
  fi
done

# --- the command-line program runs from the unpacked package -----------------
if [ "$cli" = with-cli ]; then
  if ! version_text=$("$root/usr/bin/vorlane-cli" --version 2>&1); then
    fail "vorlane-cli --version failed: $version_text"
  elif [[ "$version_text" != *"$version"* ]]; then
    fail "vorlane-cli --version prints '$version_text', without the version $version"
  fi
  manual=$root/usr/share/man/man1/vorlane-cli.1.gz
  if [ ! -f "$manual" ]; then
    fail "the manual page usr/share/man/man1/vorlane-cli.1.gz is missing"
  elif ! gzip -t "$manual"; then
    fail "the manual page is not a valid gzip file"
  elif command -v groff >/dev/null; then
    warnings=$(gzip -dc "$manual" | groff -man -Tutf8 -Kutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
  fi
else
  echo "note: vorlane-cli is not part of this build; its checks were skipped"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures packaging check(s) failed for $(basename "$deb")" >&2
  exit 1
fi
echo "$(basename "$deb"): every packaging check passed"
