#!/bin/sh
# Runs one Qt Test program for CTest; the arguments are its command line.
# A skipped case (QSKIP) leaves the program's exit code at 0, so CTest
# would show the program as passed: when the program passed and its output
# shows a skipped case, this exits 77, which CTest reports as skipped. Any
# other exit code, a failure's included, is passed on as it is, and the
# output is passed on as it comes.
salida=$(mktemp) || exit 1
codigo=$(mktemp) || exit 1
trap 'rm -f "$salida" "$codigo"' EXIT
{
    "$@" 2>&1
    echo "$?" >"$codigo"
} | tee "$salida"
resultado=$(cat "$codigo")
if [ "$resultado" = 0 ] && grep -q '^SKIP   : ' "$salida"; then
    exit 77
fi
exit "${resultado:-1}"
