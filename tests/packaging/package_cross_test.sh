#!/usr/bin/env bash
# The companion's Debian package from a cross build: CPack makes varguna-cli_VERSION_ARCH.deb,
# which holds a program for that processor and names the target's library packages (not the
# host's cross-compiler packages); unpacked into a scratch root it runs under the emulator.
#   package_cross_test.sh CPACK CPACK_CONFIG SCRATCH_DIR ARCH ELF_MACHINE EMULATOR...
set -euo pipefail
cpack=$1 config=$2 scratch=$3 arch=$4 machine=$5
shift 5
emulator=("$@")

source "$(dirname "${BASH_SOURCE[0]}")/package_lib.sh"

build_packages "$cpack" "$config" "$scratch"
shopt -s nullglob
debs=("$scratch"/out/*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one package in $scratch/out, found: ${debs[*]:-none}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "varguna-cli_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
    fail "Architecture: $(dpkg-deb -f "$deb" Architecture)"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 'libstdc\+\+6'; do
    grep -Eq "(^|, )$p( |,|\$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done
if grep -Eqi 'cross|qt' <<<"$depends"; then fail "Depends names a host or Qt package: $depends"; fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/varguna-cli
[ -x "$program" ] || fail "/usr/bin/varguna-cli is not executable"
[ -f "$root/usr/share/man/man1/varguna-cli.1.gz" ] || fail "the manual page is missing"
[ -f "$root/usr/share/doc/varguna-cli/copyright" ] || fail "the copyright file is missing"
# ELF e_machine, the little-endian word at byte 18.
elf_machine=$(od -An -tu2 -j18 -N2 "$program" | tr -d ' ')
[ "$elf_machine" = "$machine" ] || fail "the program is for ELF machine $elf_machine, not $machine"

version_out=$("${emulator[@]}" "$program" --version) || fail "varguna-cli --version failed"
[ "$version_out" = "varguna-cli (Варгуна) $version" ] || fail "--version printed: $version_out"
out=$("${emulator[@]}" "$program" calc --region central --insulation 1) ||
    fail "varguna-cli calc failed: $out"
expected=$'Мощность котла, кВт: 7.8\nОбъем бойлера, литров: 150\nЗначения поиска: 7 8 9 10'
[ "$(head -n 3 <<<"$out")" = "$expected" ] || fail "varguna-cli calc printed: $out"
echo "package ok: $(basename "$deb")"
