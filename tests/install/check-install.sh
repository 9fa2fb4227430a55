#!/usr/bin/env bash
# Checks the game as it is installed, in a scratch folder that is removed afterwards.
#   tree:    installs the build as a package would (DESTDIR, prefix /usr, stripped), checks that
#            every file lies where a desktop looks for it, then runs the installed program from
#            another folder: it must find the installed content, not the source tree.
#   package: builds the Debian package and checks what apt will see: its name, its installed size,
#            the libraries and fonts it depends on, and the files it installs.
#   Both hold the installed size to MAX_KIB (0: no limit).
# Usage: check-install.sh tree|package BUILD_DIR APP_ID VERSION MAX_KIB
set -euo pipefail
check=$1 build=$2 app_id=$3 version=$4 max_kib=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "$check: $*" >&2
  exit 1
}

check_tree() {
  DESTDIR=$scratch/root cmake --install "$build" --prefix /usr --strip >"$scratch/install.log"
  root=$scratch/root/usr

  for file in bin/strikeline share/strikeline/content/scenes/build.json share/strikeline/content/input.json \
              "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"; do
    [[ -f $root/$file ]] || fail "missing $file"
  done
  for size in 16 24 32 48 64 128 256; do
    [[ -f $root/share/icons/hicolor/${size}x$size/apps/$app_id.png ]] || fail "missing the ${size} px icon"
  done
  [[ $(ls "$root/bin") == strikeline ]] || fail "bin holds more than the game: $(ls "$root/bin" | tr '\n' ' ')"
  kib=$(du -sk "$root" | cut -f1)
  ((max_kib == 0 || kib <= max_kib)) || fail "the installed files take $kib KiB, more than $max_kib KiB"

  mkdir "$scratch/elsewhere" "$scratch/home"
  cd "$scratch/elsewhere"
  export HOME=$scratch/home
  out=$("$root/bin/strikeline" --version)
  [[ $out == "strikeline $version" ]] || fail "--version said: $out"
  out=$("$root/bin/strikeline" --check --memory-profile)
  [[ $out == *"content in $root/share/strikeline/content is sound"* ]] || fail "--check said: $out"
  "$root/bin/strikeline" --headless --memory-profile >"$scratch/run.log" 2>&1 || fail "the headless run failed: $(cat "$scratch/run.log")"
  grep -q 'scene 2 "gameplay"' "$scratch/run.log" || fail "the headless run never reached the gameplay scene: $(cat "$scratch/run.log")"
  echo "tree: every file in place, $kib KiB; the installed program runs from another folder"
}

check_package() {
  cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || fail "cpack failed: $(cat "$scratch/cpack.log")"
  debs=("$scratch"/strikeline_"$version"_*.deb)
  [[ -f ${debs[0]} ]] || fail "no strikeline_${version}_*.deb was made: $(ls "$scratch")"
  deb=${debs[0]}

  kib=$(dpkg-deb -f "$deb" Installed-Size)
  ((max_kib == 0 || kib <= max_kib)) || fail "Installed-Size is $kib KiB, more than $max_kib KiB"
  depends=$(dpkg-deb -f "$deb" Depends)
  # Linked libraries (found by dpkg-shlibdeps), and what the program opens at run time.
  for package in libc6 libstdc++6 libsdl2-2.0-0 libopenal1 libsqlite3-0 libepoxy0 libbullet fonts-dejavu-core libgl1 libegl1; do
    [[ ", $depends" == *", $package"* ]] || fail "Depends lacks $package: $depends"
  done
  contents=$(dpkg-deb -c "$deb")
  for file in ./usr/bin/strikeline ./usr/share/strikeline/content/scenes/build.json \
              "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
              "./usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
  done
  echo "package: $(basename "$deb"), $kib KiB installed, depends on: $depends"
}

case $check in
  tree) check_tree ;;
  package) check_package ;;
  *) fail "no such check; use tree or package" ;;
esac
