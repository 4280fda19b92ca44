#!/bin/sh
# Runs a test program as an ordinary user, so that file modes bind it.
# Root ignores them: as root the program runs through setpriv as the user
# and group 65534, from a copy in a folder of its own that this user can
# reach, with that folder as its temporary folder and home.
# Exit code 77 (a skipped test for CTest) when that cannot be done.
programa="$1"
shift
if [ "$(id -u)" != 0 ]; then
    exec "$programa" "$@"
fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIP: running as root and setpriv is missing; file modes cannot be tested"
    exit 77
fi
carpeta=$(mktemp -d) || exit 1
trap 'rm -rf "$carpeta"' EXIT
chmod 755 "$carpeta"
mkdir "$carpeta/tmp"
chown 65534:65534 "$carpeta/tmp"
cp "$programa" "$carpeta/prueba"
chmod 755 "$carpeta/prueba"
cd "$carpeta" || exit 1
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -u XDG_RUNTIME_DIR HOME="$carpeta/tmp" TMPDIR="$carpeta/tmp" "$carpeta/prueba" "$@"
