#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr, as the Debian package does, and checks
# the tree: the programs, their manual and supplied database where the programs look for them,
# and the launchers, metadata, icons and file types as the desktop's own tools read them.
set -euo pipefail
build=$1
stage=$(mktemp -d)
program=
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$stage"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
id=org.example.contabilita
mime=$usr/share/mime/packages/contabilita.xml
[ -f "$mime" ] || fail "no MIME package"

for p in spesario quotella scadella; do
  [ -x "$usr/bin/$p" ] || fail "bin/$p"
  desktop=$usr/share/applications/$id.$p.desktop
  [ -f "$desktop" ] || fail "no launcher for $p"
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "$report"
  [ -z "$report" ] || fail "$report"
  appstreamcli validate --no-net "$usr/share/metainfo/$id.$p.metainfo.xml" >/dev/null ||
    fail "$(appstreamcli validate --no-net "$usr/share/metainfo/$id.$p.metainfo.xml")"
  grep -q "<launchable type=\"desktop-id\">$id.$p.desktop</launchable>" \
    "$usr/share/metainfo/$id.$p.metainfo.xml" || fail "metadata of $p names another launcher"
  grep -qx "Icon=$id.$p" "$desktop" || fail "icon of $p"
  [ -f "$usr/share/icons/hicolor/scalable/apps/$id.$p.svg" ] || fail "no icon for $p"
  grep -qx 'Categories=Office;Finance;' "$desktop" || fail "categories of $p"
  for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    grep -q "<mime-type type=\"$type\">" "$mime" || fail "$type is not defined"
  done
done
grep -qx 'Exec=spesario %f' "$usr/share/applications/$id.spesario.desktop" || fail "Exec of spesario"
grep -qx 'Exec=quotella %f' "$usr/share/applications/$id.quotella.desktop" || fail "Exec of quotella"
grep -qx 'Exec=scadella' "$usr/share/applications/$id.scadella.desktop" || fail "Exec of scadella"

# The manual where the program looks from bin/: ../share/<program>/help/.
[ -f "$usr/share/spesario/help/index.html" ] || fail "no manual of spesario"

# The reminder program's empty database: a SQLite file carrying Scadella's id...
supplied=$usr/share/scadella/Scadella.mdb
[ "$(head -c 15 "$supplied")" = "SQLite format 3" ] || fail "the supplied database is no SQLite file"
[ "$(dd if="$supplied" bs=1 skip=68 count=4 status=none)" = "SCAD" ] ||
  fail "the supplied database is not Scadella's"

# The file types as the desktop's own tools see them, from the installed package compiled with
# the system's types into a MIME database of the test's own: GIO reads it, and xdg-mime asks GIO
# as it does on a GNOME desktop. Each file is typed by its header, whatever its name.
mimedata=$stage/mimedata
mkdir -p "$mimedata/mime/packages" "$stage/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime" "$mimedata/mime/packages/"
update-mime-database "$mimedata/mime" >/dev/null 2>&1 || fail "update-mime-database"
sqlitefile() { sqlite3 "$1" "PRAGMA application_id=$2; CREATE TABLE t(x);" || fail "sqlite3 $1"; }
sqlitefile "$stage/files/casa.mdb" $((0x53504553))
sqlitefile "$stage/files/titoli.mdb" $((0x51554f54))
sqlitefile "$stage/files/altro.mdb" $((0x414c5452))
cp "$stage/files/casa.mdb" "$stage/files/casa senza nome"
cp "$supplied" "$stage/files/Scadella.mdb"
printf '\000\001\000\000Standard Jet DB\000' >"$stage/files/access.mdb"
echo "non sono un database" >"$stage/files/note.mdb"
: >"$stage/files/vuoto.mdb"
typeof() {
  local by=$1 file=$stage/files/$2
  case $by in
    gio) XDG_DATA_DIRS=$mimedata XDG_DATA_HOME=$mimedata gio info -a standard::content-type "$file" |
           sed -n 's/^ *standard::content-type: //p' ;;
    xdg-mime) XDG_DATA_DIRS=$mimedata XDG_DATA_HOME=$mimedata XDG_CURRENT_DESKTOP=GNOME \
                xdg-mime query filetype "$file" ;;
  esac
}
for by in gio xdg-mime; do
  command -v "$by" >/dev/null || fail "$by is not installed"
  while IFS='|' read -r name expected; do
    got=$(typeof "$by" "$name")
    [ "$got" = "$expected" ] || fail "$by types $name as '$got', not $expected"
  done <<'TYPES'
casa.mdb|application/x-spesario
casa senza nome|application/x-spesario
titoli.mdb|application/x-quotella
Scadella.mdb|application/x-scadella
altro.mdb|application/vnd.ms-access
access.mdb|application/vnd.ms-access
note.mdb|application/vnd.ms-access
TYPES
  got=$(typeof "$by" vuoto.mdb)
  case $got in application/x-spesario|application/x-quotella) fail "$by types an empty .mdb as $got" ;; esac
done

# ... which the installed program, at its first start, copies into the user's data folder.
export HOME=$stage/home XDG_CONFIG_HOME=$stage/home/config XDG_DATA_HOME=$stage/home/data
export XDG_RUNTIME_DIR=$stage/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$usr/bin/scadella" >"$stage/scadella.log" 2>&1 &
program=$!
copied=$XDG_DATA_HOME/Scadella/Scadella.mdb
for _ in $(seq 1 600); do
  [ -s "$copied" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -s "$copied" ] && [ "$(dd if="$copied" bs=1 skip=68 count=4 status=none)" = "SCAD" ] ||
  fail "the installed scadella did not start from its supplied database: $(cat "$stage/scadella.log")"
echo "installation checked"
