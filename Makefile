# citybus: the two commands a player or developer needs are `make run` and `make test`.
# Both install the Debian packages the game needs and build first.

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test asan bench soak fuzz format format-check clean \
  deb package-test

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(BUILD)/citybus $(ARGS)

test: build
	scripts/test.sh $(BUILD) $(JOBS)

asan: deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Debug -DCITYBUS_SANITIZE=ON -DCITYBUS_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target citybus_unit_tests citybus_scenario_tests
	scripts/test-asan.sh $(ASAN_BUILD) $(JOBS)

# The benchmarks; the path search's comparison needs Boost.Graph, installed
# here only (the configure step runs again to find it).
bench: deps
	@scripts/install-deps.sh --bench
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	scripts/bench.sh $(BUILD)

# One simulated hour of traffic at 100 and 1,000 cars: no jam, no collision.
soak: build
	scripts/traffic-soak.sh $(BUILD)

fuzz:
	@scripts/install-deps.sh --fuzz
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCITYBUS_BUILD_FUZZ=ON -DCITYBUS_BUILD_TESTS=OFF -DCITYBUS_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The Debian package citybus_<version>_amd64.deb, from the build tree.
deb:
	@scripts/install-deps.sh --packaging
	@$(MAKE) --no-print-directory configure
	scripts/package-deb.sh $(BUILD)

# Builds the package, checks it, installs it with apt, plays a line with the
# installed game and removes the package again (CI runs it last).
package-test: build
	@scripts/install-deps.sh --packaging
	scripts/package-test.sh $(BUILD)

format:
	@scripts/install-deps.sh --format
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@scripts/install-deps.sh --format
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) citybus_*.deb citybus_*.buildinfo
