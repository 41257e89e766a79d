# make run: install, build the release client, start the test server and run the client on it.
# make test: install, build the sanitized test build and run every test.
.PHONY: deps run test release testbuild clean

JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: release
	bash scripts/run-demo build/release/kestrovia

testbuild: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Test
	cmake --build build/test -j $(JOBS)

test: testbuild
	ctest --test-dir build/test --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf build
