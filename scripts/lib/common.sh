# Shared by scripts/run and scripts/test: the Debian packages the project needs, and the build.

VARGUNA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

VARGUNA_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libbenchmark-dev libmuparser-dev
    qt6-base-dev libgl-dev
    fonts-wine fonts-urw-base35 xvfb xauth
    desktop-file-utils appstream
    locales
    clang libclang-rt-14-dev
)

# Installs the packages that are missing. As root it runs apt-get; otherwise it prints the
# exact command and stops.
ensure_packages() {
    local missing=() p
    for p in "${VARGUNA_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]})); then
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing Debian packages. Install them with:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# The conversions are checked once more under a Russian locale (decimal comma).
ensure_ru_locale() {
    if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then return 0; fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "The locale ru_RU.UTF-8 is missing; its test will be skipped." >&2
        return 0
    fi
    sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$VARGUNA_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}
