#!/usr/bin/env bash
# The release is the same from any clone: two clean clones of this checkout's commit, in folders
# of different paths and names, each run scripts/release; each output folder holds exactly the
# five files and checks against its SHA256SUMS, and the two SHA256SUMS are the same (where they
# are not, diffoscope shows how each differing file differs). lintian finds neither an error nor
# a warning in the three packages; the site's tarball unpacks into one folder, owned by root,
# whose files a plain static server (python3 -m http.server) hands out as they are; and, when
# tests/web has its libraries (npm ci --prefix tests/web), the browser tests of the houses run
# against the unpacked site and the companion unpacked from the amd64 package.
#   tests/release/release_test.sh [WORK_DIR]     (default: a temporary folder, removed after)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

server=
if [ -n "${1:-}" ]; then
    work=$(realpath -m -- "$1")
    rm -rf "$work"
    mkdir -p "$work"
    trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/varguna-release.XXXXXX")
    trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
fi

commit=$(git -C "$root" rev-parse HEAD)
if [ -n "$(git -C "$root" status --porcelain)" ]; then
    echo "release_test: the checkout has changes not committed; commit ${commit:0:12} is tested"
fi

# Two clones, apart from each other and from this checkout: nothing is shared but the commit.
clones=("$work/a/varguna" "$work/second-place/deeper/v")
outs=("$work/dist-a" "$work/dist-b")
for i in 0 1; do
    clone=${clones[$i]}
    git clone --quiet --no-local --no-checkout "$root" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    start=$SECONDS
    "$clone/scripts/release" "${outs[$i]}" || fail "scripts/release failed in $clone"
    echo "release_test: scripts/release in $clone took $((SECONDS - start)) s"
done

a=${outs[0]} b=${outs[1]}
mapfile -t names < <(awk '{print $2}' "$a/SHA256SUMS")
version=$(sed -n 's/^varguna_\(.*\)_amd64\.deb$/\1/p' <<<"$(printf '%s\n' "${names[@]}")")
[ -n "$version" ] || fail "SHA256SUMS names no varguna_VERSION_amd64.deb: ${names[*]}"
expected="SHA256SUMS varguna-cli_${version}_amd64.deb varguna-cli_${version}_arm64.deb"
expected+=" varguna-web-${version}.tar.gz varguna_${version}_amd64.deb"
for out in "$a" "$b"; do
    held=$(cd "$out" && LC_ALL=C ls -A | tr '\n' ' ' | sed 's/ $//')
    [ "$held" = "$expected" ] || fail "$out holds: $held; expected: $expected"
    (cd "$out" && sha256sum --quiet -c SHA256SUMS) ||
        fail "$out does not check against its SHA256SUMS"
done

if ! cmp -s "$a/SHA256SUMS" "$b/SHA256SUMS"; then
    diff "$a/SHA256SUMS" "$b/SHA256SUMS" >&2 || true
    for f in "${names[@]}"; do
        cmp -s "$a/$f" "$b/$f" && continue
        if command -v diffoscope >/dev/null; then
            echo "--- diffoscope $f (the first 200 lines; all in $work/diffoscope-$f.txt)" >&2
            diffoscope --text "$work/diffoscope-$f.txt" "$a/$f" "$b/$f" >/dev/null 2>&1 || true
            head -n 200 "$work/diffoscope-$f.txt" >&2
        fi
    done
    fail "two clones of commit ${commit:0:12} made different files"
fi
echo "release_test: both clones made the same files:"
cat "$a/SHA256SUMS"

# lintian: no error, no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$a"/*.deb ||
    fail "lintian reports errors or warnings in the packages"

# The tarball: one folder, root's files, the page at its top; every file the service worker keeps
# is there.
tarball=$a/varguna-web-$version.tar.gz
listing=$(tar -tvzf "$tarball")
if grep -v " 0/0 " <<<"$listing" | grep -q .; then fail "members not owned by 0/0: $listing"; fi
if tar -tzf "$tarball" | grep -v "^varguna-web-$version/" | grep -q .; then
    fail "the tarball has members outside varguna-web-$version/"
fi
tar -xzf "$tarball" -C "$work"
site=$work/varguna-web-$version
[ -f "$site/index.html" ] || fail "the unpacked site has no index.html"
mapfile -t kept < <(sed -n "s/^ *'\.\/\(.\+\)',\$/\1/p" "$site/site-files.js")
((${#kept[@]} >= 5)) || fail "site-files.js lists ${#kept[@]} files"
for f in "${kept[@]}"; do
    [ -f "$site/$f" ] || fail "the site lacks $f, which site-files.js lists"
done

# Served by a plain static server, each file comes back whole with the type a browser needs.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$work/http.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    curl -fs -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.2
done
for f in "" "${kept[@]}" sw.js site-files.js; do
    served=$work/served
    type=$(curl -fs -o "$served" -w '%{content_type}' "http://127.0.0.1:$port/$f") ||
        fail "the server did not hand out /$f"
    cmp -s "$served" "$site/${f:-index.html}" || fail "/$f came back changed"
    case $f in
        *.wasm) [ "$type" = application/wasm ] || fail "/$f served as $type" ;;
        *.js) [[ $type == text/javascript* || $type == application/javascript* ]] ||
            fail "/$f served as $type" ;;
    esac
done
kill "$server"
server=

# The page itself in the browser, against the same tarball and package.
if [ -d "$root/tests/web/node_modules/playwright-core" ] && [ -x /usr/bin/chromium ]; then
    dpkg-deb -x "$a/varguna-cli_${version}_amd64.deb" "$work/cli"
    (cd "$root" && VARGUNA_SITE=$site VARGUNA_CLI=$work/cli/usr/bin/varguna-cli \
        node --test tests/web/houses.test.mjs) ||
        fail "the browser tests fail against the tarball's site"
else
    echo "release_test: the browser tests were skipped (no tests/web/node_modules or chromium)"
fi
echo "release ok: $version, commit ${commit:0:12}"
