#!/usr/bin/env bash
# Builds the two Debian packages from the build tree with CPack, checks what each holds and
# declares, unpacks both into a scratch root and runs the unpacked varguna-cli.
#   package_test.sh CPACK CPACK_CONFIG SCRATCH_DIR ICON0_PNG AGREEMENT_TXT
set -euo pipefail
cpack=$1 config=$2 scratch=$3 icon0=$4 agreement=$5

source "$(dirname "${BASH_SOURCE[0]}")/package_lib.sh"

build_packages "$cpack" "$config" "$scratch"
shopt -s nullglob
gui_debs=("$scratch"/out/varguna_*.deb)
cli_debs=("$scratch"/out/varguna-cli_*.deb)
all_debs=("$scratch"/out/*.deb)
shopt -u nullglob
[ ${#gui_debs[@]} -eq 1 ] && [ ${#cli_debs[@]} -eq 1 ] && [ ${#all_debs[@]} -eq 2 ] ||
    fail "expected varguna_*.deb and varguna-cli_*.deb in $scratch/out, found: ${all_debs[*]:-none}"
gui=${gui_debs[0]} cli=${cli_debs[0]}

# has_files DEB PATH...: every PATH is in DEB.
has_files() {
    local deb=$1 contents path
    shift
    contents=$(dpkg-deb --contents "$deb")
    for path in "$@"; do
        grep -Eq " \./$path\$" <<<"$contents" || fail "$(basename "$deb") lacks /$path"
    done
}
# field_has DEB FIELD PACKAGE...: the control FIELD names every PACKAGE.
field_has() {
    local deb=$1 field=$2 value p
    shift 2
    value=$(dpkg-deb -f "$deb" "$field")
    for p in "$@"; do
        grep -Eq "(^|, )$p( |,|\$)" <<<"$value" || fail "$(basename "$deb"): $field lacks $p: $value"
    done
}

icon_sizes=(16 32 48 64 128 256)
icons=()
for s in "${icon_sizes[@]}"; do icons+=("usr/share/icons/hicolor/${s}x${s}/apps/varguna.png"); done
has_files "$gui" usr/bin/varguna usr/share/applications/varguna.desktop \
    usr/share/metainfo/ru.varguna.varguna.metainfo.xml usr/share/man/man1/varguna.1.gz \
    usr/share/doc/varguna/copyright usr/share/doc/varguna/changelog.gz "${icons[@]}"
has_files "$cli" usr/bin/varguna-cli usr/share/man/man1/varguna-cli.1.gz \
    usr/share/doc/varguna-cli/copyright usr/share/doc/varguna-cli/changelog.gz

# Each program lives in one package only.
! dpkg-deb --contents "$gui" | grep -q 'usr/bin/varguna-cli' || fail "varguna also holds varguna-cli"
! dpkg-deb --contents "$cli" | grep -Eq 'usr/bin/varguna$' || fail "varguna-cli also holds varguna"

# Library dependencies as dpkg-shlibdeps finds them: Qt for the window, none for the companion.
field_has "$gui" Depends libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 libc6 fonts-wine
field_has "$gui" Recommends fonts-urw-base35
field_has "$gui" Recommends qt6-translations-l10n
field_has "$cli" Depends libstdc\\+\\+6 libc6
if dpkg-deb -f "$cli" Depends | grep -qi 'qt'; then
    fail "varguna-cli depends on Qt: $(dpkg-deb -f "$cli" Depends)"
fi

root=$scratch/root
dpkg-deb -x "$gui" "$root"
dpkg-deb -x "$cli" "$root"
[ -x "$root/usr/bin/varguna" ] || fail "/usr/bin/varguna is not executable"

# The theme icons: one PNG per size, of that size; the 32-pixel one is the program's ICON0.
for s in "${icon_sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${s}x${s}/apps/varguna.png"
    # PNG: width and height are the big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    [ "$dims" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $dims"
done
cmp -s "$root/usr/share/icons/hicolor/32x32/apps/varguna.png" "$icon0" ||
    fail "the installed 32x32 icon is not the program's ICON0 picture"

# Both packages carry the same machine-readable copyright whose licence text is the agreement
# and a changelog naming this version.
for pkg in varguna varguna-cli; do
    doc="$root/usr/share/doc/$pkg"
    head -n 1 "$doc/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$pkg: the copyright file is not in the machine-readable format"
    # The stand-alone licence paragraph, its continuation lines joined (" ." is an empty line).
    licence=$(awk 'prev == "" && $0 == "License: Varguna-EULA" { on = 1; next } { prev = $0 } on' \
        "$doc/copyright" | grep -v '^ \.$' | tr -s ' \n' '  ')
    [ "$(tr -s ' \n' '  ' <"$agreement" | sed 's/^ //;s/ $//')" = "$(sed 's/^ //;s/ $//' <<<"$licence")" ] ||
        fail "$pkg: the copyright file's licence text is not the end-user agreement"
    version=$(gzip -dc "$doc/changelog.gz" | head -n 1 | sed -n 's/^varguna (\([^)]*\)).*/\1/p')
    [ "$version" = "$(dpkg-deb -f "$gui" Version)" ] ||
        fail "$pkg: changelog.gz starts with version '$version'"
done

# Every place that names the version names the packages' version.
version=$(dpkg-deb -f "$gui" Version)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
    "$root/usr/share/metainfo/ru.varguna.varguna.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || fail "the AppStream metadata's latest release is '$release', not $version"
for page in varguna varguna-cli; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"Варгуна $version\"" ||
        fail "$page(1) does not name version $version"
done

# The installed metadata, where the validators are at hand.
if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/varguna.desktop" ||
        fail "desktop-file-validate refuses the installed desktop entry"
    appstreamcli validate-tree --no-net "$root" >"$scratch/validate-tree.log" 2>&1 || {
        cat "$scratch/validate-tree.log" >&2
        fail "appstreamcli refuses the installed tree"
    }
fi

# The unpacked companion runs: a calculation, and its version.
out=$("$root/usr/bin/varguna-cli" calc --region central --insulation 1) ||
    fail "unpacked varguna-cli calc failed: $out"
expected=$'Мощность котла, кВт: 7.8\nОбъем бойлера, литров: 150\nЗначения поиска: 7 8 9 10'
[ "$(head -n 3 <<<"$out")" = "$expected" ] || fail "unpacked varguna-cli calc printed: $out"
version_out=$("$root/usr/bin/varguna-cli" --version) || fail "unpacked varguna-cli --version failed"
[ "$version_out" = "varguna-cli (Варгуна) $(dpkg-deb -f "$cli" Version)" ] ||
    fail "unpacked varguna-cli --version printed: $version_out"

echo "packages ok: $(basename "$gui") $(basename "$cli")"
