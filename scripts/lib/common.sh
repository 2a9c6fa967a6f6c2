# Shared by scripts/run, scripts/test and scripts/fuzz: the Debian packages the project needs,
# and the build.

VARGUNA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Building the program and varguna-cli.
VARGUNA_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    nlohmann-json3-dev libcli11-dev libxcb1-dev
)
# Running the program: the fonts its windows are laid out for, and the standard dialogs in Russian.
VARGUNA_RUN_PACKAGES=(
    fonts-wine fonts-urw-base35 qt6-translations-l10n
)
# Tests, benchmarks and fuzzing only: test and benchmark libraries, the benchmark peer, clang
# and its sanitizer runtime, clang-tidy for the check of names, a virtual display, the
# validators of the installed files and the tools that build and check the Debian packages.
VARGUNA_TEST_PACKAGES=(
    libgtest-dev libbenchmark-dev libmuparser-dev
    clang libclang-rt-14-dev clang-tidy
    xvfb xauth locales
    desktop-file-utils appstream tidy man-db help2man imagemagick
    dpkg-dev fakeroot lintian time
)
# The web edition: the WebAssembly compiler (its tools need acorn) and Node.js, which runs its
# build steps and the site's server; its browser tests add the browser and npm for their
# libraries (tests/web/package-lock.json); npm comes as a package of its own only where the
# Node.js at hand does not bring it (see ensure_web_test_packages).
VARGUNA_WEB_PACKAGES=(emscripten node-acorn nodejs)
VARGUNA_WEB_TEST_PACKAGES=(chromium)

# The arm64 cross build of scripts/test: the cross compiler, the emulator its programs and tests
# run under, and GoogleTest's sources to build for arm64.
VARGUNA_CROSS_PACKAGES=(
    g++-aarch64-linux-gnu qemu-user-static googletest
)

# ensure_packages PACKAGE...: installs those that are missing. As root it runs apt-get;
# otherwise it prints the exact command and stops.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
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

# The browser tests' packages, and npm unless Node.js already has it.
ensure_web_test_packages() {
    ensure_packages "${VARGUNA_WEB_TEST_PACKAGES[@]}"
    command -v npm >/dev/null || ensure_packages npm
}

# True when a graphical session is at hand: an X or Wayland display, or a Qt platform that
# draws without one (offscreen, for example) chosen explicitly.
have_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] ||
        [[ "${QT_QPA_PLATFORM:-}" =~ ^(offscreen|minimal|vnc) ]]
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

# configure_and_build DIR [cmake options...]: every option that decides what is built is passed
# by the caller, so a cache left by another script cannot change it.
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$VARGUNA_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}
