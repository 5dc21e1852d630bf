#!/usr/bin/env bash
# The desktop integration and the installed tree, checked as a distribution would.
#   check_packaging.sh desktop  SRC          the menu entries: valid, icons and file type agree
#   check_packaging.sh metainfo SRC VERSION  the software-centre files: valid, this release
#   check_packaging.sh mime     SRC          the .not file type, through the MIME database
#   check_packaging.sh install  BUILD        cmake --install into a DESTDIR, the programs run
#   check_packaging.sh links    ORTIX_CLI ORTIX_CLI_QT SARVO_CLI   the Qt libraries the tools need
set -euo pipefail

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
finish() { [ "$failures" -eq 0 ] || exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mode=${1:?mode}
shift

# The value of KEY in a desktop file's main group.
desktop_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }
# The type the mime file declares.
mime_type_of() { sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$1"; }

case "$mode" in
desktop)
  src=$1
  for d in "$src"/packaging/ortix.desktop "$src"/packaging/sarvo.desktop; do
    desktop-file-validate "$d" || fail "$d does not validate"
    icon=$(desktop_value "$d" Icon)
    [ -f "$src/packaging/$icon.svg" ] || fail "$d names icon '$icon', which packaging/ lacks"
    program=$(desktop_value "$d" Exec | cut -d' ' -f1)
    [ "$program" = "$(basename "$d" .desktop)" ] || fail "$d starts '$program'"
  done
  # Ortix opens the file it is given, and says which type it opens.
  [ "$(desktop_value "$src/packaging/ortix.desktop" Exec)" = "ortix %f" ] || fail "ortix Exec"
  [ "$(desktop_value "$src/packaging/ortix.desktop" MimeType)" = \
    "$(mime_type_of "$src/packaging/ortix.xml");" ] || fail "ortix MimeType is not the .not type"
  ;;
metainfo)
  src=$1 version=$2
  for m in "$src"/packaging/*.metainfo.xml; do
    appstreamcli validate --no-net --pedantic "$m" || fail "$m does not validate"
    grep -q "<release version=\"$version\"" "$m" || fail "$m: no release $version"
    launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$m")
    [ -f "$src/packaging/$launchable" ] || fail "$m launches '$launchable', which is missing"
    # Every screenshot is one of the repository's images, under its project address.
    shots=$(sed -n 's/.*<image>.*\/docs\/screenshots\/\([^<]*\)<\/image>.*/\1/p' "$m")
    [ -n "$shots" ] || fail "$m has no screenshot"
    for s in $shots; do
      [ -f "$src/docs/screenshots/$s" ] || fail "$m shows $s, which docs/screenshots lacks"
    done
  done
  grep -q "<mediatype>$(mime_type_of "$src/packaging/ortix.xml")</mediatype>" \
    "$src/packaging/org.example.ortix.metainfo.xml" || fail "ortix metainfo lacks the .not type"
  ;;
mime)
  src=$1
  mkdir -p "$tmp/mime/packages"
  cp "$src/packaging/ortix.xml" "$tmp/mime/packages/"
  # The database builder rejects a file that is not well-formed or not of the schema.
  XDG_DATA_HOME=$tmp XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2>"$tmp/err" || fail "update-mime-database: $(cat "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "update-mime-database warns: $(cat "$tmp/err")"
  type=$(mime_type_of "$src/packaging/ortix.xml")
  grep -qx "[0-9]*:$type:\*\.not" "$tmp/mime/globs2" || fail "*.not is not $type: $(cat "$tmp/mime/globs2")"
  grep -qx "$type text/plain" "$tmp/mime/subclasses" || fail "$type is not a kind of text/plain"
  [ -f "$tmp/mime/${type}.xml" ] || fail "no entry for $type"
  grep -q 'xml:lang="it"' "$tmp/mime/${type}.xml" || fail "$type has no Italian comment"
  ;;
install)
  build=$1
  dest=$tmp/root
  DESTDIR=$dest cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1 \
    || { cat "$tmp/log" >&2; fail "cmake --install failed"; finish; }
  for f in usr/bin/ortix usr/bin/sarvo usr/bin/ortix-cli usr/bin/ortix-cli-qt usr/bin/sarvo-cli; do
    [ -x "$dest/$f" ] || fail "$f is not installed as a program"
  done
  for f in usr/share/applications/ortix.desktop usr/share/applications/sarvo.desktop \
           usr/share/icons/hicolor/scalable/apps/ortix.svg \
           usr/share/icons/hicolor/scalable/apps/sarvo.svg \
           usr/share/mime/packages/ortix.xml \
           usr/share/metainfo/org.example.ortix.metainfo.xml \
           usr/share/metainfo/org.example.sarvo.metainfo.xml; do
    [ -f "$dest/$f" ] || fail "$f is not installed"
  done
  # Nothing else: no libraries, headers or test programs.
  extra=$(cd "$dest" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/' || true)
  [ -z "$extra" ] || fail "installed beyond the programs and their data: $extra"
  # The installed programs run from their place, without the build tree.
  "$dest/usr/bin/ortix-cli" --help >"$tmp/help" || fail "installed ortix-cli --help fails"
  grep -q '^Uso:' "$tmp/help" || fail "ortix-cli --help printed: $(head -c 300 "$tmp/help")"
  # The installed ortix-cli hands a plot to the ortix-cli-qt beside it, and nothing on PATH.
  printf 'S,50,40\r\nA,0,0,0,0,64.0312\r\nB,100,0,0,0,64.0312\r\nC,100,100,0,0,78.1025\r\n' >"$tmp/s.not"
  PATH=/nonexistent "$dest/usr/bin/ortix-cli" plot "$tmp/s.not" -o "$tmp/s.svg" 2>"$tmp/err" \
    || fail "installed ortix-cli plot fails: $(cat "$tmp/err")"
  grep -q '<svg' "$tmp/s.svg" 2>/dev/null || fail "installed ortix-cli plot wrote no SVG"
  "$dest/usr/bin/sarvo-cli" 3 4 5 "" "" "" >"$tmp/out" || fail "installed sarvo-cli fails"
  # A 3-4-5 triangle: a right angle (100 gon) opposite side 5, area 6, circles of radii 1, 2.5.
  grep -qx ' 100' "$tmp/out" || fail "sarvo-cli: no right angle: $(cat "$tmp/out")"
  for line in 'Area = 6.000' 'Raggio Cerchio Inscritto = 1.000' \
              'Raggio Cerchio Circoscritto = 2.500'; do
    grep -qxF "$line" "$tmp/out" || fail "sarvo-cli lacks '$line': $(cat "$tmp/out")"
  done
  ;;
links)
  ortix_cli=$1 ortix_cli_qt=$2 sarvo_cli=$3
  needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
  # The text tools load no Qt at all, not even through a library they load.
  for tool in "$ortix_cli" "$sarvo_cli"; do
    qt=$(needed "$tool" | grep -i qt || true)
    [ -z "$qt" ] || fail "$(basename "$tool") links Qt: $qt"
    qt=$(ldd "$tool" | grep -i -e qt -e icu -e fontconfig || true)
    [ -z "$qt" ] || fail "$(basename "$tool") loads $qt"
  done
  # What draws needs QtGui and QtSvg, neither widgets nor printer support.
  for lib in libQt6Widgets libQt6PrintSupport; do
    ! needed "$ortix_cli_qt" | grep -q "^$lib" || fail "ortix-cli-qt links $lib"
  done
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac
finish
