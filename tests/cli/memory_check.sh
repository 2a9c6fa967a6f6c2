#!/bin/sh
# One 10 MB line of commas in a batch table: the companion reports that line and goes on, and its
# peak memory (as /usr/bin/time -v measures it) stays under 64 MB.
#   memory_check.sh CLI WORK_DIR
set -eu
cli=$1
dir=$2
mkdir -p "$dir"
table="$dir/commas.csv"
{
    echo "region,insulation,area,extra,consumers"
    head -c 10485760 /dev/zero | tr '\0' ','
    echo
    echo "central,1,120,0,3"
} >"$table"
set +e
/usr/bin/time -v "$cli" batch "$table" >"$dir/out" 2>"$dir/err"
rc=$?
set -e
peak_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$dir/err")
echo "exit status $rc, peak memory $peak_kb kB"
[ "$rc" = 1 ] || { echo "expected exit status 1"; cat "$dir/err"; exit 1; }
grep -q "^varguna-cli batch: line 2: more than 64 fields" "$dir/err" || { echo "line 2 not reported"; cat "$dir/err"; exit 1; }
grep -q "^central,1,120,0,3,7.8,150," "$dir/out" || { echo "the row after it is missing"; exit 1; }
[ -n "$peak_kb" ] && [ "$peak_kb" -lt 65536 ] || { echo "peak memory $peak_kb kB is not under 64 MB"; exit 1; }
rm -f "$table"
