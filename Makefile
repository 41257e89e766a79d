# make run: install, build the release client, start the test server and run the client on it.
# make test: install, build the sanitized test build and run every test.
# make bench: build the benchmarks in the release build (see the README for how to run them).
.PHONY: deps run test release bench testbuild clean

JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps

# Only the client: the tests, fuzz replayers and benchmarks have builds of their own.
release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target kestrovia

run: release
	bash scripts/run-demo build/release/kestrovia

bench: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF \
	    -DKV_BUILD_BENCH=ON
	cmake --build build/release -j $(JOBS)

testbuild: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Test
	cmake --build build/test -j $(JOBS)

test: testbuild
	ctest --test-dir build/test --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf build
