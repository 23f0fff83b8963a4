# Two commands for a newcomer: `make play` and `make test`.
BUILD_DIR ?= build
LEVEL ?=
PREFIX ?= /usr/local
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 180
JOBS ?= $(shell nproc)

.PHONY: play game install package autopkgtest test setup setup-game setup-package build build-sanitize test-fast test-sanitize \
  fuzz soak lint format check-format clean

# A build folder that `make play` makes holds the game alone; one that
# already exists keeps what it has.
GAME_ONLY = -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF
EVERYTHING = -DTARNWICK_TESTS=ON -DTARNWICK_BENCH=ON -DTARNWICK_TOOLS=ON
configure-game = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
  $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,$(GAME_ONLY))

setup:
	bash scripts/setup.sh

setup-game:
	bash scripts/setup.sh game

setup-package:
	bash scripts/setup.sh package

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(EVERYTHING)
	cmake --build $(BUILD_DIR) -j $(JOBS)

game: setup-game
	$(configure-game)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tarnwick

# The campaign, from its level select; LEVEL plays one level instead: a bundled level by
# name (l2.txt) or a path from here.
play: game
	$(BUILD_DIR)/bin/tarnwick $(if $(LEVEL),"$(LEVEL)")

# The game, its data, launcher, desktop entry, icon and manual under PREFIX
# (DESTDIR is honoured); the level author tools too when the build folder
# builds them.
install: setup-game
	$(configure-game)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target installables
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian packages tarnwick, tarnwick-data and tarnwick-tools, and the
# source package, in $(BUILD_DIR): dpkg-buildpackage on a copy of the tree,
# with only the build dependencies debian/control names installed.
package: setup-package
	JOBS=$(JOBS) bash scripts/debian-package.sh $(BUILD_DIR)

# debian/tests on those packages, installed on this machine (so as root),
# as Debian's CI runs them; CI runs it after make test.
autopkgtest: setup package
	autopkgtest $(BUILD_DIR)/*.deb ./ -- null

# The whole suite twice: an optimised build, then one under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer.
test: test-fast test-sanitize

test-fast: build
	bash scripts/run-tests.sh $(BUILD_DIR)

# The tests and what they run; the benchmarks and asset tools are built and
# checked by the optimised build alone.
build-sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_SANITIZE=ON \
	  -DTARNWICK_TESTS=ON -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

test-sanitize: build-sanitize
	bash scripts/run-tests.sh $(SANITIZE_DIR)

# Each fuzzer for FUZZ_SECONDS (clang, libFuzzer, ASan, UBSan).
fuzz: setup
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The sanitized game played by random keys for SOAK_SECONDS; outside `make test`.
soak: setup
	bash scripts/soak.sh $(SOAK_SECONDS)

# clang-tidy over every source, with the checks of .clang-tidy; CI runs it.
lint: setup
	bash scripts/lint.sh

# Lays out every source and header as .clang-format says; CI fails on a file
# that is not (scripts/check-format.sh names them).
format: setup
	bash scripts/sources.sh | xargs -0 clang-format -i

check-format: setup
	bash scripts/check-format.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-fuzz build-lint
