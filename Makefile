# The set-up commands. Everything else goes through CMake.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
# Seconds per fuzz target, and the real scenario files used as seeds.
FUZZ_SECONDS ?= 60
REALDATA ?= $(CURDIR)/../shared/realdata

# Where `make install` puts the programs (stripped), the data set and the man pages.
PREFIX ?= /usr/local

.PHONY: demo test fuzz install deb

demo:
	tools/bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	tools/demo $(BUILD)

test:
	tools/bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORLEX_SANITIZE=ON -DVORLEX_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=exitcode=23:suppressions=$(CURDIR)/tests/lsan.supp \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

fuzz:
	tools/bootstrap fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVORLEX_FUZZ=ON -DVORLEX_TESTS=OFF -DVORLEX_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	tools/run_fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(REALDATA)

install:
	tools/bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package in build/package/; install it with `sudo apt install ./build/package/vorlex_*.deb`.
deb:
	tools/bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && cpack -G DEB
