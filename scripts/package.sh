#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine and builds the Debian packages into build/package.
set -euo pipefail
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A failed build must not leave older packages behind to be checked.
rm -f build/package/*.deb
# Debian's hardening flags, as its own package builds get them.
cmake --preset package \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build --preset package -j"${JOBS:-$(nproc)}" --target zibbet_package_files
(cd build/package && cpack -G DEB > /dev/null)
ls -1 "$PWD"/build/package/*.deb
