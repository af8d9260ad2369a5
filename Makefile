# The two entry points of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The Debian package comes from a release build of its own (optimised as
# Debian builds its packages, -O2); a packager adds
# settings such as -DTEMPOLINO_MAINTAINER='Name <address>' in PACKAGE_FLAGS.
RELEASE_DIR ?= $(BUILD_DIR)/release
PACKAGE_FLAGS ?=
# The Windows program, cross-built with mingw-w64.
WIN_BUILD_DIR ?= build-win
WIN_CMAKE_FLAGS ?= -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release

.PHONY: run test deps test-deps build build-program deb package clean windows windows-build test-windows sign

deps:
	@bash scripts/install-deps.sh

test-deps:
	@bash scripts/install-deps.sh --test

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone, without the tests and their tools.
build-program: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target rsitempolino

run: deps
	@$(MAKE) --no-print-directory build-program
	./$(BUILD_DIR)/rsitempolino

test: test-deps
	@$(MAKE) --no-print-directory build deb
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory windows-build
	TEMPOLINO_TOOLS=$(abspath $(BUILD_DIR))/tools bash scripts/wine-ctest.sh $(WIN_BUILD_DIR) -j $(JOBS)

$(WIN_BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(WIN_BUILD_DIR) $(WIN_CMAKE_FLAGS)

windows-build: $(WIN_BUILD_DIR)/CMakeCache.txt
	cmake --build $(WIN_BUILD_DIR) -j $(JOBS)
	cmake --build $(WIN_BUILD_DIR) --target windows-package

# Builds the Windows program and its tests in build-win/.
windows: deps
	@$(MAKE) --no-print-directory windows-build

# Signs the Windows program, its uninstaller and installer, and makes the zip
# and the installer again with the signed program (osslsigncode):
#   make sign SIGN_CERT=cert.pem SIGN_KEY=key.pem [SIGN_PASS=...] [SIGN_TIMESTAMP=url]
# (or SIGN_CERT=bundle.p12 alone). Without a certificate nothing is signed.
SIGN_CERT ?=
sign:
ifeq ($(SIGN_CERT),)
	@echo "sign: skipped: no certificate given (make sign SIGN_CERT=cert.pem SIGN_KEY=key.pem)"
else
	@$(MAKE) --no-print-directory windows
	SIGN_CERT="$(SIGN_CERT)" SIGN_KEY="$(SIGN_KEY)" SIGN_PASS="$(SIGN_PASS)" \
	  SIGN_TIMESTAMP="$(SIGN_TIMESTAMP)" bash scripts/sign-windows.sh $(WIN_BUILD_DIR)
endif

# Only the Windows tests, under Wine (the X session's helpers come from the
# Linux build).
test-windows: test-deps
	@$(MAKE) --no-print-directory build windows-build
	TEMPOLINO_TOOLS=$(abspath $(BUILD_DIR))/tools bash scripts/wine-ctest.sh $(WIN_BUILD_DIR) -j $(JOBS)

$(RELEASE_DIR)/CMakeCache.txt:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DTEMPOLINO_BUILD_TESTS=OFF \
	      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX=/usr $(PACKAGE_FLAGS)

deb: $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cd $(RELEASE_DIR) && cpack -G DEB

package: deps
	@$(MAKE) --no-print-directory deb
	@$(MAKE) --no-print-directory windows-build

clean:
	rm -rf $(BUILD_DIR) $(WIN_BUILD_DIR)
