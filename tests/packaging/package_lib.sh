# What the packaging tests share: failing with a message, and building the packages of a build
# tree with CPack into SCRATCH_DIR/out (the scratch folder made afresh).
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

#   build_packages CPACK CPACK_CONFIG SCRATCH_DIR
build_packages() {
    local cpack=$1 config=$2 scratch=$3
    rm -rf "$scratch"
    mkdir -p "$scratch"
    if ! "$cpack" --config "$config" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
        cat "$scratch/cpack.log" >&2
        fail "cpack did not build the packages"
    fi
}
