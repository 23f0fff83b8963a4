# Two commands for a newcomer: `make play` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: play test setup build clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	cd data && ../$(BUILD_DIR)/tarnwick l1.txt

test: build
	bash scripts/run-tests.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
