#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack, checks what it holds and declares,
# unpacks it into a scratch root and runs the unpacked varguna-cli.
#   package_test.sh CPACK CPACK_CONFIG SCRATCH_DIR ICON0_PNG
set -euo pipefail
cpack=$1 config=$2 scratch=$3 icon0=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" --config "$config" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack did not build the package"
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $scratch/out"
deb=${debs[0]}

contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/varguna usr/bin/varguna-cli usr/share/applications/varguna.desktop \
    usr/share/icons/hicolor/32x32/apps/varguna.png usr/share/metainfo/ru.varguna.varguna.metainfo.xml; do
    grep -Eq " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -Eq "(^|, )$p( |,|\$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in fonts-wine fonts-urw-base35; do
    grep -Eq "(^|, )$p( |,|\$)" <<<"$recommends" || fail "Recommends lacks $p: $recommends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
cmp -s "$root/usr/share/icons/hicolor/32x32/apps/varguna.png" "$icon0" ||
    fail "the installed icon is not the program's ICON0 picture"
[ -x "$root/usr/bin/varguna" ] || fail "/usr/bin/varguna is not executable"

# The installed metadata, where the validators are at hand (the package.metadata test needs them).
if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/varguna.desktop" ||
        fail "desktop-file-validate refuses the installed desktop entry"
    appstreamcli validate-tree --no-net "$root" >"$scratch/validate-tree.log" 2>&1 || {
        cat "$scratch/validate-tree.log" >&2
        fail "appstreamcli refuses the installed tree"
    }
fi

out=$("$root/usr/bin/varguna-cli" calc --region central --insulation 1)
first=$(head -n 1 <<<"$out")
[ "$first" = "Мощность котла, кВт: 7.8" ] || fail "unpacked varguna-cli printed: $out"

echo "package ok: $(basename "$deb")"
