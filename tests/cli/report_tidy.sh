#!/bin/sh
# The report page is valid HTML: tidy reports neither an error nor a warning.
#   report_tidy.sh CLI TIDY WORK_DIR
set -eu
cli=$1
tidy=$2
dir=$3
mkdir -p "$dir"
for house in "central 1" "central 3" "north 0"; do
    set -- $house
    "$cli" report --region "$1" --insulation "$2" --output "$dir/report.html"
    "$tidy" -e -q "$dir/report.html" || { echo "tidy: $house"; exit 1; }
done
