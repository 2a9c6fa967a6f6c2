#!/usr/bin/env bash
# Makes the batch fixtures of this folder the way a Russian user's spreadsheet saves them: a sheet
# of eight houses (a Cyrillic name and address, areas with decimals and digit groups, consumers and
# insulation shown as "0,00", regions as the window's items) saved by LibreOffice Calc under a
# Russian locale. Not run by the tests (they need no spreadsheet); run it by hand to remake them.
#   default.csv         the default CSV export: with no options LibreOffice writes it in
#                       Windows-1252 whatever the locale and language, so its Cyrillic cells
#                       are "?" (its sheet names the regions north/central/south)
#   comma-utf8.csv      "," UTF-8, numbers as shown
#   semicolon-utf8.csv  ";" UTF-8, numbers as shown
#   semicolon-1251.csv  ";" Windows-1251 (character set 34), numbers as shown
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=ru_RU.UTF-8

sheet() {  # sheet FILE REGION_NORTH REGION_CENTRAL REGION_SOUTH
    python3 - "$@" <<'PY'
import sys
path, north, central, south = sys.argv[1:]
houses = [
    ("Дом Ивановых", "ул. Лесная, 5", north, 1, 95.5, 0, 3),
    ("Дача «Берёзка»", "СНТ Ромашка", central, 3, 1250.5, 2.5, 4),
    ("Коттедж №3", "пос. Южный", south, 0, 180, 0, 2),
    ("Баня", "", north, 2, 24.75, 1.25, 1),
    ("Гостевой дом", "д. Ёлкино", central, 1, 12345.67, 0, 6),
    ("Мастерская", "пр. Мира, 10", south, 3, 60, 5, 0),
    ("Дом Петровых", "ул. Садовая, 1", central, 0, 140.2, 0, 3),
    ("Флигель", "", north, 2, 48, 0.5, 2),
]
def text(t):
    if not t:
        return '<table:table-cell/>'
    return f'<table:table-cell office:value-type="string"><text:p>{t}</text:p></table:table-cell>'
def num(v, style):
    return (f'<table:table-cell table:style-name="{style}" office:value-type="float" '
            f'office:value="{v}"><text:p>{v}</text:p></table:table-cell>')
header = ("Название", "Адрес", "region", "insulation", "area", "extra", "consumers")
rows = ['<table:table-row>' + ''.join(text(h) for h in header) + '</table:table-row>']
for name, address, region, insulation, area, extra, consumers in houses:
    rows.append('<table:table-row>' + text(name) + text(address) + text(region) +
                num(insulation, "whole") + num(area, "grouped") + num(extra, "grouped") +
                num(consumers, "whole") + '</table:table-row>')
body = "\n".join(rows)
open(path, "w", encoding="utf-8").write(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles>
 <style:default-style style:family="table-cell"><style:text-properties fo:language="ru" fo:country="RU"/></style:default-style>
</office:styles>
<office:automatic-styles>
 <number:number-style style:name="N2G" number:language="ru" number:country="RU"><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/></number:number-style>
 <number:number-style style:name="N2" number:language="ru" number:country="RU"><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1"/></number:number-style>
 <style:style style:name="grouped" style:family="table-cell" style:data-style-name="N2G"/>
 <style:style style:name="whole" style:family="table-cell" style:data-style-name="N2"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Дома">
<table:table-column table:number-columns-repeated="7"/>
{body}
</table:table></office:spreadsheet></office:body></office:document>
''')
PY
}

convert() {  # convert SHEET FILTER OUT
    soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to "$2" \
        --outdir "$work/out" "$1" >/dev/null
    mv "$work/out/$(basename "${1%.fods}").csv" "$3"
}

sheet "$work/words.fods" north central south
sheet "$work/items.fods" "Северный район" "Центральный район" "Южный район"
convert "$work/words.fods" csv "$here/default.csv"
convert "$work/items.fods" 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1049' "$here/comma-utf8.csv"
convert "$work/items.fods" 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1049' "$here/semicolon-utf8.csv"
convert "$work/items.fods" 'csv:Text - txt - csv (StarCalc):59,34,34,1,,1049' "$here/semicolon-1251.csv"
