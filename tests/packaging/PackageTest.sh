#!/usr/bin/env bash
# The desktop integration and the Debian package, checked with the tools their ecosystems use:
# desktop-file-validate, appstreamcli, update-mime-database, dpkg-deb.
# PackageTest.sh BUILD-DIR SOURCE-DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
id=org.ostivo.Ostivo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed; bash tools/ostivo.sh test installs it" >&2; exit 1; }
}
for tool in desktop-file-validate appstreamcli update-mime-database dpkg-deb dpkg-shlibdeps dpkg-architecture \
    cpack od readelf; do
  need "$tool"
done

# The desktop entry and the AppStream metadata, as written and as installed.
desktop-file-validate "$source/desktop/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$build/desktop/$id.metainfo.xml" || fail "metainfo"

# The STEP writer module, in the package's private library folder, where the program loads it from.
module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/ostivo/libostivo_step.so
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
share=$stage/usr/share
for file in usr/bin/ostivo "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/mime/packages/$id.xml" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/doc/ostivo/copyright usr/share/doc/ostivo/changelog.gz usr/share/man/man1/ostivo.1.gz \
    "$module"; do
  [ -f "$stage/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "installed desktop entry"
grep -qx 'Exec=ostivo %f' "$share/applications/$id.desktop" || fail "Exec is not ostivo %f"
grep -qx 'MimeType=application/x-ostivo-design;' "$share/applications/$id.desktop" ||
  fail "the desktop entry does not take design files"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "installed metainfo"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"

# Each PNG is the size its folder says: width and height from the PNG header.
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  width=$((((w1 * 256 + w2) * 256 + w3) * 256 + w4))
  height=$((((h1 * 256 + h2) * 256 + h3) * 256 + h4))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is ${width}x$height"
done

# The MIME package compiles, and its glob names the design files.
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" || fail "update-mime-database"
grep -q 'application/x-ostivo-design:\*\.ostivo' "$work/mime/globs2" || fail "no glob for *.ostivo"

# The package.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack"
deb=$work/package/ostivo_${version}_amd64.deb
if [ -f "$deb" ]; then
  contents=$(dpkg-deb -c "$deb")
  for file in ./usr/bin/ostivo "./usr/share/applications/$id.desktop" \
      "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/mime/packages/$id.xml" \
      "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
      "./$module"; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
  done
  # The 3D view's module, among Debian's private libraries of the program.
  grep -q " ./usr/lib/[^/]*/ostivo/libostivo-pipe-scene.so\$" <<<"$contents" ||
    fail "the package lacks the 3D view's module"
  [ "$(dpkg-deb -f "$deb" Package)" = ostivo ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
  depends=$(dpkg-deb -f "$deb" Depends)
  # The 3D view's libraries, and the QML modules it loads at run time.
  for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 libc6 \
      libqt6quick3d6 libqt6quickwidgets6 qml6-module-qtquick qml6-module-qtqml-workerscript \
      qml6-module-quick3d; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
  done
  # OpenCASCADE comes in through the STEP writer module's own libraries, not the program's.
  for library in libocct-data-exchange libocct-foundation libocct-modeling-algorithms; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
  done
  for field in Maintainer Section Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field"
  done
  for field in Homepage; do
    [ -z "$(dpkg-deb -f "$deb" "$field")" ] || fail "$field names an address the program does not have"
  done
  dpkg-deb -x "$deb" "$work/unpacked"
  if readelf -d "$work/unpacked/usr/bin/ostivo" | grep -q 'NEEDED.*libTK'; then
    fail "the program links OpenCASCADE, which only its STEP writer module should"
  fi
  readelf -d "$work/unpacked/$module" | grep -q 'NEEDED.*libTKSTEP' ||
    fail "the STEP writer module does not link OpenCASCADE's STEP library"
  # Without a display, as over ssh: the answers and an export need none.
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/unpacked/usr/bin/ostivo" --version) ||
    fail "--version"
  [ "$answer" = "Ostivo $version" ] || fail "--version says '$answer'"
  zcat "$work/unpacked/usr/share/man/man1/ostivo.1.gz" | grep -q '^\.SH EXIT STATUS' ||
    fail "the manual page has no EXIT STATUS"
  zcat "$work/unpacked/usr/share/doc/ostivo/changelog.gz" | head -1 | grep -q "^ostivo ($version) " ||
    fail "the changelog does not start with version $version"
  design=$work/engine.ostivo
  printf '%s' '{"format": "ostivo-design", "version": 1, "P": "24", "V": "167", "r": "7500",
    "Qep": "185", "ExhaustWidth": "35", "ExhaustHeight": "25", "ExhaustDiameter": "33.4",
    "Port": "diameter"}' >"$design"
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/unpacked/usr/bin/ostivo" \
      export "$design" --report "$work/engine.txt" --templates "$work/engine.dxf" \
      --pipe "$work/engine.step") || fail "export"
  grep -q 'L01' "$work/engine.txt" || fail "the exported report has no L01"
  grep -q 'AC1015' "$work/engine.dxf" || fail "the exported DXF is not AutoCAD 2000"
  # The installed program finds its STEP writer module.
  head -c 13 "$work/engine.step" | grep -qx 'ISO-10303-21;' || fail "the exported STEP is not a STEP file"
else
  fail "no $deb"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures packaging checks failed" >&2
  exit 1
fi
echo "The desktop files and the package pass every check."
