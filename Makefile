# Entry points.  Each build kind has its own directory; `make clean` removes
# them all.
#
#   make test       configure build/, build everything, run every test
#   make demo       build the library and the example host, run its case
#   make bench      Release build in build-bench/, run every benchmark
#   make sanitize   AddressSanitizer + UBSan build in build-asan/, run the tests,
#                   then again on an emulated host that moves the library's
#                   blocks at every allocation (HOSTSIM_MOVE_ON_ALLOC=1)
#   make fuzz       libFuzzer build in build-fuzz/, run each fuzzer for
#                   FUZZ_SECONDS seconds (default 60) on a moving host
#   make windows-check
#                   cross-build the library as a 32-bit Windows DLL in
#                   build-windows/ and check its exports, imports and entry

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE ?= cmake
CTEST ?= ctest

.PHONY: all setup test demo bench sanitize fuzz windows-check clean

all: test

setup:
	./scripts/setup.sh

test: setup
	$(CMAKE) -S . -B build -G Ninja
	$(CMAKE) --build build -j $(JOBS)
	$(CTEST) --test-dir build --output-on-failure -j $(JOBS)

demo: setup
	$(CMAKE) -S . -B build -G Ninja
	$(CMAKE) --build build -j $(JOBS) --target tarvik example_host
	./build/examples/example_host --library build/libtarvik.so

bench: setup
	$(CMAKE) -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_BENCH=ON
	$(CMAKE) --build build-bench -j $(JOBS) --target benchmarks
	@set -e; for b in build-bench/benchmarks/*; do \
	  [ -x "$$b" ] || continue; \
	  echo "== $$b"; "$$b"; \
	done

sanitize: setup
	$(CMAKE) -S . -B build-asan -G Ninja -DTARVIK_SANITIZE=ON
	$(CMAKE) --build build-asan -j $(JOBS)
	$(CTEST) --test-dir build-asan --output-on-failure -j $(JOBS)
	HOSTSIM_MOVE_ON_ALLOC=1 $(CTEST) --test-dir build-asan --output-on-failure -j $(JOBS)

fuzz: setup
	$(CMAKE) -S . -B build-fuzz -G Ninja -DTARVIK_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	$(CMAKE) --build build-fuzz -j $(JOBS) --target fuzzers
	@set -e; found=0; for f in build-fuzz/fuzzers/*; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; found=1; \
	  name=$$(basename "$$f"); corpus=build-fuzz/corpus/$$name; mkdir -p "$$corpus"; \
	  seeds=; [ -d fuzz/corpus/$$name ] && seeds=fuzz/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  HOSTSIM_MOVE_ON_ALLOC=1 "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/ "$$corpus" $$seeds; \
	done; [ $$found = 1 ] || echo "no fuzz targets"

windows-check: setup
	JOBS=$(JOBS) ./scripts/windows-check.sh

clean:
	rm -rf build build-bench build-asan build-fuzz build-windows
