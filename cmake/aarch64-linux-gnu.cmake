# Cross build for arm64 (64-bit Arm Linux) with Debian's cross compiler (g++-aarch64-linux-gnu);
# the programs and tests run through qemu-user (qemu-user-static), which CTest puts in front of
# every test program by itself. The arm64 runtime libraries are those the cross compiler brings
# under /usr/aarch64-linux-gnu. GoogleTest is built from Debian's sources (/usr/src/googletest);
# the companion's JSON and command-line libraries are headers only and come from the host.
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#         -DVARGUNA_GUI=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Header-only packages (nlohmann_json, CLI11) keep their CMake files on the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(VARGUNA_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VARGUNA_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)

# The Debian package's architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
