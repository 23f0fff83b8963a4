# Two commands for a newcomer: `make play` and `make test`.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 180
JOBS ?= $(shell nproc)

.PHONY: play test setup build build-sanitize test-fast test-sanitize fuzz soak clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	cd data && ../$(BUILD_DIR)/tarnwick l1.txt

# The whole suite twice: an optimised build, then one under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer.
test: test-fast test-sanitize

test-fast: build
	bash scripts/run-tests.sh $(BUILD_DIR)

build-sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_SANITIZE=ON \
	  -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

test-sanitize: build-sanitize
	bash scripts/run-tests.sh $(SANITIZE_DIR)

# Each file reader's fuzzer for FUZZ_SECONDS (clang, libFuzzer, ASan, UBSan).
fuzz: setup
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The sanitized game played by random keys for SOAK_SECONDS; outside `make test`.
soak: setup
	bash scripts/soak.sh $(SOAK_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-fuzz
