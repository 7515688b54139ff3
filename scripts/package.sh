#!/usr/bin/env bash
# Builds the Release binaries without the tests and the Debian package,
# dist/varnel_<version>_<arch>.deb, then checks it with lintian (errors fail).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev lintian
# Debian's own compiler and linker flags, with every hardening feature.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset package
rm -f build-package/varnel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
mkdir -p dist
package=$(ls build-package/varnel_*.deb)
cp "$package" dist/
echo "dist/$(basename "$package")"
lintian --fail-on error "dist/$(basename "$package")"
