# The two commands that do all the set-up: `make run` and `make test`.
.PHONY: run test deps build release bench format tidy clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

SAMPLES := $(CURDIR)/resources/samples

run: release
	@build/release/bin/kenvar --version
	@build/release/bin/kenvar --help
	@echo
	@echo "== target report of the sample ring on the simulated CMM"
	@build/release/bin/kenvar target-report "$(SAMPLES)/ring_targets.trg,$(SAMPLES)/ring_scan.csv /M,0.05,0.05"

test: build
	@ctest --preset dev

bench: release
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

tidy: build
	@git ls-files 'src/*.cpp' 'sim/*.cpp' 'apps/*.cpp' | xargs clang-tidy -p build/dev --quiet

clean:
	@rm -rf build
